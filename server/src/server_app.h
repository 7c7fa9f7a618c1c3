// The game server as an object: opens the store, installs every registered route, listens,
// and stops on request. main() runs one; tests run one on a thread.
#pragma once

#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "options.h"
#include "scoreboard_store.h"

namespace server {

// Why the server cannot start, as one line for the exit message.
class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerApp {
 public:
  // Opens the database and binds the port; throws StartError.
  explicit ServerApp(const Options& options);
  ~ServerApp();
  ServerApp(const ServerApp&) = delete;
  ServerApp& operator=(const ServerApp&) = delete;

  int port() const { return port_; }
  const std::string& publicBase() const { return publicBase_; }
  // Answers requests until Stop(); returns false if listening failed.
  bool Run();
  // From any thread: finishes the requests under way and makes Run() return.
  void Stop();

 private:
  std::unique_ptr<ScoreboardStore> store_;
  httplib::Server http_;
  int port_ = 0;
  int listeningSocket_ = -1;
  std::string publicBase_;
};

}  // namespace server
