// The child's own colouring played as a puzzle, through the real binary: the third picture
// coloured with the paint can and saved, its small button in the picture list, a 12-piece game
// of it whose seated pieces show the child's colours where the colouring had them, and the same
// progress record, points and star as a game of the plain picture.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/piece_shapes.h"
#include "puzzle/piece_templates.h"
#include "support/app_run.h"
#include "support/puzzle_board.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Pixel;
using testsupport::Rect;
using testsupport::RectOf;

constexpr const char* kPictureObject = "Line Picture 3";
// Two paint-can fills: the fish's body red, the water round it yellow; then the pointer leaves
// the picture, so the frame shows the colouring without the cursor over it.
constexpr const char* kColourAndSave =
    "tap-object \"Next Group\"\nwait 0.6\ntap-object \"Next Group\"\nwait 0.6\ntap-object Shape-3\nwait 1.2\n"
    "expect-scene Coloring\nwait 2\ntap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\ntap 960 500\n"
    "wait 0.3\ntap-object Can3\nwait 0.3\ntap 1100 300\nwait 0.5\nmove 1700 1000\nwait 0.3\n";
constexpr int kBodyX = 960, kBodyY = 500, kWaterX = 1100, kWaterY = 300;
constexpr const char* kToOwnBoard =
    "wait 0.6\ntap-object GateCancel\nframes 2\ntap-object PuzzleMode\ntap-object PlayButton\nwait 1.2\n"
    "expect-scene Pictures\nwait 0.6\ntap-object MyPicture3\nwait 0.3\ntap-object Level1\nwait 1.2\n"
    "expect-scene Puzzle\nwait 3\n";
constexpr const char* kPuzzleArgs = "--seed 9 --scene Menu";

