// The app: command line, configuration and backend choice.
namespace app {}
