// Frame time of the game's own screens, headless on the software renderer (the path machines
// without a GPU take): the logo and the menu with nothing moving, and the colouring screen with
// 0, 60 and 500 finished pen strokes, then with one stroke in progress on top. One World serves
// every case, in the order a child would reach them, and strokes are drawn by the board's own
// stroke code, so what is measured is what the game composes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "drawing_board/game_manager.h"
#include "drawing_board/line.h"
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

void Measure(benchmark::State& state) {
  Game& game = TheGame();
  for (auto _ : state) game.world.Frame();
  state.counters["triangles"] = game.renderer->lastStats().triangles;
  state.counters["batches"] = game.renderer->lastStats().batches;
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

// Argument: finished strokes on the picture.
void BM_ColouringFrame(benchmark::State& state) {
  static bool entered = (TheGame().Enter(shell::kColoringScene), true);
  (void)entered;
  TheGame().StrokesUpTo(static_cast<int>(state.range(0)));
  Measure(state);
}

// 500 finished strokes and one being drawn: the magnifier is up while a finger is down.
void BM_ColouringFrameWhileDrawing(benchmark::State& state) {
  Game& game = TheGame();
  game.StrokesUpTo(500);
  game.Stroke(false);
  game.world.RunFrames(2);
  Measure(state);
  if (GameManager* board = game.Board()) board->LineFeatureOnClickReleased();
}

}  // namespace

// Registered in the order they must run: each case builds on the one before.
BENCHMARK(BM_LogoFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ColouringFrame)->Arg(0)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ColouringFrameWhileDrawing)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
