// How routes join the server: each routes file registers an installer at start-up, so a new
// resource is one new file under routes/ and touches nothing else.
//
//   namespace {
//   void Install(server::Router& router, const server::ServerContext& context) {
//     router.Get("/Thing.txt", [](const server::Request&, server::Response& res) { ... });
//   }
//   const server::RouteRegistration kThing("thing", &Install);
//   }  // namespace
//
// Installers run once, in name order, before the server listens; one that cannot start (a data
// file missing or malformed) throws std::runtime_error and the server exits with its message.
// Routes run on the worker threads, several at once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "http_router.h"
#include "metrics.h"
#include "rate_limiter.h"
#include "scoreboard_store.h"

namespace server {

struct ServerContext {
  ScoreboardStore& store;
  // The folder of data files and pictures given with --content.
  std::filesystem::path content;
  // The browser build's page folder given with --web; empty when the page is not served.
  std::filesystem::path web;
  // The address clients reach this server at, without a trailing "/"; names the pictures.
  std::string publicBase;
  Metrics& metrics;
  // Per address: number reservations and registrations, and score submissions.
  RateLimiter& registrations;
  RateLimiter& scores;
};

using RouteInstaller = void (*)(Router&, const ServerContext&);

class RouteRegistration {
 public:
  RouteRegistration(const char* name, RouteInstaller installer);
};

void InstallRoutes(Router& router, const ServerContext& context);

// Every answer of ours is plain UTF-8 text unless a route says otherwise.
inline constexpr const char* kTextType = "text/plain; charset=utf-8";

}  // namespace server
