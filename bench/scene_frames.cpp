// Frame time of the game's own screens, headless on the software renderer (the path machines
// without a GPU take), each case beside the same frames drawn the plain way (argument
// "shortcuts" 0): the logo and the menu with nothing moving, the colouring screen with 0, 60 and
// 500 finished pen strokes, a stroke being drawn over 500 (the mouse moves and the board adds
// its points while the frame is timed), the finger held still, and the frame in which a
// paint-can tap is let go, on a small region and on the whole background. One World serves
// every case, in the order a child would reach them; input goes through the automation driver,
// so what is measured is what the game composes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "drawing_board/game_manager.h"
#include "drawing_board/line.h"
#include "engine/ads/house_ads.h"
#include "engine/driver/script_driver.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/settings_store.h"
#include "scenes/scene_list.h"
#include "shell/logo.h"
#include "shell/shell_names.h"

using namespace engine;
using Norvale::Tintcraft::Logic::GameManager;

namespace {

constexpr int kPointsPerStroke = 50;

struct Game {
  World world;
  std::unique_ptr<Renderer> renderer;
  std::mt19937 rng{7};
  int strokes = 0;

  Game() {
    // Nothing of a bench run lands in the user's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("pp-bench-frames-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    App::SetDataDir(dir / "data");
    App::SetCacheDir(dir / "cache");
    Settings::UseMemory();
    // The parent has answered the ads question, so nothing covers the picture.
    Settings::SetInt(house_ads::kConsentAnswerKey, house_ads::kConsentAgreed);
    renderer = Renderer::CreateHeadless(world);
    scenes::RegisterAll();
  }

  ~Game() {
    std::error_code ignored;
    std::filesystem::remove_all(App::DataDir().parent_path(), ignored);
  }

  void Enter(const char* scene) {
    world.LoadSceneNow(scene);
    world.RunSeconds(2.0);  // curtains, start-up shows and first uploads out of the way
  }

  GameManager* Board() {
    auto board = GameObject::Find(GameManager::kObjectName);
    return board ? board->GetComponent<GameManager>() : nullptr;
  }

  // A wandering stroke of points about 0.1 world units apart, like a smoothed finger path, left
  // open when `finish` is false.
  void Stroke(bool finish) {
    GameManager* board = Board();
    if (board == nullptr) return;
    std::uniform_real_distribution<float> x(-3.5f, 3.5f), y(-3.5f, 3.5f), turn(-0.35f, 0.35f), angle(0, 6.283f);
    board->LineFeatureOnClickBegan();
    Vec3 p{x(rng), y(rng), 0};
    float a = angle(rng);
    for (int i = 0; i < kPointsPerStroke; ++i) {
      if (auto* line = board->currentLine.get()) line->AddPoint(p);
      a += turn(rng);
      p = p + Vec3(std::cos(a), std::sin(a), 0) * 0.1f;
    }
    if (finish) board->LineFeatureOnClickReleased();
    ++strokes;
  }

