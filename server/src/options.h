// The server's command line, and the configuration file it may name.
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
  std::string web;        // the browser build's page folder, served under /play/; empty: none
  std::string publicUrl;  // empty: http://HOST:PORT of the listening socket
  int threads = 16;       // routes running at once
  bool logRequests = true;
  int headerTimeoutSeconds = 10;
  int idleTimeoutSeconds = 5;
  int connectionsPerAddress = 64;
  int maxConnections = 50'000;
  int registrationsPerMinute = 20;  // 0: no limit
  int scoresPerMinute = 120;        // 0: no limit
  std::string trustedProxy;         // the reverse proxy's address, if one is in front
};

// The options, or none with `error` set to a one-line reason (usage on --help).
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kUsage;

}  // namespace server
