// The list of route installers, filled by static registrations before main runs.
#include "route_registry.h"

#include <algorithm>
#include <utility>

namespace server {
namespace {

std::vector<std::pair<std::string, RouteInstaller>>& Installers() {
  static std::vector<std::pair<std::string, RouteInstaller>> installers;
  return installers;
}

}  // namespace

RouteRegistration::RouteRegistration(const char* name, RouteInstaller installer) {
  Installers().emplace_back(name, installer);
}

void InstallRoutes(Router& router, const ServerContext& context) {
  auto installers = Installers();
  std::sort(installers.begin(), installers.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [name, install] : installers) install(router, context);
}

}  // namespace server
