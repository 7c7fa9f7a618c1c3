// The best-players board end to end: the real game against the real game server on loopback.
// A fresh game opens the board, registers and finds its own highlighted row; the points a
// finished puzzle leaves for the menu raise the level, and the board shows it when reopened.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <regex>
#include <string>

#include "app/app.h"
#include "platform/settings_store.h"
#include "puzzle/scoreboard_names.h"
#include "shell/menu_control.h"
#include "scenes/scoreboard_builders.h"
#include "support/app_run.h"
#include "support/scenario_output.h"
#include "support/temp_dir.h"

namespace {

namespace board = scenes::scoreboard;
using testsupport::Entry;

// pictureplay-server on a port of its own, stopped with SIGTERM when the object ends.
class GameServer {
 public:
  explicit GameServer(const std::filesystem::path& folder, const char* file = "scores.sqlite") {
    int pipes[2];
    if (::pipe(pipes) != 0) return;
    const std::string database = (folder / file).string();
    const std::string content = PICTUREPLAY_SERVER_CONTENT;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipes[1], 1);
      ::close(pipes[0]);
      ::execl(PICTUREPLAY_SERVER_BINARY, PICTUREPLAY_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database",
              database.c_str(), "--content", content.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipes[1]);
    out_ = pipes[0];
    // The first line names the address it listens on.
    std::string line;
    char c = 0;
    while (::read(out_, &c, 1) == 1 && c != '\n') line += c;
    std::smatch port;
    if (std::regex_search(line, port, std::regex("127\\.0\\.0\\.1:([0-9]+)"))) port_ = std::stoi(port[1]);
  }
  ~GameServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
};

// The shipped configuration, pointed at this server.
std::filesystem::path ConfigFor(const std::filesystem::path& folder, int port) {
  std::ifstream shipped(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "config" /
                        "pictureplay.conf");
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  const auto file = folder / "game.conf";
  std::ofstream out(file);
  for (std::string line; std::getline(shipped, line);) {
    if (line.starts_with("gameServerBase")) line = "gameServerBase = " + base;
    if (line.starts_with("connectivityProbe")) line = "connectivityProbe = " + base + "/probe.png";
    out << line << "\n";
  }
  return file;
}

struct Row {
  std::string rank, level, name;
};

// The rows under a holder in a tree dump, read from their labels in tree order: every row's
// rank comes first, then its name and its level.
std::vector<Row> RowsUnder(const nlohmann::json& tree, const std::string& holder) {
  const std::string row = holder + "/" + board::kRowTemplateName + "(Clone)/";
  std::vector<Row> rows;
  for (const auto& e : tree) {
    const std::string path = e["path"];
    const size_t at = path.find(row);
    if (!e["active"] || at == std::string::npos) continue;
    const std::string part = path.substr(at + row.size());
    if (part == std::string(board::kRowRankName) + "/" + board::kRowRankNumberName) rows.push_back({e["text"], "", ""});
    if (rows.empty()) continue;
    if (part == board::kRowNameName) rows.back().name = e["text"];
    if (part == std::string(board::kRowLevelName) + "/" + board::kLevelNumberName) rows.back().level = e["text"];
  }
  return rows;
}

nlohmann::json AtPath(const nlohmann::json& tree, const std::string& path) {
  for (const auto& e : tree)
    if (e["path"] == path) return e;
  return nullptr;
}

