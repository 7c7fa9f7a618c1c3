// "/play/": the game for the browser, from the page folder scripts/web.sh builds, named with
// --web; a phone or tablet on the same network plays it from there. The folder is served like
// the pictures: its own files only, nothing outside it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "route_registry.h"

namespace server {
namespace {

constexpr const char* kPlayMount = "/play";
constexpr const char* kPageFile = "index.html";

void Install(Router& router, const ServerContext& context) {
  if (context.web.empty()) return;
  const std::filesystem::path page = context.web / kPageFile;
  std::error_code error;
  if (!std::filesystem::is_regular_file(page, error)) {
    throw std::runtime_error("--web " + context.web.string() + " holds no " + kPageFile +
                             " (build the page with scripts/web.sh)");
  }
  // The page names its files relative to itself, so its address must end in "/".
  router.Get(kPlayMount, [](const Request&, Response& res) {
    res.Set(301, "moved");
    res.headers.emplace_back("Location", std::string(kPlayMount) + "/");
  });
  router.Get(std::string(kPlayMount) + "/", [page](const Request&, Response& res) {
    std::ifstream in(page, std::ios::binary);
    if (!in) return res.Set(404, "not found");
    std::ostringstream text;
    text << in.rdbuf();
    res.Set(200, text.str(), FileType(page));
  });
  router.Mount(kPlayMount, context.web);
}

const RouteRegistration kWebPage("web_page", &Install);

}  // namespace
}  // namespace server