  void StrokesUpTo(int count) {
    while (strokes < count) Stroke(true);
    world.RunFrames(2);
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// One driver command, which runs its own frame or frames; a failure stops the case.
bool Drive(benchmark::State& state, const std::string& line) {
  static ScriptDriver driver(TheGame().world);
  if (const auto error = driver.RunLine(line)) {
    state.SkipWithError(error->c_str());
    return false;
  }
  return true;
}

// The shortcuts as the case's argument asks, back on afterwards.
struct Shortcuts {
  explicit Shortcuts(benchmark::State& state) { TheGame().renderer->painter().SetShortcuts(state.range(0) != 0); }
  ~Shortcuts() { TheGame().renderer->painter().SetShortcuts(true); }
};

void Counters(benchmark::State& state) {
  state.counters["triangles"] = TheGame().renderer->lastStats().triangles;
  state.counters["batches"] = TheGame().renderer->lastStats().batches;
}

void Measure(benchmark::State& state) {
  Game& game = TheGame();
  Shortcuts shortcuts(state);
  for (auto _ : state) game.world.Frame();
  Counters(state);
}

void BM_LogoFrame(benchmark::State& state) {
  static bool entered = (TheGame().Enter(scenes::kStartScene), true);
  (void)entered;
  // The logo stays up while it is measured: its timer would move on to the menu.
  for (auto* timer : GameObject::FindObjectsOfType<Norvale::Tintcraft::Logic::Logo>()) timer->nextSceneName.clear();
  Measure(state);
}

void BM_MenuFrame(benchmark::State& state) {
  static bool entered = (TheGame().Enter(shell::kMenuScene), true);
  (void)entered;
  Measure(state);
}

// First argument: finished strokes on the picture.
void BM_ColouringFrame(benchmark::State& state) {
  static bool entered = (TheGame().Enter(shell::kColoringScene), true);
  (void)entered;
  TheGame().StrokesUpTo(static_cast<int>(state.range(1)));
  Measure(state);
}

// A point of a slow loop across the picture (screen pixels from the top-left), one per frame,
// as a finger drawing moves.
std::string PathPoint(int frame) {
  const double t = frame * 0.05;
  const int x = static_cast<int>(960 + 300 * std::cos(t) + 60 * std::sin(3.1 * t));
  const int y = static_cast<int>(560 + 300 * std::sin(1.3 * t));
  return std::to_string(x) + " " + std::to_string(y);
}

// 500 finished strokes, and the pen held down on the picture while the mouse moves: every
// frame adds a point to the stroke being drawn, and the magnifier shows it. A stroke is let go
// and another begun every two seconds, outside the timing, so that none grows without end.
void BM_ColouringStrokeBeingDrawn(benchmark::State& state) {
  Game& game = TheGame();
  game.StrokesUpTo(500);
  Shortcuts shortcuts(state);
  int frame = 0;
  if (!Drive(state, "press " + PathPoint(frame))) return;
  // The first frames under the finger make the magnifier's picture of what lies still (once
  // for a press after the strokes changed); the frames after them are what drawing costs.
  for (int i = 0; i < 3; ++i) Drive(state, "move " + PathPoint(++frame));
  for (auto _ : state) {
    if (++frame % 120 == 0) {
      state.PauseTiming();
      Drive(state, "release " + PathPoint(frame));
      Drive(state, "press " + PathPoint(++frame));
      state.ResumeTiming();
    }
    if (!Drive(state, "move " + PathPoint(frame))) break;
  }
  Counters(state);
  Drive(state, "release " + PathPoint(frame));
  game.world.RunFrames(2);
}

// The same with the finger held still, once the magnifier has glided to it and the drips have
// run their course.
void BM_ColouringFingerStill(benchmark::State& state) {
  Game& game = TheGame();
  Shortcuts shortcuts(state);
  if (!Drive(state, "press " + PathPoint(0))) return;
  game.world.RunSeconds(3.0);
  for (auto _ : state) game.world.Frame();
  Counters(state);
  Drive(state, "release " + PathPoint(0));
  game.world.RunFrames(2);
}

// From a paint-can tap let go to the frame that shows its paint (two frames: the release, and
// the one in which the picture takes the paint): the fill, its upload and the frames. The can's colour changes between taps (outside the timing) so every tap paints. Second
// argument 0: a small region (the cat's nose); 1: the whole background.
void BM_PaintCanTapReleased(benchmark::State& state) {
  Game& game = TheGame();
  static bool chosen = (Drive(state, "tap-object PaintingCanTool") && Drive(state, "wait 0.6"), true);
  (void)chosen;
  const std::string at = state.range(1) == 0 ? "959 497" : "600 200";
  Shortcuts shortcuts(state);
  int tap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Drive(state, std::string("tap-object ") + (++tap % 2 == 0 ? "Can1" : "Can2"));
    Drive(state, "wait 0.3");
    Drive(state, "press " + at);
    state.ResumeTiming();
    Drive(state, "release " + at);
    game.world.Frame();  // the picture takes the paint as the release is dispatched
  }
  Counters(state);
}

}  // namespace

// Registered in the order they must run: each case builds on the one before.
BENCHMARK(BM_LogoFrame)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuFrame)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ColouringFrame)
    ->ArgNames({"shortcuts", "strokes"})
    ->ArgsProduct({{1, 0}, {0}})
    ->Args({1, 60})
    ->Args({0, 60})
    ->Args({1, 500})
    ->Args({0, 500})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_ColouringStrokeBeingDrawn)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ColouringFingerStill)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PaintCanTapReleased)
    ->ArgNames({"shortcuts", "whole"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

BENCHMARK_MAIN();
