// A colouring left without an answer to the save question, through the real binary: the game
// is closed (its window, the quit event), stopped by SIGTERM or SIGINT, or sent to the
// background and then killed without a word. The next start opens the album on that picture,
// the picture shows what was on screen, and a no afterwards leaves the earlier save as it was.
// Write faults during the draft never touch the save.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/settings_store.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Frame;
using testsupport::Pixel;

constexpr engine::Rgba32 kRed{255, 59, 48, 255};      // the paint can's first colour
constexpr engine::Rgba32 kYellow{255, 214, 10, 255};  // its third
// The sea round the fish, picture 3, on the colouring screen: a flood fill (the fish's own
// parts are part fills, which are not kept).
constexpr int kSeaX = 593, kSeaY = 857;
constexpr const char* kFishButton = "Album Canvas/Groups Slider/Groups/Group-03/Shape-3";
constexpr float kPageX = 580.0f;  // where the album's page on screen starts
// The sea on the fish's album card, low on the left.
constexpr int kCardSeaX = 620, kCardSeaY = 860;
constexpr double kLongest = 120.0;  // seconds a run may take before it counts as hung

std::string Tap(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// From the album: the sea round the fish red, saved with a yes; the fish again, the sea yellow,
// and then `ending` with the question unanswered.
std::string ColourSaveAndColourMore(const std::string& ending) {
  std::ostringstream s;
  s << "frames 2\ntap-object Pointer-03\nwait 1.5\ntap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\n";
  s << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\n" << Tap(kSeaX, kSeaY) << "wait 0.5\n";
  s << "key Escape\nwait 0.5\ntap-object SaveYes\nwait 3\nexpect-scene Album\n";
  s << "tap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\n";
  s << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can3\nwait 0.3\n" << Tap(kSeaX, kSeaY) << "wait 0.5\n";
  s << ending;
  return s.str();
}

nlohmann::json Stored(const fs::path& data, const std::string& prefix) {
  const bool opened = engine::Settings::Open(data / "settings.db");
  const nlohmann::json all = nlohmann::json::parse(engine::Settings::DumpJson());
  engine::Settings::UseMemory();
  nlohmann::json keys = nlohmann::json::object();
  if (!opened) return "the store did not open";
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.key().starts_with(prefix)) keys[it.key()] = it.value();
  return keys;
}

struct Ending {
  const char* name;
  const char* script;  // after the second fill
  int signal;          // sent once the game has written the marker; 0 for none
  int status;          // the game's exit status; -1 for killed
};
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

// What the scripts write once the sea is yellow, so a signal finds the game mid-colouring.
constexpr const char* kMarker = "coloured.log";

class ClosedMidColouring : public ::testing::TestWithParam<Ending> {
 protected:
  fs::path dir_ = testsupport::FreshDir("draft");
};

