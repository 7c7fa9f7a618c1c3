// Entry point: parse the command line and run.
#include <cstdio>

#include "app/app.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/browser.h"
#include "game_server_protocol.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/resources.h"

namespace {
// Where the page's packed files put the game's assets.
constexpr const char* kWebAssets = "/assets";
}  // namespace
#endif

int main(int argc, char** argv) {
  app::Options options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto err = app::ParseOptions(args, options)) {
    std::fprintf(stderr, "pictureplay: %s\n%s", err->c_str(), app::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // In the browser the saved data must be read back before anything looks at it; the game
  // starts once it has been, and goes on after main has returned.
  if (options.dataDir) engine::App::SetDataDir(*options.dataDir);
  engine::Resources::SetRoot(kWebAssets);
  // The page comes from the game server (pictureplay-server --web), so that is where the game's
  // requests go, whatever address a phone reached it by.
  if (const std::string origin = engine::web::PageOrigin(); !origin.empty()) {
    engine::Config config = engine::CurrentConfig();
    config.gameServerBase = origin;
    config.connectivityProbe = origin + protocol::kProbePath;
    engine::SetCurrentConfig(config);
  }
  engine::web::WhenStorageReady(engine::App::DataDir().string(), [options] { app::Run(options); });
  return 0;
#else
  return app::Run(options);
#endif
}
