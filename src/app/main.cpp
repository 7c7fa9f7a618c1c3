// Entry point: parse the command line and run.
#include <cstdio>

#include "app/app.h"

// Exits with 2 on a bad command line, apart from the 1 that Run's own failures give.
int main(int argc, char** argv) {
  app::Options options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto err = app::ParseOptions(args, options)) {
    std::fprintf(stderr, "pictureplay: %s\n%s", err->c_str(), app::Usage().c_str());
    return 2;
  }
  // Reached only when every argument parsed, so "--help --bogus" still exits with 2.
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  return app::Run(options);
}
