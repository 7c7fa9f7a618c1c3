// Command-line parsing: every option takes one value; --listen, --database and --content are
// required.
#include "options.h"

#include "form.h"

namespace server {

const char* const kUsage =
    "usage: pictureplay-server --listen HOST:PORT --database FILE|postgresql://... --content DIR\n"
    "                          [--public-url http://HOST:PORT] [--threads N]";

// Arguments are read in pairs from left to right, and an option given twice keeps its last value.
// The error text is written only on the paths that return none.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  bool listen = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      error = kUsage;
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      error = "missing value after " + name;
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (name == "--listen") {
      // Splitting at the last colon lets the host contain colons itself: "[::1]:8080" gives host
      // "[::1]", brackets kept, and port 8080. Port 0 is accepted here, but an empty host is not.
      const size_t colon = value.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : ParseCount(value.substr(colon + 1), 65535);
      if (!port || colon == 0) {
        error = "--listen wants HOST:PORT, got \"" + value + "\"";
        return std::nullopt;
      }
      options.host = value.substr(0, colon);
      options.port = static_cast<int>(*port);
      listen = true;
    } else if (name == "--database") {
      options.database = value;
    } else if (name == "--content") {
      options.content = value;
    } else if (name == "--public-url") {
      options.publicUrl = value;
      while (options.publicUrl.ends_with('/')) options.publicUrl.pop_back();
    } else if (name == "--threads") {
      const auto threads = ParseCount(value, 1024);
      // ParseCount already refuses numbers above 1024 but lets 0 through, so zero needs its own
      // test.
      if (!threads || *threads == 0) {
        error = "--threads wants a number from 1 to 1024";
        return std::nullopt;
      }
      options.threads = static_cast<int>(*threads);
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  // Host and port have defaults that cannot show whether --listen was given, hence the separate
  // flag. An empty value for --database or --content counts as missing.
  if (!listen || options.database.empty() || options.content.empty()) {
    error = kUsage;
    return std::nullopt;
  }
  return options;
}

}  // namespace server
