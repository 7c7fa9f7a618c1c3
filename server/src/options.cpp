// Command-line parsing: every option takes one value; --listen, --database and --content are
// required. "--config FILE" reads more options from a file, one "name value" a line ("#"
// starts a comment), as if they stood on the command line at that place.
#include "options.h"

#include <fstream>
#include <functional>
#include <map>

#include "form.h"
#include "game_server_protocol.h"

namespace server {
namespace {

// Addresses that mean "every interface": no device can reach the server by them.
bool IsWildcard(const std::string& host) {
  // ParseOptions strips the brackets of an IPv6 host before it asks, so "[::]:80" arrives here as
  // "::".
  return host == "0.0.0.0" || host == "::" || host == "[::]" || host == "*";
}

// Appends two entries to `out` for each setting, "--name" and its value, the same shape the
// command line has, so the caller parses both alike. On failure `out` may already hold the
// settings of earlier lines.
bool ReadConfig(const std::string& path, std::vector<std::string>& out, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = "cannot read the configuration file " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    // Blank and comment lines count too, so an error names the line as an editor shows it.
    ++number;
    // The cut is made at the first "#" anywhere in the line, so a value cannot contain one.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    // The name ends at a blank or "=", and the whole run of these is skipped before the value. In
    // "  threads = 8" start is 2, end 9 and value 12. A name with nothing after it finds no value
    // and is refused.
    const size_t end = line.find_first_of(" \t=", start);
    const size_t value = end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t=", end);
    if (value == std::string::npos) {
      error = path + ":" + std::to_string(number) + ": wants \"name value\"";
      return false;
    }
    // Trailing blanks and the carriage return of a Windows line ending are dropped; spaces inside
    // the value stay, so a folder name may contain them.
    const size_t last = line.find_last_not_of(" \t\r");
    const std::string name = line.substr(start, end - start);
    // Config files are expanded only from the command line's own arguments; passed on, this one
    // would be reported as an unknown option.
    if (name == "config") {
      error = path + ":" + std::to_string(number) + ": a configuration file cannot name another";
      return false;
    }
    out.push_back("--" + name);
    out.push_back(line.substr(value, last + 1 - value));
  }
  return true;
}

}  // namespace

// ParseOptions returns this text as the error both for --help and when a required option is
// missing.
const char* const kUsage =
    "usage: pictureplay-server --listen HOST:PORT --database FILE|postgresql://... --content DIR\n"
    "                          [--public-url http://HOST:PORT] [--web DIR] [--threads N] [--config FILE]\n"
    "                          [--header-timeout S] [--idle-timeout S] [--connections-per-address N]\n"
    "                          [--max-connections N] [--registrations-per-minute N] [--scores-per-minute N]\n"
    "                          [--trusted-proxy ADDRESS] [--request-log on|off]";

// Works in two passes: the first replaces each --config with the settings of its file, the second
// reads name and value pairs. A repeated option overwrites the earlier one, so what stands after
// --config overrides the file and what stands before it yields to the file.
std::optional<Options> ParseOptions(const std::vector<std::string>& given, std::string& error) {
  std::vector<std::string> arguments;
  for (size_t i = 0; i < given.size(); ++i) {
    // A --config with nothing after it is passed on, and the second pass reports its missing
    // value.
    if (given[i] == "--config" && i + 1 < given.size()) {
      if (!ReadConfig(given[++i], arguments, error)) return std::nullopt;
    } else {
      arguments.push_back(given[i]);
    }
  }

  // The table below points into this object, so it has to be declared first.
  Options options;
  // Host and port have usable defaults, so their values cannot tell whether --listen was given.
  bool listen = false;
  // Options that take a whole number within bounds.
  const std::map<std::string, std::tuple<int*, std::int64_t, std::int64_t>> numbers{
      {"--threads", {&options.threads, 1, 1024}},
      {"--header-timeout", {&options.headerTimeoutSeconds, 1, 3600}},
      {"--idle-timeout", {&options.idleTimeoutSeconds, 1, 3600}},
      {"--connections-per-address", {&options.connectionsPerAddress, 1, 1'000'000}},
      {"--max-connections", {&options.maxConnections, 1, 1'000'000}},
      {"--registrations-per-minute", {&options.registrationsPerMinute, 0, 1'000'000}},
      {"--scores-per-minute", {&options.scoresPerMinute, 0, 1'000'000}},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Checked before the value is fetched, because help takes none.
    if (name == "--help" || name == "-h") {
      error = kUsage;
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      error = "missing value after " + name;
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (const auto number = numbers.find(name); number != numbers.end()) {
      const auto [target, low, high] = number->second;
      // The upper bound goes to ParseCount and the lower one is compared here: --threads 0 is
      // refused, while 0 is within bounds for the two per-minute limits.
      const auto parsed = ParseCount(value, high);
      if (!parsed || *parsed < low) {
        error = name + " wants a number from " + std::to_string(low) + " to " + std::to_string(high);
        return std::nullopt;
      }
      *target = static_cast<int>(*parsed);
    } else if (name == "--listen") {
      // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8080"
      // gives "[::1]" and 8080, and the brackets then come off to leave "::1". A colon at position
      // 0 means an empty host and is refused.
      const size_t colon = value.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : ParseCount(value.substr(colon + 1), 65535);
      if (!port || colon == 0) {
        error = "--listen wants HOST:PORT, got \"" + value + "\"";
        return std::nullopt;
      }
      options.host = value.substr(0, colon);
      if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']') {
        options.host = options.host.substr(1, options.host.size() - 2);
      }
      options.port = static_cast<int>(*port);
      listen = true;
    } else if (name == "--database") {
      options.database = value;
    } else if (name == "--content") {
      options.content = value;
    } else if (name == "--web") {
      options.web = value;
    } else if (name == "--public-url") {
      // Trailing slashes go before the check, so the address is stored without them; the error
      // still quotes the text as given.
      options.publicUrl = value;
      while (options.publicUrl.ends_with('/')) options.publicUrl.pop_back();
      if (!protocol::IsWebAddress(options.publicUrl)) {
        error = "--public-url wants an http:// or https:// address, got \"" + value + "\"";
        return std::nullopt;
      }
    } else if (name == "--trusted-proxy") {
      options.trustedProxy = value;
    } else if (name == "--request-log") {
      if (value != "on" && value != "off") {
        error = "--request-log wants on or off";
        return std::nullopt;
      }
      options.logRequests = value == "on";
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  // Tested by emptiness, so an empty value for --database or --content counts as missing.
  if (!listen || options.database.empty() || options.content.empty()) {
    error = kUsage;
    return std::nullopt;
  }
  // Waits until all arguments are read, so --public-url may come before or after --listen.
  if (IsWildcard(options.host) && options.publicUrl.empty()) {
    error = "--listen " + options.host + " takes every address of this machine, and devices cannot reach \"" +
            options.host + "\": give --public-url with the address they use, e.g. --public-url https://games.example.org";
    return std::nullopt;
  }
  return options;
}

}  // namespace server
