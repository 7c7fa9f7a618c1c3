// Start-up in a fixed order: configuration, folders, settings, World, scenes, then the loop;
// at its end, the scene on screen hears that the app is closing before the store closes.
#include "app/app.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <iostream>

#include "engine/driver/script_driver.h"
#include "engine/input/mobile_mode.h"
#include "engine/render/renderer.h"
#include "engine/sdl/desktop_window.h"
#include "platform/audio.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/gallery.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/timing.h"
#include "scenes/scene_list.h"

namespace app {
namespace {


// A seed of its own for every start, so that the pictures of one run are not named like those of
// the last; --seed gives repeatable runs instead.
std::uint64_t FreshSeed() {
  std::random_device device;
  const auto clock = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ clock;
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "pictureplay: %s\n", reason.c_str());
  return 1;
}

}  // namespace

std::string Usage() {
  return "usage: pictureplay [--headless] [--script FILE|-] [--data-dir DIR] [--cache-dir DIR]\n"
         "                   [--pictures-dir DIR] [--config FILE] [--seed N] [--scene NAME]\n";
}

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::optional<std::string>& into) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return a + " needs a value";
      into = args[++i];
      return std::nullopt;
    };
    std::optional<std::string> err;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--script") {
      err = value(o.script);
    } else if (a == "--data-dir") {
      err = value(o.dataDir);
    } else if (a == "--cache-dir") {
      err = value(o.cacheDir);
    } else if (a == "--pictures-dir") {
      err = value(o.picturesDir);
    } else if (a == "--config") {
      err = value(o.configFile);
    } else if (a == "--scene") {
      err = value(o.scene);
    } else if (a == "--seed") {
      std::optional<std::string> text;
      err = value(text);
      if (!err) {
        const auto n = engine::ScriptDriver::Integer(*text);
        if (!n || *n < 0) return "--seed needs a whole number, not '" + *text + "'";
        o.seed = static_cast<unsigned long long>(*n);
      }
    } else {
      return "unknown option '" + a + "'";
    }
    if (err) return err;
  }
  if (o.script && !o.headless) return "--script needs --headless";
  return std::nullopt;
}

int Run(const Options& options) {
  if (options.configFile) {
    auto loaded = engine::LoadConfig(*options.configFile);
    if (auto* err = std::get_if<std::string>(&loaded)) return Fail(*err);
    engine::SetCurrentConfig(std::get<engine::Config>(loaded));
  }
  if (options.dataDir) engine::App::SetDataDir(*options.dataDir);
  if (options.cacheDir) engine::App::SetCacheDir(*options.cacheDir);
  if (options.picturesDir) engine::Gallery::SetPicturesDir(*options.picturesDir);
  // The data and cache folders do this themselves on first use.
  engine::App::RemoveStaleTemporaries(engine::Gallery::PicturesDir() /
                                      engine::Gallery::SafeName(engine::App::ProductName()));
  engine::Log::SetEcho(!options.headless);
  engine::Settings::Open(engine::App::DataDir() / kSettingsFile);

  engine::World world(options.headless ? std::unique_ptr<engine::Clock>(std::make_unique<engine::FixedClock>())
                                        : std::make_unique<engine::RealClock>());
  // Headless runs still draw every frame, so that screenshots and read-back see the real thing.
  std::unique_ptr<engine::Renderer> renderer;
  if (options.headless) {
    renderer = engine::Renderer::CreateHeadless(world);
    if (!renderer) return Fail("cannot start the headless renderer (see the log)");
  }
  // Headless runs have no touch screen; the configuration can still ask for the phone's way.
  engine::input::DecideMobile(false);
  engine::Random::Seed(options.seed ? *options.seed : FreshSeed());
  scenes::RegisterAll();
  const std::string start = options.scene.value_or(scenes::kStartScene);
  if (!world.HasScene(start)) return Fail("no scene named '" + start + "'");
  world.LoadSceneNow(start);
  // A stop from the system ends the loop like a closed window, so what is on screen is kept.
  engine::App::CatchStopSignals();

  int status = 0;
  if (options.script) {
    engine::ScriptDriver driver(world);
    std::optional<std::string> err;
    if (*options.script == "-") {
      err = driver.Run(std::cin);
    } else {
      std::ifstream file(*options.script);
      if (!file) return Fail("cannot read script " + *options.script);
      err = driver.Run(file);
    }
    if (err) status = Fail(*err);
  } else if (options.headless) {
    // Headless without a script: the game runs until something asks it to quit.
    while (!engine::App::QuitRequested()) world.Frame();
  } else {
    engine::App::SetBrowserEnabled(true);
    engine::Audio::EnableDevice(true);
    engine::WindowOptions window;
    window.title = engine::App::ProductName();
    status = engine::RunInWindow(world, window);
    engine::Audio::EnableDevice(false);
  }
  // Closed by the player or the system rather than run to its end: the scene on screen keeps
  // what it must before the store closes.
  if (engine::App::QuitRequested()) world.NotifyAppLeaving(engine::AppLeaving::Closing);
  engine::Settings::Close();
  return status;
}

}  // namespace app
