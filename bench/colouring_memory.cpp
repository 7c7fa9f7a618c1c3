// Memory of a colouring screen left on for a minute: the game's "Coloring" scene, headless, with
// twenty crayon strokes on the picture, then 3,600 frames (a minute at 60 frames a second). The
// resident set size is read at the start and at the end of the minute; a screen that keeps
// nothing per frame stays flat (within a few per cent, for the allocator's own slack).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/settings_store.h"
#include "scenes/scene_list.h"
#include "shell/shell_names.h"

namespace {

using engine::Vec2;

constexpr int kStrokes = 20;
constexpr int kMovesPerStroke = 20;
constexpr int kFrames = 3600;

// Resident set size in MB, from the kernel's own count of this process's pages.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Strokes across the middle of the picture, one below the other, fed as a mouse drag would be.
void DrawStrokes(engine::World& world) {
  for (int s = 0; s < kStrokes; ++s) {
    const float y = 330.0f + 20.0f * static_cast<float>(s);
    engine::InputFeed::MouseMove({720.0f, y});
    world.Frame();
    engine::InputFeed::MouseButton(0, true, {720.0f, y});
    world.Frame();
    for (int m = 1; m <= kMovesPerStroke; ++m) {
      engine::InputFeed::MouseMove({720.0f + 24.0f * static_cast<float>(m), y + 2.0f * static_cast<float>(m)});
      world.Frame();
    }
    engine::InputFeed::MouseButton(0, false, {720.0f + 24.0f * kMovesPerStroke, y + 2.0f * kMovesPerStroke});
    world.RunFrames(2);
  }
}

void BM_ColouringScreenForAMinute(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("pp-bench-memory-" + std::to_string(getpid()));
  engine::App::SetDataDir(dir / "data");
  engine::App::SetCacheDir(dir / "cache");
  engine::Settings::UseMemory();
  double start = 0, end = 0;
  std::size_t strokes = 0;
  for (auto _ : state) {
    engine::World world(std::make_unique<engine::FixedClock>());
    auto renderer = engine::Renderer::CreateHeadless(world);
    scenes::RegisterAll();
    world.LoadSceneNow(shell::kColoringScene);
    world.RunSeconds(4.0);  // the tool ring's start-up show
    DrawStrokes(world);
    world.RunFrames(60);  // first uploads and the allocator's first growth out of the way
    strokes = engine::GameObject::FindObjectsOfType<engine::LineRenderer>().size();
    start = ResidentMegabytes();
    world.RunFrames(kFrames);
    end = ResidentMegabytes();
  }
  std::filesystem::remove_all(dir);
  state.counters["strokes"] = static_cast<double>(strokes);
  state.counters["rss_start_MB"] = start;
  state.counters["rss_end_MB"] = end;
  state.counters["growth_pct"] = start > 0 ? 100.0 * (end - start) / start : 0.0;
}
// One long run is the measurement; repeating it would only measure the allocator's reuse.
BENCHMARK(BM_ColouringScreenForAMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
