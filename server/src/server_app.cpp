// Start-up order: the store first (a bad database must not leave a port bound), then the
// port, then the routes, which may need the bound port for their picture addresses.
#include "server_app.h"

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "route_registry.h"
#include "server_log.h"

namespace server {

ServerApp::ServerApp(const Options& options) {
  try {
    store_ = std::make_unique<ScoreboardStore>(options.database);
  } catch (const std::exception& error) {
    throw StartError(error.what());
  }

  const int threads = options.threads;
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http_.set_payload_max_length(16 * 1024);
  http_.set_read_timeout(10, 0);
  http_.set_write_timeout(10, 0);
  // A device keeps its connection for a whole visit to the board; the library's default of a
  // few requests per connection makes it reconnect, and a request racing the close is lost.
  http_.set_keep_alive_max_count(10000);
  http_.set_keep_alive_timeout(5);
  if (options.logRequests) http_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    LogLine(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
            std::to_string(res.body.size()));
  });

  // Without SO_REUSEPORT (the library's default sets it), a second server on a taken port fails
  // to bind instead of quietly sharing the port with the first. Answers are small: without
  // TCP_NODELAY each would wait for the client's delayed acknowledgement.
  http_.set_socket_options([this](int socket) {
    listeningSocket_ = socket;
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  });
  http_.set_tcp_nodelay(true);
  errno = 0;
  if (options.port == 0) {
    port_ = http_.bind_to_any_port(options.host);
  } else if (http_.bind_to_port(options.host, options.port)) {
    port_ = options.port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) {
    const int reason = errno;
    std::string why = reason == EADDRINUSE ? "the port is taken by another program"
                      : reason != 0        ? std::strerror(reason)
                                           : "the address cannot be used";
    throw StartError("cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + why);
  }
  // The library listens with a backlog of five: devices arriving together would have their
  // connections dropped and retried a second later. Listening again only raises the backlog.
  if (listeningSocket_ >= 0) ::listen(listeningSocket_, SOMAXCONN);
  publicBase_ = options.publicUrl.empty() ? "http://" + options.host + ":" + std::to_string(port_) : options.publicUrl;

  try {
    InstallRoutes(http_, ServerContext{*store_, options.content, publicBase_});
  } catch (const std::exception& error) {
    throw StartError(error.what());
  }
}

ServerApp::~ServerApp() { Stop(); }

bool ServerApp::Run() { return http_.listen_after_bind(); }

void ServerApp::Stop() { http_.stop(); }

}  // namespace server
