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

// A wavy path, so the curves bend and subdivide: points kSpacing apart along a sine wave.
std::vector<Vec3> WavyPath() {
  std::vector<Vec3> path{{-8.0f, 0.0f, 0.0f}};
  float x = -8.0f;
  while (static_cast<int>(path.size()) < kPoints) {
    // Step along x so that the chord is kSpacing long.
    const float slope = 2.0f * std::cos(x * 1.5f) * 1.5f;
    x += kSpacing / std::sqrt(1.0f + slope * slope);
    path.push_back({x, 2.0f * std::sin(x * 1.5f), 0.0f});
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