TEST(ScoreboardScenario, AFreshGameFindsItselfOnTheBoardAndItsLevelRises) {
  testsupport::TempDir folder("server");
  GameServer server(folder.path());
  ASSERT_GT(server.port(), 0);
  const auto config = ConfigFor(folder.path(), server.port());
  const std::string options = "--config '" + config.string() + "'";
  const auto run = testsupport::FreshDir("game");
  const auto file = [&](const char* name) { return (run / name).string(); };
  const std::string openBoard = "tap-object ScoreboardButton\nwait 1.5\n";

  // First run: consent, then the board.
  auto first = testsupport::RunApp("wait 0.6\ntap-object GateCancel\nframes 2\n" + openBoard +
                                       "screenshot " + file("board1.png") + "\ndump tree " + file("board1.json") +
                                       "\ndump settings " + file("settings1.json") + "\n",
                                   options + " --scene Menu", run);
  ASSERT_EQ(first.status, 0) << first.err;
  const auto settings = nlohmann::json::parse(testsupport::ReadAll(file("settings1.json")));
  EXPECT_EQ(settings[scoreboard::kPlayerVarmiKey]["value"], 1);
  EXPECT_EQ(settings[scoreboard::kPlayerNameKey]["value"], "Player0001");
  auto tree = nlohmann::json::parse(testsupport::ReadAll(file("board1.json")));
  EXPECT_EQ(Entry(tree, board::kBoardName)["active"], true);
  auto list = RowsUnder(tree, board::kBoardListName);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].rank, "1");
  EXPECT_EQ(list[0].name, "Player0001");
  EXPECT_EQ(list[0].level, "1");
  EXPECT_EQ(RowsUnder(tree, board::kOwnRowName).size(), 1u);

  // Between the runs the game is left with the points of finished puzzles, as the puzzle
  // leaves them for the menu; the second run's menu raises the level to 4 and sends it.
  engine::Settings::Open(run / "data" / app::kSettingsFile);
  engine::Settings::SetFloat(MenuControl::kVerilecekPuanKey, 18.0f);
  engine::Settings::Close();
  auto second = testsupport::RunApp("wait 0.5\n" + openBoard + "screenshot " + file("board2.png") + "\ndump tree " +
                                        file("board2.json") + "\n",
                                    options + " --scene Menu", run);
  ASSERT_EQ(second.status, 0) << second.err;
  tree = nlohmann::json::parse(testsupport::ReadAll(file("board2.json")));
  EXPECT_EQ(AtPath(tree, std::string(board::kLevelCanvasName) + "/" + board::kLevelStarName + "/" + board::kLevelNumberName)["text"], "4");
  list = RowsUnder(tree, board::kBoardListName);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Player0001");
  EXPECT_EQ(list[0].level, "4");
  EXPECT_EQ(RowsUnder(tree, board::kOwnRowName).size(), 1u);
}

// After the server lost its data, the old installation kept a name the server no longer knew
// and the next new device was given the same number.
TEST(ScoreboardScenario, AServerStartedAfreshGetsTheOldInstallationRegisteredAgain) {
  testsupport::TempDir folder("server");
  const auto run = testsupport::FreshDir("game");
  const auto file = [&](const char* name) { return (run / name).string(); };
  const std::string openBoard = "tap-object ScoreboardButton\nwait 1.5\n";
  {
    GameServer server(folder.path(), "before.sqlite");
    ASSERT_GT(server.port(), 0);
    const std::string options = "--config '" + ConfigFor(folder.path(), server.port()).string() + "'";
    auto first = testsupport::RunApp("wait 0.6\ntap-object GateCancel\nframes 2\n" + openBoard, options + " --scene Menu", run);
    ASSERT_EQ(first.status, 0) << first.err;
  }
  engine::Settings::Open(run / "data" / app::kSettingsFile);
  ASSERT_EQ(engine::Settings::GetString(scoreboard::kPlayerNameKey), "Player0001");
  engine::Settings::SetFloat(MenuControl::kVerilecekPuanKey, 18.0f);
  engine::Settings::Close();

  // A new database, where another device took number 1 and a second number is reserved.
  GameServer server(folder.path(), "after.sqlite");
  ASSERT_GT(server.port(), 0);
  const std::string options = "--config '" + ConfigFor(folder.path(), server.port()).string() + "'";
  httplib::Client other("127.0.0.1", server.port());
  ASSERT_EQ(other.Post("/Sorgular/ToplamPlayerSayi.php", "", "application/x-www-form-urlencoded")->body, "0;");
  ASSERT_EQ(other.Post("/Sorgular/NewPlayer.php", "ID=1&KarakterAdi=Player0001&UygulamaAdi=Other",
                       "application/x-www-form-urlencoded")->status, 200);
  // The menu hands over the points at once; their submission, refused for the other device's secret,
  // tells the game its number is gone before the board opens.
  // The first opening registers and reports the level; the second shows what the server has.
  auto second = testsupport::RunApp("wait 1.5\n" + openBoard + "tap-object " + board::kBoardCloseName + "\nframes 2\n" +
                                        openBoard + "screenshot " +
                                        file("again.png") + "\ndump tree " + file("again.json") + "\ndump settings " +
                                        file("again_settings.json") + "\n",
                                    options + " --scene Menu", run);
  ASSERT_EQ(second.status, 0) << second.err;
  const auto settings = nlohmann::json::parse(testsupport::ReadAll(file("again_settings.json")));
  EXPECT_EQ(settings[scoreboard::kPlayerNameKey]["value"], "Player0002");
  EXPECT_EQ(settings[scoreboard::kBekleyenSkorlarKey]["value"], "");
  const auto tree = nlohmann::json::parse(testsupport::ReadAll(file("again.json")));
  const auto list = RowsUnder(tree, board::kBoardListName);
  ASSERT_EQ(list.size(), 2u);
  // The level the game reached went with it; the other device keeps its own row.
  EXPECT_EQ(list[0].name, "Player0002");
  EXPECT_EQ(list[0].level, "4");
  EXPECT_EQ(list[1].name, "Player0001");
  EXPECT_EQ(list[1].level, "1");
}

}  // namespace
