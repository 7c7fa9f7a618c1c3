// The network side: HTTP/1.1 over Boost.Beast, one event loop run by a few threads. A
// connection costs no thread while it waits for bytes; a thread is busy only while a route
// runs (routes may wait on the database). Every phase has a deadline, so an idle or slow client
// only ever holds a socket, and each address may hold only so many.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "http_router.h"
#include "metrics.h"

namespace server {

struct HttpLimits {
  // The whole header of a connection's first request must arrive within this.
  std::chrono::milliseconds headerTimeout{10'000};
  // A kept-alive connection must send its next request's header within this.
  std::chrono::milliseconds idleTimeout{5'000};
  // Reading a body, and writing an answer.
  std::chrono::milliseconds transferTimeout{10'000};
  std::size_t connectionsPerAddress = 64;
  std::size_t maxConnections = 50'000;
  std::size_t headerLimit = 8 * 1024;
  std::size_t bodyLimit = 16 * 1024;
  int requestsPerConnection = 10'000;
  // Threads running the loop and the routes.
  int workers = 16;
  // A reverse proxy in front (its address): for connections from it, the client's address is
  // the last entry of the X-Forwarded-For header it sets. Empty: no proxy is trusted.
  std::string trustedProxy;
  // After Stop(), requests under way have this long before their connections are cut.
  std::chrono::milliseconds shutdownGrace{4'000};
};

// One line per answered request: the peer, the method, the raw target, status and body size.
using RequestLogger = std::function<void(const std::string& peer, const std::string& method, const std::string& target,
                                         int status, std::size_t bytes)>;

class HttpServer {
 public:
  HttpServer(const Router& router, const HttpLimits& limits, Metrics& metrics, RequestLogger logger);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and listens; port 0 picks a free one. Returns the port; throws std::system_error.
  int Listen(const std::string& host, int port);
  // Serves until Stop() has finished; returns false when serving failed.
  bool Run();
  // From any thread: stops accepting, closes connections waiting for a request, lets requests
  // under way finish (their answers say "Connection: close"), and makes Run() return once every
  // connection is closed or the grace time is over.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace server
