// The other apps end to end: the real game binary against the real game server. The banner in
// "Menu" shows the server's first app with its picture; "More games" and the banner open that
// app's page only once the parent gate is answered, and a child's taps on the gate open nothing;
// a later start without the server shows the banner from the cache.
//
// The game is driven line by line through its standard input, so the test can read the gate's
// numbers from a tree dump before it answers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_services.h"
#include "platform/image_io.h"
#include "promo/sistem_s.h"
#include "scenes/menu_builders.h"
#include "scenes/promo_builders.h"
#include "shell/parent_gate.h"
#include "support/app_run.h"
#include "support/game_server_process.h"
#include "support/local_server.h"
#include "support/scenario_output.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using shell::ParentGate;

// The game, headless, reading its script from a pipe.
class LiveGame {
 public:
  LiveGame(const fs::path& dir, const std::string& serverBase) : dir_(dir) {
    std::ofstream(dir / "game.conf") << "gameServerBase = " << serverBase << "\n";
    const std::string cmd = std::string(PICTUREPLAY_BINARY) + " --headless --scene Menu --config '" +
                            (dir / "game.conf").string() + "' --data-dir '" + (dir / "data").string() +
                            "' --cache-dir '" + (dir / "cache").string() + "' --pictures-dir '" +
                            (dir / "pictures").string() + "' --script - > '" + (dir / "out.txt").string() + "' 2> '" +
                            (dir / "err.txt").string() + "'";
    pipe_ = ::popen(cmd.c_str(), "w");
  }
  ~LiveGame() { Finish(); }

  void Send(const std::string& lines) {
    if (pipe_ == nullptr) return;
    std::fputs(lines.c_str(), pipe_);
    std::fflush(pipe_);
  }
  // Dumps the tree and waits until the file is there.
  nlohmann::json Tree() {
    const fs::path file = dir_ / ("tree-" + std::to_string(++dumps_) + ".json");
    fs::remove(file);
    Send("dump tree " + file.string() + "\n");
    return nlohmann::json::parse(WaitFor(file));
  }
  std::string Log() {
    const fs::path file = dir_ / ("log-" + std::to_string(++dumps_) + ".txt");
    fs::remove(file);
    Send("dump log " + file.string() + "\n");
    return WaitFor(file);
  }
  // Frames pass until the condition holds on a tree dump (at most ten seconds of game time).
  bool RunUntil(const std::function<bool(const nlohmann::json&)>& condition) {
    for (int i = 0; i < 40; ++i) {
      if (condition(Tree())) return true;
      Send("wait 0.25\n");
    }
    return false;
  }
  int Finish() {
    if (pipe_ == nullptr) return status_;
    const int raw = ::pclose(pipe_);
    pipe_ = nullptr;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status_;
  }
  std::string Errors() const { return testsupport::ReadAll(dir_ / "err.txt"); }

