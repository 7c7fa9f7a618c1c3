// Pen strokes re-smooth their whole polyline after every kept point. This measures a 1000-point
// stroke fed at 0.06 spacing (just above the 0.05 minimum, so every point is kept): the cost of
// its last point, the one that must fit in a frame, and of feeding the whole stroke.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "drawing_board/game_manager.h"
#include "drawing_board/line.h"
#include "engine/world.h"
#include "platform/rendering.h"

namespace {

using Norvale::Tintcraft::Logic::Line;
using engine::Vec3;

constexpr int kPoints = 1000;
constexpr float kSpacing = 0.06f;

// Points kSpacing apart along a sine wave. Each curve's chord is then below the 0.1 at which
// subdivision starts, so the cost is the full rebuild itself; "positions" shows the count drawn.
std::vector<Vec3> WavyPath() {
  const auto wave = [](float x) { return Vec3{x, 2.0f * std::sin(1.5f * x), 0.0f}; };
  std::vector<Vec3> path;
  float x = -8.0f;
  while (static_cast<int>(path.size()) < kPoints) {
    path.push_back(wave(x));
    // Step along x so that the chord is about kSpacing long.
    const float slope = 3.0f * std::cos(1.5f * x);
    x += kSpacing / std::sqrt(1.0f + slope * slope);
  }
  return path;
}

Line& NewStroke() {
  auto stroke = engine::GameObject::Create("Line");
  stroke->AddComponent<engine::LineRenderer>();
  return *stroke->AddComponent<Line>();
}

void BM_LastAddPointOf1000(benchmark::State& state) {
  engine::World world;
  const auto path = WavyPath();
  for (auto _ : state) {
    Line& line = NewStroke();
    for (int i = 0; i + 1 < kPoints; ++i) line.AddPoint(path[static_cast<std::size_t>(i)]);
    const auto start = std::chrono::steady_clock::now();
    line.AddPoint(path.back());
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    if (line.GetPointsCount() != kPoints) state.SkipWithError("a point was dropped");
    state.counters["positions"] = static_cast<double>(line.lineRenderer->positionCount());
    engine::GameObject::DestroyImmediate(&line.gameObject());
  }
}
// Each iteration first feeds 999 points (about 28 ms), so a fixed count keeps the run short.
BENCHMARK(BM_LastAddPointOf1000)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_Whole1000PointStroke(benchmark::State& state) {
  engine::World world;
  const auto path = WavyPath();
  for (auto _ : state) {
    Line& line = NewStroke();
    for (const Vec3& p : path) line.AddPoint(p);
    benchmark::DoNotOptimize(line.lineRenderer->positionCount());
    state.PauseTiming();
    engine::GameObject::DestroyImmediate(&line.gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Whole1000PointStroke)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
