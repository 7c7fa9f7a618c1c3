// A whole 12-piece puzzle through the real binary, from the menu: the mode, the picture and the
// difficulty tapped by name, every piece dragged from the bottom of its tray onto its hole as a
// finger would, the end panel, the progress file, the points, and the stars afterwards.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/app_run.h"
#include "support/puzzle_board.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kArgs = " --seed 5 --scene Menu";
constexpr engine::Rgba32 kHole{237, 242, 255, 255};  // the inside of a hole not yet filled

// From the menu to a dealt, revealed 12-piece board of the third picture.
constexpr const char* kToBoard =
    "wait 0.6\ntap-object GateCancel\nframes 2\ntap-object PuzzleMode\ntap-object PlayButton\nwait 1.2\n"
    "expect-scene Pictures\ntap-object Picture3\nwait 0.3\ntap-object Level1\nwait 1.2\nexpect-scene Puzzle\nwait 3\n";

using testsupport::Rect;
using testsupport::RectOf;
using testsupport::TrayOrder;

// Holes still showing among points spread over the board.
int HolesShowing(const engine::Texture& frame, const Rect& board) {
  int n = 0;
  for (int i = 1; i < 20; ++i)
    for (int j = 1; j < 12; ++j)
      n += testsupport::Pixel(frame, static_cast<int>(board.x + board.w * i / 20), static_cast<int>(board.y + board.h * j / 12)) == kHole ? 1 : 0;
  return n;
}

TEST(PuzzleScenario, ATwelvePieceGameFromTheMenuToTheStars) {
  const fs::path dir = testsupport::FreshDir("run");
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{dir};
  const auto file = [&](const char* name) { return (dir / name).string(); };

  // The deal is repeatable with the same seed: a first run shows where everything is.
  const auto first = testsupport::RunApp(std::string(kToBoard) + "dump tree " + file("dealt.json") + "\n", kArgs, dir);
  ASSERT_EQ(first.status, 0) << first.err;
  const auto dealt = nlohmann::json::parse(testsupport::ReadAll(dir / "dealt.json"));
  const auto left = TrayOrder(dealt, "Left Tray"), right = TrayOrder(dealt, "Right Tray");
  ASSERT_EQ(left.size(), 6u);
  ASSERT_EQ(right.size(), 6u);
  const Rect leftBottom = RectOf(testsupport::Entry(dealt, left.front()));
  const Rect rightBottom = RectOf(testsupport::Entry(dealt, right.front()));
  const Rect board = RectOf(testsupport::Entry(dealt, "Board Picture"));

  fs::remove_all(dir / "data");
  std::ostringstream s;
  s << kToBoard << "screenshot " << file("start.png") << "\n";
  int moved = 0;
  for (const auto* tray : {&left, &right}) {
    const Rect from = tray == &left ? leftBottom : rightBottom;
    for (const std::string& piece : *tray) {
      const Rect slot = RectOf(testsupport::Entry(dealt, "Slot " + piece.substr(piece.find(' ') + 1)));
      // Each seated piece leaves its tray, so the next one comes down to the bottom.
      if (moved % 2 == 0) {
        s << "drag " << from.cx() << " " << from.cy() << " " << slot.cx() << " " << slot.cy() << " 0.5\n";
      } else {
        s << "touch-begin 1 " << from.cx() << " " << from.cy() << "\nwait 0.3\n";
        for (int k = 1; k <= 5; ++k)
          s << "touch-move 1 " << from.cx() + (slot.cx() - from.cx()) * k / 5 << " " << from.cy() + (slot.cy() - from.cy()) * k / 5 << "\n";
        s << "touch-end 1\n";
      }
      s << "wait 0.2\n";
      if (++moved == 6) s << "screenshot " << file("half.png") << "\n";
    }
  }
  s << "wait 1\nscreenshot " << file("done.png") << "\ndump tree " << file("done.json") << "\n";
  s << "dump settings " << file("settings.json") << "\n";
  s << "tap-object HomeButton\nwait 1.5\nexpect-scene Pictures\nwait 0.6\ndump tree " << file("pictures.json") << "\n";
  const auto run = testsupport::RunApp(s.str(), kArgs, dir);
  ASSERT_EQ(run.status, 0) << run.err;

  // Every piece is in, the board is gone and the end panel is up.
  const auto done = nlohmann::json::parse(testsupport::ReadAll(dir / "done.json"));
  for (int n = 1; n <= 12; ++n) {
    EXPECT_FALSE(testsupport::Entry(done, "Cell " + std::to_string(n))["active"].get<bool>()) << n;
    EXPECT_FALSE(testsupport::Entry(done, "Piece " + std::to_string(n))["active"].get<bool>()) << n;
  }
  EXPECT_TRUE(testsupport::Entry(done, "End Panel")["active"].get<bool>());
  EXPECT_FALSE(testsupport::Entry(done, "Board 1")["active"].get<bool>());

  // The frames: every hole shows at the start, half of them half-way, none at the end.
  const auto start = testsupport::Frame(dir / "start.png");
  const auto half = testsupport::Frame(dir / "half.png");
  const auto end = testsupport::Frame(dir / "done.png");
  ASSERT_TRUE(start && half && end);
  const int all = HolesShowing(*start, board);
  EXPECT_GT(all, 150);
  EXPECT_GT(HolesShowing(*half, board), all / 4);
  EXPECT_LT(HolesShowing(*half, board), all * 3 / 4);
  EXPECT_EQ(HolesShowing(*end, board), 0);

  // The easy game of picture 3 is stored, with its three points for the level bar.
  const std::string progress = testsupport::ReadAll(dir / "data" / "Veri.json");
  EXPECT_NE(progress.find("{\"ID\":3,\"BittiA\":true,\"BittiB\":false,\"BittiC\":false}"), std::string::npos) << progress;
  const auto settings = nlohmann::json::parse(testsupport::ReadAll(dir / "settings.json"));
  EXPECT_EQ(settings["VerilecekPuan"]["value"].get<float>(), 3.0f);
  EXPECT_EQ(settings["KolayKaldigimNokta"]["value"].get<int>(), 1);

  // Back in the picture list, the third picture has its star.
  const auto pictures = nlohmann::json::parse(testsupport::ReadAll(dir / "pictures.json"));
  EXPECT_EQ(testsupport::Entry(pictures, "Star Total Text")["text"], "1/36");
  int stars = 0;
  for (const auto& e : pictures) {
    const std::string path = e["path"], name = e["name"];
    if (!name.starts_with("Star ")) continue;
    if (path.find("/Stars 3/") != std::string::npos) {
      stars += e["active"].get<bool>() ? 1 : 0;
    } else if (path.find("/Stars ") != std::string::npos) {
      EXPECT_FALSE(e["active"].get<bool>()) << path;
    }
  }
  EXPECT_EQ(stars, 1);
}

}  // namespace
