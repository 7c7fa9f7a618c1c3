// What the kernel counts as this process's memory, for the memory benchmarks: the resident set
// now and its highest mark, in MiB, and a headless game world over a scratch folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/gallery.h"
#include "platform/settings_store.h"
#include "platform/timing.h"
#include "scenes/scene_list.h"

namespace bench_memory {

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
inline double StatusMebibytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) != 0) continue;
    return std::stod(line.substr(field.size() + 1)) / 1024.0;  // the kernel counts kB
  }
  return 0.0;
}

inline double ResidentMebibytes() { return StatusMebibytes("VmRSS"); }
inline double PeakMebibytes() { return StatusMebibytes("VmHWM"); }

// Starts the highest mark again from what is resident now.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The game headless on the fixed clock, its folders in a scratch folder removed afterwards.
class Game {
 public:
  static constexpr std::uint64_t kSeed = 1;  // every run the same

  explicit Game(const std::string& label)
      : dir_(std::filesystem::temp_directory_path() / ("pp-bench-" + label + "-" + std::to_string(getpid()))) {
    engine::App::SetDataDir(dir_ / "data");
    engine::App::SetCacheDir(dir_ / "cache");
    engine::Gallery::SetPicturesDir(dir_ / "pictures");
    engine::Settings::UseMemory();
    world_ = std::make_unique<engine::World>(std::make_unique<engine::FixedClock>());
    engine::Random::Seed(kSeed);
    renderer_ = engine::Renderer::CreateHeadless(*world_);
    scenes::RegisterAll();
  }
  ~Game() {
    renderer_.reset();
    world_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::World& world() { return *world_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace bench_memory
