// A world with the menu's level bar and best-players board built from the real builders, a
// memory settings store, and a loopback game server whose answers each test scripts; the
// server records every form it is sent, decoded.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/http.h"
#include "platform/settings_store.h"
#include "puzzle/leve_olay.h"
#include "puzzle/scoreboard_names.h"
#include "puzzle/skor_board.h"
#include "scenes/menu_builders.h"
#include "scenes/scoreboard_builders.h"
#include "shell/shell_names.h"
#include "support/local_server.h"

namespace puzzletest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Lets tests play the level bar and the best-players board against a server on the same machine. A
// test scripts answers on ScriptedServer, enters a scene, opens the board and then looks at the
// visible rows and at the forms received. ScoreboardTest points the game's configuration at that
// server, and Settle runs frames until the chain of requests has ended. Scripts and records are
// shared between the test and the server's handlers, so each access to them takes the mutex.
struct Received {
  std::string path;
  Fields fields;
};

// The game server as the test scripts it: a fixed answer per path ("/probe" answers 200, or
// 404 once `probeFails`), every request kept in arrival order.
class ScriptedServer {
 public:
  ScriptedServer()
      : server_([this](httplib::Server& s) {
          s.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = probeFails_ ? 404 : 200;
          });
          for (const char* path : {scoreboard::kCountPath, scoreboard::kNewPlayerPath, scoreboard::kBestPath,
                                   scoreboard::kPositionPath, scoreboard::kRowPath, scoreboard::kScorePath}) {
            // The path is captured by value, because the handler runs long after the loop variable
            // is gone.
            s.Post(path, [this, path](const httplib::Request& req, httplib::Response& res) {
              std::lock_guard lock(mutex_);
              Fields fields;
              // The library keeps parameters in a multimap, so fields are recorded sorted by key
              // and not in the order sent; a test comparing whole lists must write them in that
              // order.
              for (const auto& [key, value] : req.params) fields.emplace_back(key, value);
              received_.push_back({path, fields});
              auto& statuses = statuses_[path];
              if (!statuses.empty()) {
                res.status = statuses.front();
                statuses.erase(statuses.begin());
              }
              // The body goes out whatever the status, so a scripted 500 still carries text. A
              // path without an answer gets an empty body.
              res.set_content(answers_[path], "text/plain");
            });
          }
        }) {}

  // The answer holds for all later requests to the path until it is replaced.
  void Answer(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    answers_[path] = body;
  }
  // The statuses of the next requests to the path, one each, before it answers 200 again.
  void Statuses(const std::string& path, std::vector<int> statuses) {
    std::lock_guard lock(mutex_);
    // Replaces statuses not yet used up instead of adding to them.
    statuses_[path] = std::move(statuses);
  }
  void ProbeFails(bool fails) {
    std::lock_guard lock(mutex_);
    probeFails_ = fails;
  }
  // Returns copies, so the caller can read them without the lock while more requests arrive.
  std::vector<Received> Requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::vector<Received> found;
    for (const auto& r : received_)
      if (r.path == path) found.push_back(r);
    return found;
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> answers_;
  std::map<std::string, std::vector<int>> statuses_;
  std::vector<Received> received_;
  bool probeFails_ = false;
  // Declared last, so the mutex and the maps exist before a handler can run, and the server is
  // destroyed before them.
  test_support::LocalServer server_;
};

class ScoreboardTest : public ::testing::Test {
 protected:
  ScoreboardTest() {
    engine::Settings::UseMemory();
    engine::App::ResetForTests();
    // Saved before the addresses are changed, so the destructor can put the same configuration
    // back for the next test.
    saved_ = engine::CurrentConfig();
    engine::Config config = saved_;
    config.gameServerBase = server.Url("");
    config.connectivityProbe = server.Url("/probe");
    engine::SetCurrentConfig(config);
    world.RegisterScene("Menu", 1, [this] {
      MenuControl& menu = scenes::menu::BuildScripts();
      scenes::scoreboard::BuildLevelBar();
      auto canvas = scenes::menu::BuildUiCanvas("Board Canvas");
      menu.MenuButtonObje = engine::GameObject::Create("Menu Buttons", canvas);
      // Every entry into Menu builds a new board and replaces this reference. Other builds none,
      // so Board() and Open() belong to Menu.
      board = scenes::scoreboard::BuildBoard(canvas, menu);
    });
    world.RegisterScene("Other", 2, [] {
      scenes::menu::BuildScripts();
      scenes::scoreboard::BuildLevelBar();
    });
  }
  ~ScoreboardTest() override {
    // Requests still under way must finish while the scripted addresses are in force and the
    // server is alive.
    Settle();
    engine::SetCurrentConfig(saved_);
  }

  void Enter(const char* scene = "Menu") {
    world.LoadSceneNow(scene);
    world.Frame();
  }

  // Until every request is answered and its sequence has moved on.
  void Settle() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // An answer handled in one frame may start the next request, so a single idle frame proves
    // nothing; three in a row are needed, and a pending request starts the count again. After 20
    // seconds it returns without failing, which leaves the test's own checks to show the trouble.
    for (int quiet = 0; quiet < 3 && std::chrono::steady_clock::now() < limit;) {
      world.Frame();
      quiet = engine::Http::pendingCount() > 0 ? 0 : quiet + 1;
      if (quiet == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Looked up on each call, so it still finds the bar after a change of scene.
  LeveOlay& Bar() {
    return *engine::GameObject::FindWithTag(shell::kLevelCanvasTag)->GetComponent<LeveOlay>();
  }
  SkorBoard& Board() { return *board->GetComponent<SkorBoard>(); }

  // Opens the board as the connectivity check does, and waits for it to finish.
  void Open() {
    // To open the board a second time in the same scene, switch it off first.
    board->SetActive(true);
    Settle();
  }

  struct Row {
    std::string rank, level, name;
    bool own;
  };
  std::vector<Row> Rows(const engine::Ref<engine::GameObject>& holder) {
    std::vector<Row> rows;
    for (const auto& child : holder->children()) {
      // Rows already destroyed can still be among the children, and hidden ones are not part of
      // what the player sees.
      if (child->IsDestroyed() || !child->activeSelf()) continue;
      auto* info = child->GetComponent<PlayerSkorBilgi>();
      const engine::RgbaF colour = child->GetComponent<engine::Image>()->color;
      const engine::RgbaF mine = Board().KendiRengim;
      // A row counts as the player's own by its colour alone: red, green and blue must equal
      // KendiRengim exactly, while alpha is ignored.
      const bool own = colour.r == mine.r && colour.g == mine.g && colour.b == mine.b;
      rows.push_back({info->RankText->text, info->LevelText->text, info->NameText->text, own});
    }
    return rows;
  }
  std::vector<Row> ListRows() { return Rows(Board().OyuncuListeKonum); }
  std::vector<Row> OwnRows() { return Rows(Board().PlayerDetayliGornum); }

  // Declared before the world, so it is destroyed after it and outlives whatever the scenes still
  // hold.
  ScriptedServer server;
  engine::World world;
  engine::Ref<engine::GameObject> board;

 private:
  engine::Config saved_;
};

inline std::string FieldOf(const Received& r, const std::string& key) {
  for (const auto& [k, v] : r.fields)
    if (k == key) return v;
  // A marker instead of an empty string, so a field that was never sent can be told from one sent
  // empty.
  return "<absent>";
}

}  // namespace puzzletest
