// Keeping a busy colouring: a picture with 500 pen strokes of 50 points and 50 stamps, drawn by
// the board's own features, saved into a settings store on disk, and opened again. Reports the
// save as the colouring screen makes it (the marks written and flushed in one batch), the same
// save with its album thumbnail and board-size picture in one step (most of it the two PNGs), the
// opening of that picture up to its first frame, and how much the store holds for the picture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "colouring/data_manager.h"
#include "colouring/drawing_contents.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/line.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "pictures_out/picture_files.h"
#include "platform/app_services.h"
#include "platform/settings_store.h"
#include "scenes/scene_list.h"
#include "shell/shell_names.h"

using namespace engine;
using Norvale::Tintcraft::Logic::Area;
using Norvale::Tintcraft::Logic::GameManager;
using Norvale::Tintcraft::Logic::Tool;
using Norvale::Tintcraft::Logic::ToolContent;

namespace {

constexpr int kStrokes = 500;
constexpr int kStamps = 50;
constexpr int kPointsPerStroke = 50;
constexpr const char* kStampTool = "AnimalStampTool";

struct Game {
  World world;
  std::unique_ptr<Renderer> renderer;
  std::mt19937 rng{11};

  Game() {
    const auto dir = std::filesystem::temp_directory_path() / ("pp-bench-kept-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    App::SetDataDir(dir / "data");
    App::SetCacheDir(dir / "cache");
    Settings::Open(dir / "data" / "settings.db");
    renderer = Renderer::CreateHeadless(world);
    scenes::RegisterAll();
    world.LoadSceneNow(shell::kColoringScene);
    world.RunSeconds(2.0);
    Draw();
  }

  ~Game() {
    Settings::Close();
    std::error_code ignored;
    std::filesystem::remove_all(App::DataDir().parent_path(), ignored);
  }

  static GameManager& Board() {
    return *GameObject::Find(GameManager::kObjectName)->GetComponent<GameManager>();
  }
  static DataManager& Data() { return *GameObject::Find(shell::kCanvasObject)->GetComponent<DataManager>(); }

  // Wandering strokes with the pen the screen starts with, then stamps strewn over the picture.
  void Draw() {
    GameManager& board = Board();
    std::uniform_real_distribution<float> x(-3.5f, 3.5f), y(-3.5f, 3.5f), turn(-0.35f, 0.35f), angle(0, 6.283f);
    for (int s = 0; s < kStrokes; ++s) {
      board.LineFeatureOnClickBegan();
      Vec3 p{x(rng), y(rng), 0};
      float a = angle(rng);
      for (int i = 0; i < kPointsPerStroke; ++i) {
        if (auto* line = board.currentLine.get()) line->AddPoint(p);
        a += turn(rng);
        p = p + Vec3(std::cos(a), std::sin(a), 0) * 0.1f;
      }
      board.LineFeatureOnClickReleased();
    }
    for (Tool* tool : GameObject::FindObjectsOfType<Tool>()) {
      if (tool->gameObject().name() != kStampTool || tool->contents.empty()) continue;
      board.currentTool = tool;
      board.currentToolContent = tool->contents.front()->GetComponent<ToolContent>();
    }
    auto& contents = Area::Current()->gameObject();
    for (int s = 0; s < kStamps; ++s) {
      board.StampFeatureOnClickBegan();
      contents.children().back()->transform().SetPosition({x(rng), y(rng), 0});
    }
    world.RunFrames(2);
  }

  // What the store holds for the picture on screen: its keys and their texts.
  static double StoredBytes() {
    const std::string prefix = DataManager::ShapeKey(0);
    double bytes = 0;
    const int marks = Settings::GetInt(prefix + DataManager::kMarksKey);
    for (int k = 0; k < marks; ++k) {
      const std::string key = prefix + DataManager::kMarkKey + std::to_string(k);
      bytes += static_cast<double>(key.size() + Settings::GetString(key).size());
    }
    return bytes;
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_SaveColouring(benchmark::State& state) {
  Game& game = TheGame();
  for (auto _ : state) benchmark::DoNotOptimize(Game::Data().Save());
  state.counters["marks"] = Settings::GetInt(DataManager::ShapeKey(0) + DataManager::kMarksKey);
  state.counters["stored_KiB"] = Game::StoredBytes() / 1024.0;
  (void)game;
}

// The same with the album's pictures at the sizes the screen writes them.
void BM_SaveColouringWithPictures(benchmark::State& state) {
  TheGame();
  const Texture thumbnail(860, 860, "thumbnail");
  const Texture board(1200, 1200, "board");
  for (auto _ : state) {
    SettingsBatch batch;
    Game::Data().SaveBatch(batch);
    benchmark::DoNotOptimize(pictures_out::SaveColouring(0, batch, &thumbnail, &board));
  }
}

// Opening the picture in a new run: the stored colouring read and drawn again on the plain
// picture, up to the first frame that shows it.
void BM_ReopenToFirstFrame(benchmark::State& state) {
  Game& game = TheGame();
  auto& contents = *Area::Current();
  auto* history = contents.gameObject().GetComponent<Norvale::Tintcraft::Logic::History>();
  const auto* live = Norvale::Tintcraft::Logic::ShapesManager::instance->shapes[0].gamePrefab.get();
  double restoring = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // As a new run finds it: nothing drawn, and a frame of the plain picture already shown.
    GameManager::ResetPicture(contents, live);
    history->CleanPool();
    game.world.RunFrames(2);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    Game::Data().LoadHistory();
    restoring += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    game.world.Frame();
  }
  state.counters["drawings"] = static_cast<double>(contents.gameObject().childCount());
  // The part before the frame: reading the store and making the drawings again.
  state.counters["restore_ms"] = benchmark::Counter(restoring, benchmark::Counter::kAvgIterations);
}

}  // namespace

// In this order: the saves store what the reopening reads.
BENCHMARK(BM_SaveColouring)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveColouringWithPictures)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ReopenToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);


BENCHMARK_MAIN();
