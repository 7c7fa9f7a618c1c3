// How routes join the server: each routes file registers an installer at start-up, so a new
// resource is one new file under routes/ and touches nothing else.
//
//   namespace {
//   void Install(httplib::Server& http, const server::ServerContext& context) {
//     http.Get("/Thing.txt", [](const httplib::Request&, httplib::Response& res) { ... });
//   }
//   const server::RouteRegistration kThing("thing", &Install);
//   }  // namespace
//
// Installers run once, in name order, before the server listens; one that cannot start (a data
// file missing or malformed) throws std::runtime_error and the server exits with its message.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scoreboard_store.h"

namespace server {

struct ServerContext {
  ScoreboardStore& store;
  // The folder of data files and pictures given with --content.
  std::filesystem::path content;
  // The address clients reach this server at, without a trailing "/"; names the pictures.
  std::string publicBase;
};

using RouteInstaller = void (*)(httplib::Server&, const ServerContext&);

class RouteRegistration {
 public:
  RouteRegistration(const char* name, RouteInstaller installer);
};

void InstallRoutes(httplib::Server& http, const ServerContext& context);

// Every answer of ours is plain UTF-8 text unless a route says otherwise.
inline constexpr const char* kTextType = "text/plain; charset=utf-8";

}  // namespace server
