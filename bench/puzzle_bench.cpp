// The puzzle board headless: setting up a 48-piece game from a cold start of its cutting (the
// pieces' shapes, masks and holes made, the templates changed, the deal), and one frame of the
// 48-piece board, drawn on the software renderer, with nothing moving and while a piece is
// carried across it, each beside the same frame drawn the plain way; and the memory a 48-piece
// game takes beyond the menu.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "puzzle/game_manager.h"
#include "puzzle/piece_shapes.h"
#include "puzzle/puzzle_names.h"
#include "scenes/menu_builders.h"
#include "scenes/puzzle_builders.h"
#include "shell/dont_load.h"
#include "shell/shell_names.h"

using namespace engine;

namespace {

// The progress file goes to a folder of this run, never to the player's own.
struct DataFolder {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pp-bench-puzzle-" + std::to_string(getpid()));
  DataFolder() {
    std::filesystem::create_directories(dir);
    App::SetDataDir(dir);
    Settings::UseMemory();
  }
  ~DataFolder() { std::filesystem::remove_all(dir); }
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void Register(World& world) {
  world.RegisterScene(shell::kMenuScene, shell::kMenuPosition, scenes::menu::BuildMenuScene);
  world.RegisterScene(shell::kPuzzleScene, shell::kPuzzlePosition, scenes::puzzle_scene::BuildPuzzleScene);
  world.RegisterScene(shell::kPicturesScene, shell::kPicturesPosition, scenes::puzzle_scene::BuildPicturesScene);
}

void Choose(World& world, int picture, int difficulty) {
  if (!GameObject::Find(shell::kMusicObject)) world.LoadSceneNow(shell::kPicturesScene);
  auto* carrier = GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>();
  carrier->ResimID = picture;
  carrier->OyunKolaylik = difficulty;
}

void BM_SetUpHardGameCold(benchmark::State& state) {
  DataFolder data;
  World world;
  auto renderer = Renderer::CreateHeadless(world);
  Register(world);
  for (auto _ : state) {
    state.PauseTiming();
    // Four other cuttings used since push this one's shapes out of what is kept.
    for (int layout = 0; layout < puzzle::BoardGeometry::kLayouts; ++layout) puzzle::LayoutShapes::Get(1, layout);
    Choose(world, 7, 3);
    state.ResumeTiming();
    world.LoadSceneNow(shell::kPuzzleScene);
    world.Frame();  // creation and first show: set-up, then the deal
  }
}
BENCHMARK(BM_SetUpHardGameCold)->Unit(benchmark::kMillisecond)->Iterations(8);

// A 48-piece game dealt and revealed, as a child first sees it.
struct HardBoard {
  DataFolder data;
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(world);

  explicit HardBoard(bool shortcuts) {
    Register(world);
    renderer->painter().SetShortcuts(shortcuts);
    Choose(world, 7, 3);
    world.LoadSceneNow(shell::kPuzzleScene);
    world.RunSeconds(3.5);  // every piece revealed
  }
};

// Argument 1: the renderer's shortcuts on, as the game runs; 0: every frame drawn whole, the
// plain way, beside it in the same run.
void BM_HardBoardIdleFrame(benchmark::State& state) {
  HardBoard game(state.range(0) != 0);
  for (auto _ : state) game.world.Frame();  // only the clock moves
  state.counters["batches"] = game.renderer->lastStats().batches;
}
BENCHMARK(BM_HardBoardIdleFrame)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_HardBoardFrameWhileCarrying(benchmark::State& state) {
  HardBoard game(state.range(0) != 0);
  World& world = game.world;
  // Press the bottom piece of the left tray and hold it.
  auto* board = GameObject::Find(puzzle::kGameManagerObject)->GetComponent<GameManager>();
  GameObject* piece = board->Sol->GetChild(0);
  const auto corners = RectTransform::Require(*piece).GetScreenCorners();
  const Vec2 at = (corners[0] + corners[2]) * 0.5f;
  InputFeed::MouseMove({at.x, Screen::FlipY(at.y)});
  world.Frame();
  InputFeed::MouseButton(0, true, {at.x, Screen::FlipY(at.y)});
  world.RunSeconds(0.3);
  float x = 400;
  for (auto _ : state) {
    x = x > 1500 ? 400 : x + 7;
    InputFeed::MouseMove({x, 500});
    world.Frame();
  }
  InputFeed::MouseButton(0, false, {x, 500});
  world.Frame();
}
BENCHMARK(BM_HardBoardFrameWhileCarrying)->ArgName("shortcuts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_HardGameMemoryOverTheMenu(benchmark::State& state) {
  DataFolder data;
  double menu = 0, game = 0;
  for (auto _ : state) {
    World world;
    auto renderer = Renderer::CreateHeadless(world);
    Register(world);
    world.LoadSceneNow(shell::kMenuScene);
    world.RunSeconds(1.0);
    menu = ResidentMegabytes();
    Choose(world, 7, 3);
    world.LoadSceneNow(shell::kPuzzleScene);
    world.RunSeconds(5.0);  // dealt, revealed, and played on for a while
    game = ResidentMegabytes();
  }
  state.counters["menu_MB"] = menu;
  state.counters["game_MB"] = game;
  state.counters["over_menu_MB"] = game - menu;
}
BENCHMARK(BM_HardGameMemoryOverTheMenu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