bool Near(engine::Rgba32 a, engine::Rgba32 b, int tolerance) {
  const auto close = [tolerance](int p, int q) { return p - q <= tolerance && q - p <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// No line or edge within `radius` pixels: a point where scaling cannot change the colour.
bool Flat(const engine::Texture& frame, int x, int y, int radius) {
  const engine::Rgba32 c = Pixel(frame, x, y);
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (!(Pixel(frame, x + dx, y + dy) == c)) return false;
  return true;
}

nlohmann::json Tree(const fs::path& file) { return nlohmann::json::parse(testsupport::ReadAll(file)); }

TEST(OwnPuzzleScenario, TheSavedColouringIsPlayedAsATwelvePiecePuzzle) {
  const fs::path dir = testsupport::FreshDir("run");
  const auto file = [&](const char* name) { return (dir / name).string(); };

  // Coloured and saved: the thumbnail, which is the board's size by itself, so no board-size
  // photo beside it.
  std::ostringstream colour;
  colour << kColourAndSave << "screenshot " << file("coloured.png") << "\ndump tree " << file("coloured.json") << "\n"
         << "tap-object BackButton\nwait 0.3\ntap-object SaveYes\nwait 3.5\nexpect-scene Album\n";
  const auto coloured = testsupport::RunApp(colour.str(), "--seed 7 --scene Album", dir);
  ASSERT_EQ(coloured.status, 0) << coloured.err;
  ASSERT_TRUE(fs::exists(dir / "cache" / "2 - Images.png"));
  ASSERT_FALSE(fs::exists(dir / "cache" / "2 - Images.puzzle.png"));
  // The puzzle starts from fresh progress each time, so every run below deals the same board.
  fs::remove_all(dir / "data");

  const auto dealtRun = testsupport::RunApp(std::string(kToOwnBoard) + "dump tree " + file("dealt.json") + "\n", kPuzzleArgs, dir);
  ASSERT_EQ(dealtRun.status, 0) << dealtRun.err;
  fs::remove_all(dir / "data");
  const auto dealt = Tree(dir / "dealt.json");
  const auto left = testsupport::TrayOrder(dealt, "Left Tray"), right = testsupport::TrayOrder(dealt, "Right Tray");
  ASSERT_EQ(left.size() + right.size(), 12u);
  const Rect board = RectOf(testsupport::Entry(dealt, "Board Picture"));

  std::ostringstream play;
  play << kToOwnBoard;
  std::string firstSeated;
  for (const auto* tray : {&left, &right}) {
    const Rect from = RectOf(testsupport::Entry(dealt, tray->front()));
    for (const std::string& piece : *tray) {
      const Rect slot = RectOf(testsupport::Entry(dealt, "Slot " + piece.substr(piece.find(' ') + 1)));
      // Each seated piece leaves its tray, so the next one comes down to the bottom.
      play << "drag " << from.cx() << " " << from.cy() << " " << slot.cx() << " " << slot.cy() << " 0.5\nwait 0.2\n";
      if (firstSeated.empty()) {
        firstSeated = piece;
        play << "screenshot " << file("seated.png") << "\ndump tree " << file("seated.json") << "\n";
      }
    }
  }
  play << "wait 1\ndump settings " << file("settings.json") << "\n"
       << "tap-object HomeButton\nwait 1.5\nexpect-scene Pictures\nwait 0.6\ndump tree " << file("pictures.json") << "\n";
  const auto run = testsupport::RunApp(play.str(), kPuzzleArgs, dir);
  ASSERT_EQ(run.status, 0) << run.err;

  // The first piece went in.
  const std::string number = firstSeated.substr(firstSeated.find(' ') + 1);
  const auto seatedTree = Tree(dir / "seated.json");
  ASSERT_FALSE(testsupport::Entry(seatedTree, "Cell " + number)["active"].get<bool>());

  // Where its body lies on the board, the board shows the colouring as the child saw it: the
  // same part of the picture, in the child's colours.
  const auto colouring = testsupport::Frame(dir / "coloured.png");
  const auto seated = testsupport::Frame(dir / "seated.png");
  ASSERT_TRUE(colouring && seated);
  const Rect picture = RectOf(testsupport::Entry(Tree(dir / "coloured.json"), kPictureObject));
  const Rect body = RectOf(testsupport::Entry(dealt, "Slot " + number));
  const engine::Rgba32 red = Pixel(*colouring, kBodyX, kBodyY), yellow = Pixel(*colouring, kWaterX, kWaterY);
  const engine::PixelRect area = puzzle::BoardArea({0, 0, 1, 1}, 1);  // shares of the picture, y up
  int compared = 0, childColours = 0;
  for (int i = 1; i < 8; ++i)
    for (int j = 1; j < 8; ++j) {
      const float sx = body.x + body.w * static_cast<float>(i) / 8, sy = body.y + body.h * static_cast<float>(j) / 8;
      const float u = area.x + (sx - board.x) / board.w * area.width;
      const float fromTop = 1.0f - (area.y + (1.0f - (sy - board.y) / board.h) * area.height);
      const int px = static_cast<int>(picture.x + u * picture.w), py = static_cast<int>(picture.y + fromTop * picture.h);
      if (!Flat(*colouring, px, py, 4)) continue;
      // A neighbour's tab reaches into the body, its hole still open: not this piece's picture.
      const engine::Rgba32 shown = Pixel(*seated, static_cast<int>(sx), static_cast<int>(sy));
      if (Near(shown, puzzle::kHoleFill, 24) || Near(shown, puzzle::kHoleEdge, 24)) continue;
      ++compared;
      const engine::Rgba32 expected = Pixel(*colouring, px, py);
      childColours += expected == red || expected == yellow ? 1 : 0;
      EXPECT_TRUE(Near(shown, expected, 24)) << sx << ", " << sy;
    }
  EXPECT_GE(compared, 20);
  EXPECT_GE(childColours, 10);

  // Finished, it counts as the plain picture's game does: the same record, points and star.
  const std::string progress = testsupport::ReadAll(dir / "data" / "Veri.json");
  EXPECT_NE(progress.find("{\"ID\":3,\"BittiA\":true,\"BittiB\":false,\"BittiC\":false}"), std::string::npos) << progress;
  const auto settings = Tree(dir / "settings.json");
  EXPECT_EQ(settings["VerilecekPuan"]["value"].get<float>(), 3.0f);
  const auto pictures = Tree(dir / "pictures.json");
  EXPECT_EQ(testsupport::Entry(pictures, "Star Total Text")["text"], "1/36");
  EXPECT_TRUE(testsupport::Entry(pictures, "MyPicture3")["active"].get<bool>());
  EXPECT_TRUE(testsupport::Entry(pictures, "MyPicture2").is_null());  // never coloured: no second button
}

}  // namespace
