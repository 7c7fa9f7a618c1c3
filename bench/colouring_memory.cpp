// Memory of a colouring screen left on for ten minutes: the game's "Coloring" scene, headless,
// with twenty crayon strokes on the picture, then ten minutes of game time at 60 frames a
// second. The resident set is read when the strokes are done and after every minute; a screen
// that keeps nothing per frame stays flat (within a few per cent, for the allocator's own slack).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "memory_probe.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "shell/shell_names.h"

namespace {

constexpr int kStrokes = 20;
constexpr int kMovesPerStroke = 20;
constexpr int kMinutes = 10;
constexpr int kFramesPerMinute = 3600;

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

void BM_ColouringScreenForTenMinutes(benchmark::State& state) {
  double start = 0, end = 0, highest = 0;
  std::size_t strokes = 0;
  for (auto _ : state) {
    bench_memory::Game game("colouring");
    engine::World& world = game.world();
    world.LoadSceneNow(shell::kColoringScene);
    world.RunSeconds(4.0);  // the tool ring's start-up show
    DrawStrokes(world);
    // First uploads, the idle sweep of what the album left, and the allocator's first growth.
    world.RunFrames(kFramesPerMinute / 6);
    strokes = engine::GameObject::FindObjectsOfType<engine::LineRenderer>().size();
    start = highest = bench_memory::ResidentMebibytes();
    for (int minute = 0; minute < kMinutes; ++minute) {
      world.RunFrames(kFramesPerMinute);
      highest = std::max(highest, bench_memory::ResidentMebibytes());
    }
    end = bench_memory::ResidentMebibytes();
  }
  state.counters["strokes"] = static_cast<double>(strokes);
  state.counters["rss_start_MiB"] = start;
  state.counters["rss_highest_MiB"] = highest;
  state.counters["rss_end_MiB"] = end;
  state.counters["growth_pct"] = start > 0 ? 100.0 * (highest - start) / start : 0.0;
}
// One long run is the measurement; repeating it would only measure the allocator's reuse.
BENCHMARK(BM_ColouringScreenForTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

// A child colouring for an hour of game time: a new stroke every four seconds, the resident set
// read after every minute (printed as it goes, so a step shows where it happens). The hour takes
// about a quarter of an hour on one core; the six-minute run is for a quick look.
constexpr int kSecondsBetweenStrokes = 4;

void DrawStroke(engine::World& world, int index) {
  const float y = 200.0f + 16.0f * static_cast<float>(index % 40);
  const float x = 560.0f + 8.0f * static_cast<float>((index / 40) % 20);
  engine::InputFeed::MouseMove({x, y});
  world.Frame();
  engine::InputFeed::MouseButton(0, true, {x, y});
  world.Frame();
  for (int m = 1; m <= kMovesPerStroke; ++m) {
    engine::InputFeed::MouseMove({x + 30.0f * static_cast<float>(m), y + 3.0f * static_cast<float>(m % 5)});
    world.Frame();
  }
  engine::InputFeed::MouseButton(0, false, {x + 30.0f * kMovesPerStroke, y});
  world.Frame();
}

void BM_ColouringWithAStrokeEveryFewSeconds(benchmark::State& state) {
  const int minutes = static_cast<int>(state.range(0));
  constexpr int kFramesPerStroke = kSecondsBetweenStrokes * 60;
  double start = 0, end = 0, highest = 0;
  int strokes = 0;
  for (auto _ : state) {
    bench_memory::Game game("colouring-hour");
    engine::World& world = game.world();
    world.LoadSceneNow(shell::kColoringScene);
    world.RunSeconds(4.0);
    for (int minute = 0; minute <= minutes; ++minute) {
      for (int f = 0; f < kFramesPerMinute; f += kFramesPerStroke) {
        DrawStroke(world, strokes++);
        world.RunFrames(kFramesPerStroke - kMovesPerStroke - 3);
      }
      const double now = bench_memory::ResidentMebibytes();
      if (minute == 0) start = now;  // the first minute lets the first uploads and growth settle
      highest = std::max(highest, now);
      std::fprintf(stderr, "minute %d: %.1f MiB, %d strokes\n", minute, now, strokes);
    }
    end = bench_memory::ResidentMebibytes();
  }
  state.counters["strokes"] = strokes;
  state.counters["rss_start_MiB"] = start;
  state.counters["rss_highest_MiB"] = highest;
  state.counters["rss_end_MiB"] = end;
  state.counters["growth_pct"] = start > 0 ? 100.0 * (highest - start) / start : 0.0;
}
BENCHMARK(BM_ColouringWithAStrokeEveryFewSeconds)->Arg(60)->Arg(6)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
