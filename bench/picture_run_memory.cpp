// Memory of a child's whole colouring run: from the "Album", each of the twelve pictures is
// opened, filled in four places with the paint can, stroked twenty times with the rainbow pen,
// saved, and the album turned to the next one. The run is the game's own, headless, driven the
// way a script drives it; the resident set's highest mark and where it ends are reported in MiB.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/driver/script_driver.h"
#include "memory_probe.h"
#include "shell/shell_names.h"

namespace {

constexpr int kPictures = 12;
constexpr int kStrokes = 20;

// The run as driver lines, as a person would tap it on the reference frame.
std::string TwelvePictures() {
  std::ostringstream s;
  s << "wait 1\n";
  for (int p = 0; p < kPictures; ++p) {
    // Opened, and past the tool ring's start-up show, which takes no tool taps.
    s << "tap 960 520\nwait 5\ntap-object PaintingCanTool\nwait 0.3\n";
    for (const char* at : {"820 420", "1100 420", "820 660", "1100 660"}) s << "tap " << at << "\nwait 0.2\n";
    s << "tap-object GradientTool\nwait 0.3\n";
    for (int k = 0; k < kStrokes; ++k) {
      const int y = 200 + 34 * k;
      s << "drag 620 " << y << " 1300 " << y + 40 << " 0.3\n";
    }
    // Kept, then the album's "next" arrow.
    s << "tap-object BackButton\nwait 0.5\ntap-object SaveYes\nwait 7\ntap 1820 520\nwait 1\n";
  }
  return s.str();
}

void BM_TwelvePicturesColoured(benchmark::State& state) {
  double peak = 0, end = 0, start = 0;
  for (auto _ : state) {
    bench_memory::Game game("pictures");
    game.world().LoadSceneNow(shell::kAlbumScene);
    start = bench_memory::ResidentMebibytes();
    bench_memory::ResetPeak();
    engine::ScriptDriver driver(game.world());
    std::istringstream script(TwelvePictures());
    if (auto error = driver.Run(script)) {
      state.SkipWithError(error->c_str());
      return;
    }
    peak = bench_memory::PeakMebibytes();
    end = bench_memory::ResidentMebibytes();
  }
  state.counters["rss_album_MiB"] = start;
  state.counters["rss_peak_MiB"] = peak;
  state.counters["rss_end_MiB"] = end;
}
// One long run is the measurement; repeating it would only measure the allocator's reuse.
BENCHMARK(BM_TwelvePicturesColoured)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
