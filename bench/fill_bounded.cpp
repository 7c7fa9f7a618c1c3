// The paint can held by drawn strokes, against the fill of the same region held by printed lines
// alone. A picture of the game's size is ringed by 200 wavy pen strokes; one picture has them
// drawn on it (the barrier holds the paint), the other has the same strokes printed into its
// pixels (the colours hold it, as every fill did before strokes held paint). Each iteration fills
// both, one after the other, on this thread's CPU clock, and the counter vs_printed is the median
// of drawn-fill time over printed-fill time: one run gives the ratio under the same load. The
// benchmark's own time is the drawn fill's.
//
// Laying down a finished stroke and laying all 200 down again (after an undo or a wipe) are
// timed apart: the first happens once per stroke, the second at most once per tap, and a tap's
// fill with it must still land within one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <vector>

#include "colouring/fill_barrier.h"
#include "colouring/flood_fill_core.h"
#include "thread_clock.h"

namespace {

using colouring::FillBarrier;
using engine::Rgba32;
using engine::Vec2;

constexpr int kSide = 1024;  // the pictures' texture side
constexpr int kStrokes = 200;
constexpr int kPointsPerStroke = 12;
constexpr float kPenRadius = 6.0f;
constexpr Rgba32 kWhite{255, 255, 255, 255};
constexpr Rgba32 kInk{0, 0, 0, 255};
constexpr Rgba32 kYellow{255, 255, 128, 255};

struct Stroke {
  std::vector<Vec2> points;
};

// Each stroke is one wavy arc of a ring round the middle, overlapping the next, so together they
// close a region of about 390 000 pixels with an edge a few thousand pixels long.
std::vector<Stroke> Ring() {
  std::vector<Stroke> strokes;
  const float tau = 2.0f * std::numbers::pi_v<float>;
  for (int s = 0; s < kStrokes; ++s) {
    Stroke stroke;
    for (int i = 0; i <= kPointsPerStroke; ++i) {
      const float a = tau * (static_cast<float>(s) + 1.2f * static_cast<float>(i) / kPointsPerStroke) / kStrokes;
      const float r = 350.0f + 20.0f * std::sin(17.0f * a) + 8.0f * std::sin(61.0f * a);
      stroke.points.push_back({512.0f + r * std::cos(a), 512.0f + r * std::sin(a)});
    }
    strokes.push_back(std::move(stroke));
  }
  return strokes;
}

void Lay(FillBarrier& barrier, const Stroke& stroke) {
  for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i)
    barrier.Capsule(stroke.points[i], stroke.points[i + 1], kPenRadius, kPenRadius, false);
}

FillBarrier DrawnBarrier(const std::vector<Rgba32>& picture, const std::vector<Stroke>& strokes) {
  FillBarrier barrier(kSide, kSide);
  barrier.SetInk(picture);
  for (const Stroke& s : strokes) Lay(barrier, s);
  barrier.Refresh();
  return barrier;
}

// The strokes printed into a white picture: every pixel a stroke covers is ink.
std::vector<Rgba32> Printed(const std::vector<Stroke>& strokes) {
  std::vector<Rgba32> pixels(static_cast<std::size_t>(kSide) * kSide, kWhite);
  const FillBarrier shapes = DrawnBarrier(pixels, strokes);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (shapes.drawn().Test(x, y)) pixels[static_cast<std::size_t>(y) * kSide + x] = kInk;
  return pixels;
}

using bench::Median;
using bench::ThreadSeconds;

void BM_FillHeldBy200Strokes(benchmark::State& state) {
  const auto strokes = Ring();
  std::vector<Rgba32> printed = Printed(strokes);
  std::vector<Rgba32> drawn(printed.size(), kWhite);
  const FillBarrier barrier = DrawnBarrier(drawn, strokes);
  Rgba32 from = kWhite, to = kYellow;
  std::vector<double> ratios;
  long paintedPrinted = 0, paintedDrawn = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    const auto a = colouring::ScanFill(printed, kSide, kSide, 512, 512, from, to);
    const double t1 = ThreadSeconds();
    const auto b = colouring::ScanFillBounded(drawn, kSide, kSide, 512, 512, from, to, barrier);
    const double t2 = ThreadSeconds();
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    std::swap(from, to);
    state.SetIterationTime(t2 - t1);
    ratios.push_back((t2 - t1) / (t1 - t0));
    paintedPrinted = static_cast<long>(a.width) * a.height;
    paintedDrawn = static_cast<long>(b.width) * b.height;
  }
  // Both held the paint inside the ring, and it is the same region.
  const long whole = static_cast<long>(kSide) * kSide;
  if (paintedPrinted >= whole || paintedDrawn >= whole || std::abs(paintedPrinted - paintedDrawn) > paintedPrinted / 50)
    state.SkipWithError("the two fills did not paint the same ring's inside");
  state.counters["bbox_px"] = static_cast<double>(paintedDrawn);
  state.counters["vs_printed"] = Median(ratios);
}

void BM_LayOneFinishedStroke(benchmark::State& state) {
  const auto strokes = Ring();
  const std::vector<Rgba32> white(static_cast<std::size_t>(kSide) * kSide, kWhite);
  FillBarrier barrier = DrawnBarrier(white, strokes);
  std::size_t next = 0;
  for (auto _ : state) {
    Lay(barrier, strokes[next++ % strokes.size()]);
    barrier.Refresh();
    benchmark::ClobberMemory();
  }
}

void BM_LayAll200Again(benchmark::State& state) {
  const auto strokes = Ring();
  const std::vector<Rgba32> white(static_cast<std::size_t>(kSide) * kSide, kWhite);
  FillBarrier barrier = DrawnBarrier(white, strokes);
  for (auto _ : state) {
    barrier.ClearDrawn();
    for (const Stroke& s : strokes) Lay(barrier, s);
    barrier.Refresh();
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_FillHeldBy200Strokes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOneFinishedStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayAll200Again)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
