// Everything a child puts on a picture comes back after a restart, through the real binary: the
// fish coloured with a part fill, a paint-can fill, every pen, the eraser across one line and a
// stamp, saved with a yes; then, in new runs, opened from the album and reached with Next from
// the first picture. The picture on screen matches the frame before the save pixel for pixel,
// and a save after Next stores what was stored.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "platform/rendering.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Frame;
using testsupport::Pixel;

// The fish, picture 3, on screen: its picture area, from the top left of the frame.
constexpr int kLeft = 530, kTop = 130, kRight = 1390, kBottom = 990;
// A reopened picture draws the brush's drips where they end; by the frame before the save the
// drips of this run have ended, so no pixel may differ.
constexpr int kBrushY = 280;

struct PenStroke {
  const char* tool;
  const char* colour;
  int y;
};
// As the colouring scenario draws them: the ring's turns bring each tool up in this order.
const PenStroke kPens[] = {
    {"SparkleTool", "Sparkle3", 200}, {"BrushTool", "Paint10", kBrushY}, {"CrayonTool", "Crayon8", 360},
    {"GradientTool", "Rainbow1", 440}, {"ChalkTool", "Chalk11", 520}, {"FeltPenTool", "Felt9", 600},
};

// The fish from the album: the first page is the cat, so the third pointer.
constexpr const char* kOpenFishFromAlbum =
    "frames 2\ntap-object Pointer-03\nwait 1.5\ntap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\n";
// The cat from the album, then Next twice.
constexpr const char* kOpenFishWithNext =
    "frames 2\ntap 960 520\nwait 1.5\nexpect-scene Coloring\nwait 2\n"
    "tap-object NextButton\nwait 0.5\ntap-object NextButton\nwait 2\n";
// The cursor off the picture, and the frame.
std::string Shot(const fs::path& file) { return "move 1850 1050\nwait 0.5\nscreenshot " + file.string() + "\n"; }

std::string ColourTheFish() {
  std::ostringstream s;
  s << kOpenFishFromAlbum;
  // The fish's body is a part; the sea round it a flood fill.
  s << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\ntap 960 500\nwait 0.5\n";
  s << "tap-object Can3\nwait 0.3\ntap 593 857\nwait 0.5\n";
  const auto stroke = [&](const PenStroke& pen) {
    s << "tap-object " << pen.tool << "\nwait 0.6\ntap-object " << pen.colour << "\nwait 0.2\n";
    s << "drag 570 " << pen.y << " 745 " << pen.y << " 0.25\nwait 0.2\n";
  };
  stroke(kPens[0]);
  stroke(kPens[1]);
  s << "tap-object EraserTool\nwait 0.6\ndrag 660 250 660 310 0.25\nwait 0.2\n";
  s << "tap-object AnimalStampTool\nwait 0.6\ntap-object Stamp-duck\nwait 0.2\ntap 1290 250\nwait 0.5\n";
  for (int i = 2; i < 5; ++i) stroke(kPens[i]);
  s << "tap-object SparkleTool\nwait 0.6\ntap-object PaintingCanTool\nwait 0.6\n";
  stroke(kPens[5]);
  return s.str();
}

nlohmann::json FishKeys(const fs::path& settingsDump) {
  const auto all = nlohmann::json::parse(testsupport::ReadAll(settingsDump));
  nlohmann::json keys = nlohmann::json::object();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.key().starts_with("2 Shape ")) keys[it.key()] = it.value();
  return keys;
}

int DifferingPixels(const engine::Texture& a, const engine::Texture& b) {
  int differ = 0;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x) differ += Pixel(a, x, y) != Pixel(b, x, y);
  return differ;
}

TEST(KeptColouringScenario, EveryToolComesBackFromTheAlbumAndThroughNext) {
  const fs::path dir = testsupport::FreshDir("kept");
  const auto first = testsupport::RunApp(ColourTheFish() + Shot(dir / "before.png") +
                                             "key Escape\nwait 0.5\ntap-object SaveYes\nwait 3\nexpect-scene Album\n"
                                             "dump settings " + (dir / "saved.json").string() + "\n",
                                         "--scene Album --seed 7", dir);
  ASSERT_EQ(first.status, 0) << first.err;
  const nlohmann::json saved = FishKeys(dir / "saved.json");
  ASSERT_GT(saved.value("2 Shape -Marks", nlohmann::json::object()).value("value", 0), 8) << saved;

  const auto album = testsupport::RunApp(std::string(kOpenFishFromAlbum) + Shot(dir / "album.png"),
                                         "--scene Album --seed 8", dir);
  ASSERT_EQ(album.status, 0) << album.err;
  const auto next = testsupport::RunApp(std::string(kOpenFishWithNext) + Shot(dir / "next.png") +
                                            "key Escape\nwait 0.5\ntap-object SaveYes\nwait 3\nexpect-scene Album\n"
                                            "dump settings " + (dir / "again.json").string() + "\n",
                                        "--scene Album --seed 9", dir);
  ASSERT_EQ(next.status, 0) << next.err;

  const auto before = Frame(dir / "before.png");
  ASSERT_TRUE(before);
  for (const char* reopened : {"album.png", "next.png"}) {
    SCOPED_TRACE(reopened);
    const auto after = Frame(dir / reopened);
    ASSERT_TRUE(after);
    EXPECT_EQ(DifferingPixels(*before, *after), 0);
  }
  EXPECT_EQ(FishKeys(dir / "again.json"), saved) << "a save after Next stores what was stored";
}

}  // namespace
