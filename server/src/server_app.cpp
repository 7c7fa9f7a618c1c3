// Start-up order: the store first (a bad database must not leave a port bound), then the
// port, then the routes, which may need the bound port for their picture addresses.
#include "server_app.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "route_registry.h"
#include "server_log.h"

namespace server {

ServerApp::ServerApp(const Options& options)
    : registrations_(options.registrationsPerMinute, options.registrationsPerMinute),
      scores_(options.scoresPerMinute, options.scoresPerMinute) {
  try {
    store_ = std::make_unique<ScoreboardStore>(options.database);
  } catch (const std::exception& error) {
    throw StartError(error.what());
  }

  HttpLimits limits;
  limits.workers = options.threads;
  limits.headerTimeout = std::chrono::seconds(options.headerTimeoutSeconds);
  limits.idleTimeout = std::chrono::seconds(options.idleTimeoutSeconds);
  limits.connectionsPerAddress = static_cast<size_t>(options.connectionsPerAddress);
  limits.maxConnections = static_cast<size_t>(options.maxConnections);
  limits.trustedProxy = options.trustedProxy;
  RequestLogger logger;
  if (options.logRequests) {
    logger = [](const std::string& peer, const std::string& method, const std::string& target, int status, size_t bytes) {
      LogLine(EscapeField(peer) + " " + EscapeField(method) + " " + EscapeField(target) + " " + std::to_string(status) +
              " " + std::to_string(bytes));
    };
  }
  http_ = std::make_unique<HttpServer>(router_, limits, metrics_, std::move(logger));

  try {
    port_ = http_->Listen(options.host, options.port);
  } catch (const std::system_error& error) {
    const std::string why = error.code() == std::errc::address_in_use ? "the port is taken by another program"
                      : error.code() == std::errc::invalid_argument ? "not an IP address"
                                                                    : std::strerror(error.code().value());
    throw StartError("cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + why);
  } catch (const std::exception& error) {
    throw StartError("cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + error.what());
  }
  publicBase_ = options.publicUrl.empty() ? "http://" + options.host + ":" + std::to_string(port_) : options.publicUrl;

  try {
    InstallRoutes(router_, ServerContext{*store_, options.content, options.web, publicBase_, metrics_, registrations_, scores_});
  } catch (const std::exception& error) {
    throw StartError(error.what());
  }
}

ServerApp::~ServerApp() {
  Stop();
  http_.reset();
}

bool ServerApp::Run() { return http_->Run(); }

void ServerApp::Stop() {
  if (http_) http_->Stop();
}

}  // namespace server
