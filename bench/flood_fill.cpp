// Flood fill speed on large pictures, next to a plain copy of the same pixel buffer as the floor.
// Each iteration refills the previous iteration's result with the other of two colours, so the
// picture never needs resetting and every iteration does the same work. Every fill benchmark
// copies its picture's buffer before each of its fills (or batches of fills, for small regions)
// and reports the median of fill time over copy time as the counter vs_copy, so one run gives
// every ratio. Side by side, both meet the same load on a busy machine; both are timed on this
// thread's CPU clock, and the benchmark's own time is the fill's alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "colouring/flood_fill_core.h"
#include "thread_clock.h"

namespace {

using engine::Rgba32;

constexpr Rgba32 kWhite{255, 255, 255, 255};
constexpr Rgba32 kBlack{0, 0, 0, 255};
constexpr Rgba32 kYellow{255, 255, 128, 255};
// Same channel sum, not a multiple of 3, so no grey edge pixel ever matches either.
constexpr Rgba32 kOrange{200, 100, 50, 255};
constexpr Rgba32 kSky{50, 100, 200, 255};

enum class Kind { White, Grid, Maze, Page };

using Pixels = std::vector<Rgba32>;

Pixels MakeWhite(int n) { return Pixels(static_cast<std::size_t>(n) * n, kWhite); }

// Black 1-px lines on every 16th row and column: closed 15 x 15 cells.
Pixels MakeGrid(int n) {
  Pixels p = MakeWhite(n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      if (x % 16 == 0 || y % 16 == 0) p[static_cast<std::size_t>(y) * n + x] = kBlack;
    }
  }
  return p;
}

// The grid with a 5-px gap in each wall of a random spanning tree of the cells: one winding
// region over the whole picture.
Pixels MakeMaze(int n) {
  Pixels p = MakeGrid(n);
  const int cells = n / 16;
  std::mt19937 rng(7);
  std::vector<bool> seen(static_cast<std::size_t>(cells) * cells, false);
  std::vector<std::pair<int, int>> path{{0, 0}};
  seen[0] = true;
  const auto open = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) p[static_cast<std::size_t>(y) * n + x] = kWhite;
    }
  };
  while (!path.empty()) {
    const auto [cx, cy] = path.back();
    std::vector<std::pair<int, int>> next;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = cx + dx, ny = cy + dy;
      if (nx >= 0 && ny >= 0 && nx < cells && ny < cells &&
          !seen[static_cast<std::size_t>(ny) * cells + nx]) {
        next.push_back({nx, ny});
      }
    }
    if (next.empty()) {
      path.pop_back();
      continue;
    }
    const auto [nx, ny] = next[rng() % next.size()];
    seen[static_cast<std::size_t>(ny) * cells + nx] = true;
    if (nx != cx) {
      open(16 * std::max(cx, nx), 16 * cy + 6, 16 * std::max(cx, nx), 16 * cy + 10);
    } else {
      open(16 * cx + 6, 16 * std::max(cy, ny), 16 * cx + 10, 16 * std::max(cy, ny));
    }
    path.push_back({nx, ny});
  }
  return p;
}

// Circles and wavy closed curves drawn with anti-aliased black strokes on white: the grey
// fringe pixels bound the regions as a real colouring page's do.
Pixels MakePage(int n) {
  Pixels p = MakeWhite(n);
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double halfStroke = 1.25 * n / 2048.0;
  for (int shape = 0; shape < 60; ++shape) {
    const double cx = (0.15 + 0.7 * unit(rng)) * n;
    const double cy = (0.15 + 0.7 * unit(rng)) * n;
    const double radius = (0.02 + 0.08 * unit(rng)) * n;
    const double wave = shape % 3 == 0 ? 0.0 : 0.25 * unit(rng);
    const int lobes = 3 + static_cast<int>(unit(rng) * 6);
    const double phase = 6.283 * unit(rng);
    const double reach = radius * (1 + wave) + halfStroke + 2;
    const double inner = radius * (1 - wave) - halfStroke - 2;
    for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y) {
      for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        const double rho = std::sqrt(dx * dx + dy * dy);
        if (rho > reach || rho < inner) continue;
        const double theta = std::atan2(dy, dx);
        const double r = radius * (1 + wave * std::sin(lobes * theta + phase));
        const double slope = radius * wave * lobes * std::cos(lobes * theta + phase) / rho;
        const double distance = std::abs(rho - r) / std::sqrt(1 + slope * slope);
        const double cover = std::clamp(halfStroke + 0.5 - distance, 0.0, 1.0);
        if (cover <= 0) continue;
        Rgba32& px = p[static_cast<std::size_t>(y) * n + x];
        const auto grey = static_cast<std::uint8_t>(
            std::min<double>(px.r, std::lround(255 * (1 - cover))));
        px = {grey, grey, grey, 255};
      }
    }
  }
  return p;
}

