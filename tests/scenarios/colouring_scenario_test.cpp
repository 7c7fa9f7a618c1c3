// A whole colouring of the first picture through the real binary, tapped as a child taps: the
// picture from the album, a paint-can fill that is undone and redone, a stroke with every pen,
// the eraser across one of them, a stamp, and the save on leaving. The frame shows each step;
// the tree dump and the stored settings show the history.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

using testsupport::Entry;
using testsupport::Frame;
using testsupport::Pixel;

constexpr engine::Rgba32 kWhite{255, 255, 255, 255};
constexpr engine::Rgba32 kFirstColour{255, 59, 48, 255};  // the paint can's first colour

// The cat's white belly: picture pixel (512, 700) from the top left, on a picture of 860 px
// whose top-left corner is at (530, 130) of the frame. The paint can, as cursor, covers the
// tapped point, so the colour is read lower right of it, in the same region.
constexpr int kBellyX = 960, kBellyY = 718;
constexpr int kProbeX = 1025, kProbeY = 735;

struct PenStroke {
  const char* tool;
  const char* colour;
  int y;  // a level line from x 570 to 745, left of the cat
};

// From the ring's opening turns on, its seven shown slots hold the paint can to the animal
// stamps; the crayon sits beside the middle slot and turns the ring one slot down.
const std::vector<PenStroke> kPens = {
    {"SparkleTool", "Sparkle3", 200}, {"BrushTool", "Paint10", 280}, {"CrayonTool", "Crayon8", 360},
    {"GradientTool", "Rainbow1", 440}, {"ChalkTool", "Chalk11", 520}, {"FeltPenTool", "Felt9", 600},
};
constexpr int kLineLeft = 570, kLineRight = 745, kEraserX = 660;

// Whether the frame shows something other than white within a few pixels of the point.
bool Marked(const engine::Texture& frame, int x, int y) {
  for (int dy = -8; dy <= 8; dy += 2)
    for (int dx = -12; dx <= 12; dx += 2)
      if (Pixel(frame, x + dx, y + dy) != kWhite) return true;
  return false;
}

int CountChildren(const nlohmann::json& tree, const std::string& parentPath, const std::string& name) {
  int count = 0;
  for (const auto& e : tree)
    if (e["path"] == parentPath + "/" + name && e["active"] == true) ++count;
  return count;
}

TEST(ColouringScenario, APictureColouredFromTheAlbumToTheSave) {
  const auto dir = testsupport::FreshDir("shots");
  const auto shot = [&](const char* name) { return (dir / name).string(); };
  std::ostringstream s;
  s << "wait 0.3\ntap-object Shape-1\nwait 1.2\nexpect-scene Coloring\nwait 3.2\n";
  s << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\n";
  s << "tap " << kBellyX << " " << kBellyY << "\nwait 0.5\nscreenshot " << shot("filled.png") << "\n";
  s << "tap-object UndoButton\nwait 0.3\nscreenshot " << shot("undone.png") << "\n";
  s << "tap-object RedoButton\nwait 0.3\nscreenshot " << shot("redone.png") << "\n";
  // A turn of the ring takes half a second, so every tool tap waits a little longer.
  const auto stroke = [&](const PenStroke& pen) {
    s << "tap-object " << pen.tool << "\nwait 0.6\ntap-object " << pen.colour << "\nwait 0.2\n";
    s << "drag " << kLineLeft << " " << pen.y << " " << kLineRight << " " << pen.y << " 0.25\nwait 0.2\n";
  };
  stroke(kPens[0]);
  stroke(kPens[1]);
  // The eraser, white, goes down across the brush's line.
  s << "tap-object EraserTool\nwait 0.6\ndrag " << kEraserX << " 250 " << kEraserX << " 310 0.25\nwait 0.2\n";
  s << "tap-object AnimalStampTool\nwait 0.6\ntap-object Stamp-duck\nwait 0.2\ntap 1290 250\nwait 0.5\n";
  for (std::size_t i = 2; i < 5; ++i) stroke(kPens[i]);
  // Two more turns bring the felt pen up from below.
  s << "tap-object SparkleTool\nwait 0.6\ntap-object PaintingCanTool\nwait 0.6\n";
  stroke(kPens[5]);
  s << "screenshot " << shot("drawn.png") << "\ndump tree " << shot("tree.json") << "\n";
  s << "key Escape\nwait 0.5\ntap-object SaveYes\nwait 2.9\nexpect-scene Album\ndump settings " << shot("settings.json")
    << "\n";
  const auto r = testsupport::RunApp(s.str(), "--scene Album --seed 7", dir);
  ASSERT_EQ(r.status, 0) << r.err;

  // The fill, its undo and its redo, as the frame shows them.
  struct Shown {
    const char* file;
    engine::Rgba32 belly;
  } shown[] = {{"filled.png", kFirstColour}, {"undone.png", kWhite}, {"redone.png", kFirstColour}};
  for (const auto& [file, belly] : shown) {
    const auto frame = Frame(dir / file);
    ASSERT_TRUE(frame);
    EXPECT_EQ(Pixel(*frame, kProbeX, kProbeY), belly) << file;
    EXPECT_EQ(Pixel(*frame, kBellyX, 400), kWhite) << file << ": the head is another region";
  }

  const auto drawn = Frame(dir / "drawn.png");
  ASSERT_TRUE(drawn);
  EXPECT_EQ(Pixel(*drawn, kProbeX, kProbeY), kFirstColour);
  for (const auto& pen : kPens) EXPECT_TRUE(Marked(*drawn, (kLineLeft + kLineRight) / 2 - 40, pen.y)) << pen.tool;
  EXPECT_EQ(Pixel(*drawn, kEraserX, 280), kWhite) << "the eraser's line";
  EXPECT_NE(Pixel(*drawn, kEraserX - 50, 280), kWhite) << "the brush's line beside it";
  EXPECT_NE(Pixel(*drawn, 1290, 250), kWhite) << "the stamp";

  // Every stroke and the stamp are in the picture's drawings; the fill is applied, so only
  // undo is open.
  const auto tree = nlohmann::json::parse(testsupport::ReadAll(dir / "tree.json"));
  const std::string contents = "Draw/Area/Line Picture 1 Contents";
  EXPECT_EQ(CountChildren(tree, contents, "Line"), static_cast<int>(kPens.size()) + 1);
  EXPECT_EQ(CountChildren(tree, contents, "Stamp"), 1);
  EXPECT_EQ(Entry(tree, "UndoButton")["interactable"], true);
  EXPECT_EQ(Entry(tree, "RedoButton")["interactable"], false);

  // Leaving with a yes keeps the one flood fill of picture 0.
  const auto settings = nlohmann::json::parse(testsupport::ReadAll(dir / "settings.json"));
  const std::string key = "0 Shape -";
  EXPECT_EQ(settings[key + "HistorySize"]["value"], 1);
  EXPECT_EQ(settings[key + "HistoryPointer"]["value"], 0);
  EXPECT_EQ(settings[key + "Element0-oldColor"]["value"], "255,255,255,255");
  EXPECT_EQ(settings[key + "Element0-newColor"]["value"], "255,59,48,255");
  EXPECT_NEAR(settings[key + "Element0-positionX"]["value"].get<double>(), 512.0, 2.0);
  EXPECT_NEAR(settings[key + "Element0-positionY"]["value"].get<double>(), 1024.0 - 700.0, 2.0);
}

}  // namespace