 private:
  // Tree and Log remove an earlier run's file first, so only this dump ends the wait.
  std::string WaitFor(const fs::path& file) {
    // The driver writes whole files (a temporary file, then a rename).
    for (int i = 0; i < 3000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return testsupport::ReadAll(file);
  }

  fs::path dir_;
  FILE* pipe_ = nullptr;
  int dumps_ = 0;
  int status_ = -1;
};

bool Active(const nlohmann::json& tree, const std::string& name) {
  const auto entry = testsupport::Entry(tree, name);
  return entry.is_object() && entry["active"] == true;
}

std::vector<int> GateNumbers(const nlohmann::json& tree) {
  std::vector<int> numbers;
  const std::string prefix = ParentGate::kNumberPrefix;
  for (const auto& e : tree) {
    const std::string name = e["name"];
    if (e["active"] == true && name.starts_with(prefix) && name.size() > prefix.size() &&
        std::isdigit(static_cast<unsigned char>(name[prefix.size()]))) {
      numbers.push_back(std::stoi(name.substr(prefix.size())));
    }
  }
  return numbers;
}

std::string TapNumber(int number) { return "tap-object " + std::string(ParentGate::kNumberPrefix) + std::to_string(number) + "\n"; }

// The grown-up's answer to the gate now open.
std::string Answer(const nlohmann::json& tree) {
  std::vector<int> numbers = GateNumbers(tree);
  std::sort(numbers.begin(), numbers.end());
  std::string taps;
  for (int n : numbers) taps += TapNumber(n);
  return taps;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

int Openings(const std::string& log) { return Count(log, engine::App::kOpeningLog); }

// The first app of the server's list, as its content folder has it.
nlohmann::json FirstApp() {
  return nlohmann::json::parse(testsupport::ReadAll(fs::path(PICTUREPLAY_SERVER_CONTENT) / "other_games.json"))[0];
}

// The banner's picture in a frame against the picture the server serves, at a few places.
void ExpectBannerShowsThePicture(const fs::path& frameFile, const nlohmann::json& tree, const std::string& pictureFile) {
  const auto frame = testsupport::Frame(frameFile);
  auto picture = engine::LoadImageFile(fs::path(PICTUREPLAY_SERVER_CONTENT) / pictureFile);
  ASSERT_TRUE(frame && picture);
  const auto rect = testsupport::Entry(tree, scenes::promo::kBannerPictureName)["screen_rect"];
  ASSERT_TRUE(rect.is_array());
  for (const auto& [u, v] : {std::pair{0.03f, 0.1f}, std::pair{0.18f, 0.5f}, std::pair{0.83f, 0.45f}}) {
    const auto shown = testsupport::Pixel(*frame, static_cast<int>(rect[0].get<float>() + u * rect[2].get<float>()),
                                          static_cast<int>(rect[1].get<float>() + v * rect[3].get<float>()));
    const auto& p = *picture.texture;
    const auto served = p.GetPixel(static_cast<int>(u * p.width()), p.height() - 1 - static_cast<int>(v * p.height()));
    EXPECT_NEAR(shown.r, served.r, 12) << u << "," << v;
    EXPECT_NEAR(shown.g, served.g, 12) << u << "," << v;
    EXPECT_NEAR(shown.b, served.b, 12) << u << "," << v;
  }
}

TEST(OtherAppsScenario, TheServersFirstAppOnTheBannerAndItsPageBehindTheGateThenFromTheCacheOffline) {
  testsupport::TempDir dir("run");
  const nlohmann::json first = FirstApp();
  const std::string page = first["UygulamaURL"];
  {
    test_support::GameServerProcess server;
    ASSERT_FALSE(server.base().empty());
    LiveGame game(dir, server.base());
    game.Send("wait 0.5\ntap-object GateCancel\n");
    // The banner shows once the list has come, and its picture copy once the picture has.
    ASSERT_TRUE(game.RunUntil([&](const nlohmann::json& tree) {
      return Active(tree, scenes::promo::kBannerName) && fs::exists(dir / "data" / "OtherGames.png");
    })) << game.Errors();
    game.Send("wait 0.6\nscreenshot " + (dir / "banner.png").string() + "\n");
    const auto menu = game.Tree();
    ExpectBannerShowsThePicture(dir / "banner.png", menu, "pictures/dot_garden.png");

    // A child: the banner, a wrong number, a finger on the backdrop, the back key.
    game.Send("tap-object " + std::string(scenes::promo::kBannerName) + "\nframes 2\n");
    auto gate = game.Tree();
    std::vector<int> shown = GateNumbers(gate);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(ParentGate::kNumberCount));
    const int largest = *std::max_element(shown.begin(), shown.end());
    game.Send(TapNumber(largest));
    game.Send("touch-begin 1 200 900\ntouch-end 1\nkey Escape\nframes 2\n");
    EXPECT_FALSE(Active(game.Tree(), ParentGate::kObjectName));
    game.Send("expect-scene Menu\n");
    EXPECT_EQ(Openings(game.Log()), 0) << "a child's taps open nothing";

    // A grown-up: "More games", the gate answered; then the banner, answered by finger.
    game.Send("tap-object " + std::string(scenes::menu::kMoreGamesName) + "\nframes 2\n");
    game.Send(Answer(game.Tree()));
    game.Send("wait 0.5\n");
    game.Send("tap-object " + std::string(scenes::promo::kBannerName) + "\nframes 2\n");
    game.Send(Answer(game.Tree()));
    const std::string log = game.Log();
    EXPECT_EQ(Openings(log), 2) << log;
    EXPECT_EQ(Count(log, std::string(engine::App::kOpeningLog) + page + "\n"), 2) << "both open the first app's page\n"
                                                                                  << log;
    EXPECT_EQ(game.Finish(), 0) << game.Errors();
  }

  // The next start finds no server: the banner comes from the cache, with its picture.
  LiveGame offline(dir, test_support::LoopbackUrl(test_support::UnusedPort(), ""));
  ASSERT_TRUE(offline.RunUntil([](const nlohmann::json& tree) { return Active(tree, scenes::promo::kBannerName); }))
      << offline.Errors();
  offline.Send("wait 0.6\nscreenshot " + (dir / "offline.png").string() + "\n");
  ExpectBannerShowsThePicture(dir / "offline.png", offline.Tree(), "pictures/dot_garden.png");
  EXPECT_EQ(offline.Finish(), 0) << offline.Errors();
}

}  // namespace
