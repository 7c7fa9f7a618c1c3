// The server's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

struct Options {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port, named in the "listening on" line
  std::string database;
  std::string content;
  std::string publicUrl;  // empty: http://HOST:PORT of the listening socket
  int threads = 64;
  bool logRequests = true;
};

// The options, or none with `error` set to a one-line reason (usage on --help).
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kUsage;

}  // namespace server
