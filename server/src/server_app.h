// The game server as an object: opens the store, installs every registered route, listens,
// and stops on request. main() runs one; tests run one on a thread.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "http_server.h"
#include "metrics.h"
#include "options.h"
#include "rate_limiter.h"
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
  // Answers requests until Stop(); returns false if serving failed.
  bool Run();
  // From any thread: stops accepting, closes idle kept-alive connections, finishes the
  // requests under way, and makes Run() return within the grace time.
  void Stop();

 private:
  std::unique_ptr<ScoreboardStore> store_;
  Metrics metrics_;
  RateLimiter registrations_;
  RateLimiter scores_;
  Router router_;
  std::unique_ptr<HttpServer> http_;
  int port_ = 0;
  std::string publicBase_;
};

}  // namespace server