TEST_P(ClosedMidColouring, ComesBackOnTheNextStartAndANoKeepsTheSave) {
  const Ending& ending = GetParam();
  std::string script = ending.script;
  for (std::size_t at = 0; (at = script.find("{dir}", at)) != std::string::npos; at += dir_.string().size())
    script.replace(at, 5, dir_.string());
  {
    testsupport::RunningApp game(ColourSaveAndColourMore(script), "--seed 5 --scene Album", dir_);
    if (ending.signal != 0) {
      ASSERT_TRUE(game.WaitFor(dir_ / kMarker, kLongest)) << testsupport::ReadAll(dir_ / "stderr.txt");
      game.Signal(ending.signal);
    }
    const testsupport::AppResult closed = game.Wait(kLongest);
    EXPECT_EQ(closed.status, ending.status) << closed.err;
  }
  EXPECT_FALSE(fs::exists(dir_ / "after-close.png")) << "the run ends where the game was closed";
  const nlohmann::json saved = Stored(dir_ / "data", "2 Shape ");
  ASSERT_EQ(saved["2 Shape -HistorySize"]["value"], 1) << saved;
  EXPECT_EQ(Stored(dir_ / "data", "Draft 2 Shape ")["Draft 2 Shape -HistorySize"]["value"], 2);

  // The next start: the album after the start-up screen, on the fish, and the fish as it was left.
  const auto file = [&](const char* name) { return (dir_ / name).string(); };
  std::ostringstream s;
  s << "wait 5.2\nexpect-scene Album\nwait 1.5\ndump tree " << file("album.json") << "\nscreenshot " << file("card.png") << "\n";
  s << "tap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\nscreenshot " << file("draft.png") << "\n";
  s << "key Escape\nwait 0.5\ntap-object SaveNo\nwait 1.5\nexpect-scene Album\n";
  s << "tap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\nscreenshot " << file("saved.png") << "\n";
  const testsupport::AppResult next = testsupport::RunApp(s.str(), "--seed 6", dir_);
  ASSERT_EQ(next.status, 0) << next.err;

  const auto album = nlohmann::json::parse(testsupport::ReadAll(dir_ / "album.json"));
  bool onTheFish = false;
  for (const auto& e : album)
    if (e["path"] == kFishButton) onTheFish = std::abs(e["screen_rect"][0].get<float>() - kPageX) < 20.0f;
  EXPECT_TRUE(onTheFish) << "the album opens on the picture left unanswered";

  const auto card = Frame(dir_ / "card.png");
  ASSERT_TRUE(card);
  EXPECT_EQ(Pixel(*card, kCardSeaX, kCardSeaY), kYellow) << "the album card shows the draft";

  const auto draft = Frame(dir_ / "draft.png");
  ASSERT_TRUE(draft);
  EXPECT_EQ(Pixel(*draft, kSeaX, kSeaY), kYellow) << "the fill made after the save comes back";

  const auto kept = Frame(dir_ / "saved.png");
  ASSERT_TRUE(kept);
  EXPECT_EQ(Pixel(*kept, kSeaX, kSeaY), kRed) << "after the no, the save as it was";
  EXPECT_EQ(Stored(dir_ / "data", "2 Shape "), saved);
  EXPECT_EQ(Stored(dir_ / "data", "Draft 2 Shape ")["Draft 2 Shape -HistorySize"], nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ClosedMidColouring,
    ::testing::Values(Ending{"WindowClosed", "close\nscreenshot {dir}/after-close.png\n", 0, 0},
                      Ending{"Sigterm", "dump log {dir}/coloured.log\nwait 3600\n", SIGTERM, 0},
                      Ending{"Sigint", "dump log {dir}/coloured.log\nwait 3600\n", SIGINT, 0},
                      Ending{"BackgroundThenKilled", "background\ndump log {dir}/coloured.log\nwait 3600\n", SIGKILL, -1}),
    [](const auto& param) { return std::string(param.param.name); });

// The sea round the fish yellow, then Next to the next picture, which is coloured too, and the
// window closed there: on the next start the fish's album card shows its draft as well, not
// only the card of the picture the game closed on.
TEST(DraftCards, APictureLeftForTheNextShowsItsDraftOnItsCard) {
  const fs::path dir = testsupport::FreshDir("draft-cards");
  std::ostringstream first;
  first << "frames 2\ntap-object Pointer-03\nwait 1.5\ntap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\n";
  first << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can3\nwait 0.3\n" << Tap(kSeaX, kSeaY) << "wait 0.5\n";
  first << "tap-object NextButton\nwait 1\n" << Tap(kSeaX, kSeaY) << "wait 0.5\nclose\n";
  const testsupport::AppResult closed = testsupport::RunApp(first.str(), "--seed 5 --scene Album", dir);
  ASSERT_EQ(closed.status, 0) << closed.err;
  ASSERT_EQ(Stored(dir / "data", "Draft 2 Shape ")["Draft 2 Shape -HistorySize"]["value"], 1);

  const std::string card = (dir / "card.png").string();
  const testsupport::AppResult next = testsupport::RunApp(
      "wait 5.2\nexpect-scene Album\nwait 1.5\ntap-object Pointer-03\nwait 1.5\nscreenshot " + card + "\n", "--seed 6", dir);
  ASSERT_EQ(next.status, 0) << next.err;
  const auto frame = Frame(card);
  ASSERT_TRUE(frame);
  EXPECT_EQ(Pixel(*frame, kCardSeaX, kCardSeaY), kYellow) << "the fish's card shows its draft";
}

// The cat, picture 1: four fills saved, then two more and the window closed while a write fault
// stops the game or fills the disk. The save is never touched; the draft is whole or absent.
constexpr const char* kFirstVisit =
    "frames 2\ntap-object PaintingCanTool\ntap-object Can1\n"
    "tap 960 732\ntap 960 330\ntap 1187 890\ntap 659 396\nframes 2\ncall Canvas SaveHistory\n";
constexpr const char* kSecondVisit =
    "frames 2\ntap-object PaintingCanTool\ntap-object Can3\ntap 818 712\ntap 857 316\nframes 2\nclose\n";
constexpr int kKilledByShell = 128 + 9;

TEST(DraftWriteFaults, NeverHarmTheSaveAndLeaveTheDraftWholeOrAbsent) {
  const fs::path root = testsupport::FreshDir("faults");
  const fs::path first = root / "first";
  fs::create_directories(first);
  ASSERT_EQ(testsupport::RunApp(kFirstVisit, "--scene Coloring", first).status, 0);
  const nlohmann::json saved = Stored(first / "data", "0 Shape ");
  ASSERT_EQ(saved["0 Shape -HistorySize"]["value"], 4);
  auto copy = [&](const std::string& name) {
    const fs::path dir = root / name;
    fs::create_directories(dir);
    fs::copy(first / "data", dir / "data", fs::copy_options::recursive);
    return dir;
  };
  const fs::path whole = copy("whole");
  ASSERT_EQ(testsupport::RunApp(kSecondVisit, "--scene Coloring", whole).status, 0);
  const nlohmann::json draft = Stored(whole / "data", "Draft 0 Shape ");
  ASSERT_EQ(draft["Draft 0 Shape -HistorySize"]["value"], 6);

  int killedBefore = 0, killedAfter = 0, full = 0;
  bool finished = false;
  for (int n = 1; !finished; ++n) {
    ASSERT_LT(n, 200) << "the second visit never got through";
    for (const std::string& fault : {"kill-at=" + std::to_string(n), "full-from=" + std::to_string(n)}) {
      SCOPED_TRACE(fault);
      const fs::path dir = copy(fault);
      const auto r = testsupport::RunApp(kSecondVisit, "--scene Coloring", dir, "PICTUREPLAY_WRITE_FAULT=" + fault);
      const bool killed = r.status == -1 || r.status == kKilledByShell;
      if (fault.starts_with("kill")) {
        finished = !killed;
      } else {
        EXPECT_EQ(r.status, 0) << r.err;
        ++full;
      }
      EXPECT_EQ(Stored(dir / "data", "0 Shape "), saved);
      const nlohmann::json left = Stored(dir / "data", "Draft 0 Shape ");
      if (left.empty()) {
        killedBefore += killed;
      } else {
        EXPECT_EQ(left, draft);
        killedAfter += killed;
      }
      fs::remove_all(dir);
    }
  }
  EXPECT_GT(killedBefore, 0) << "some kills come before the draft is in";
  EXPECT_GT(killedAfter + full, 0);
}

}  // namespace