const Pixels& Picture(Kind kind, int n) {
  static std::map<std::pair<Kind, int>, Pixels> cache;
  auto [it, added] = cache.try_emplace({kind, n});
  if (added) {
    switch (kind) {
      case Kind::White: it->second = MakeWhite(n); break;
      case Kind::Grid: it->second = MakeGrid(n); break;
      case Kind::Maze: it->second = MakeMaze(n); break;
      case Kind::Page: it->second = MakePage(n); break;
    }
  }
  return it->second;
}

void BM_Memcpy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Pixels& source = Picture(Kind::White, n);
  Pixels target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size() * sizeof(Rgba32));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()) * 4);
}

using bench::Median;
using bench::ThreadSeconds;

// Fills the region at (x, y) alternately with a and b, the region having been painted a from its
// picture colour base first (untimed) when the two differ; fillsPerCopy fills are timed together
// after each copy, as one iteration.
void RunFill(benchmark::State& state, Kind kind, int x, int y, Rgba32 base, Rgba32 a, Rgba32 b,
             long expectedPixels = -1, int fillsPerCopy = 1) {
  const int n = static_cast<int>(state.range(0));
  Pixels pixels = Picture(kind, n);
  Pixels copy(pixels.size());
  Rgba32 from = a, to = b;
  if (base != a) {
    colouring::ScanFill(pixels, n, n, x, y, base, a);
  }
  long painted = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double copyStart = ThreadSeconds();
    std::memcpy(copy.data(), pixels.data(), pixels.size() * sizeof(Rgba32));
    benchmark::ClobberMemory();
    const double fillStart = ThreadSeconds();
    for (int i = 0; i < fillsPerCopy; ++i) {
      const colouring::FillRegion region = colouring::ScanFill(pixels, n, n, x, y, from, to);
      benchmark::DoNotOptimize(region);
      std::swap(from, to);
      if (painted == 0) painted = static_cast<long>(region.width) * region.height;
    }
    const double batch = ThreadSeconds() - fillStart;
    state.SetIterationTime(batch);
    ratios.push_back(batch / fillsPerCopy / (fillStart - copyStart));
  }
  if (expectedPixels >= 0 && painted != expectedPixels) {
    state.SkipWithError("the fill did not cover the expected region");
  }
  state.counters["bbox_px"] = static_cast<double>(painted);
  state.counters["vs_copy"] = Median(ratios);
  if (fillsPerCopy > 1) state.SetLabel(std::to_string(fillsPerCopy) + " fills per iteration");
}

void BM_FillWhole(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunFill(state, Kind::White, n / 2, n / 2, kWhite, kWhite, kYellow, static_cast<long>(n) * n);
}
void BM_FillWholeSameSum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunFill(state, Kind::White, n / 2, n / 2, kWhite, kOrange, kSky, static_cast<long>(n) * n);
}
void BM_FillGridCell(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunFill(state, Kind::Grid, n / 2 + 8, n / 2 + 8, kWhite, kWhite, kYellow, 225, 1000);
}
void BM_FillMaze(benchmark::State& state) {
  RunFill(state, Kind::Maze, 8, 8, kWhite, kWhite, kYellow);
}
void BM_FillPage(benchmark::State& state) {
  RunFill(state, Kind::Page, 0, 0, kWhite, kWhite, kOrange);
}
void BM_FillPageSameSum(benchmark::State& state) {
  RunFill(state, Kind::Page, 0, 0, kWhite, kOrange, kSky);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Arg(2048)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillWhole)->Arg(2048)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillWholeSameSum)
    ->Arg(2048)
    ->Arg(4096)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillGridCell)->Arg(2048)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillMaze)->Arg(2048)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPage)->Arg(2048)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPageSameSum)->Arg(2048)->Arg(4096)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
