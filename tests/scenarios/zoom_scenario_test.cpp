// Zoom and pan on the colouring screen through the real binary: the wheel zooms the picture and
// its strokes together, a stroke drawn while zoomed lands under the pointer, the magnifier shows
// the picture's lines, a right-button drag pans within the limits, and the held zoom-out button
// brings the whole picture back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/rendering.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

using testsupport::Entry;
using testsupport::Frame;
using testsupport::Pixel;

constexpr engine::Rgba32 kWhite{255, 255, 255, 255};
constexpr double kUnzoomedPicture = 860.0;  // the picture's side on screen at the start

nlohmann::json Picture(const nlohmann::json& tree) {
  for (const auto& e : tree)
    if (e["path"] == "ShapesCanvas/Shapes/Line Picture 1") return e;
  return nullptr;
}

bool Dark(engine::Rgba32 p) { return p.r < 60 && p.g < 60 && p.b < 60; }

TEST(ZoomScenario, ZoomedStrokesLandUnderThePointerAndTheViewPansAndComesBack) {
  const auto dir = testsupport::FreshDir("zoom");
  const auto file = [&](const char* name) { return (dir / name).string(); };
  std::string s = "wait 3.5\nmove 960 540\nwheel 1\nframes 1\nwheel 1\nframes 1\nwheel 1\nwait 1.0\n";
  s += "drag 820 420 1000 470 0.3\nwait 0.3\nscreenshot " + file("stroke.png") + "\ndump tree " + file("zoomed.json") + "\n";
  // Held still while drawing, so the magnifier has caught up with the cursor.
  s += "press 700 700\nmove 720 705\nwait 0.5\nscreenshot " + file("lens.png") + "\nrelease 720 705\nwait 0.2\n";
  s += "right-press 960 540\nmove 900 540\nmove 800 540\nmove 700 540\nright-release 700 540\nwait 1.0\n";
  s += "dump tree " + file("panned.json") + "\n";
  s += "press 1100 130\nwait 1.5\nrelease 1100 130\n";  // off the picture: nothing happens
  s += "tap-object ZoomOutButton\npress 385 970\nwait 1.5\nrelease 385 970\nwait 1.0\ndump tree " + file("back.json") + "\n";
  const auto r = testsupport::RunApp(s, "--scene Coloring --seed 3", dir);
  ASSERT_EQ(r.status, 0) << r.err;

  // Zoomed: the picture is bigger than the screen shows it unzoomed, and the stroke sits where
  // the pointer went.
  const auto zoomed = nlohmann::json::parse(testsupport::ReadAll(dir / "zoomed.json"));
  const auto picture = Picture(zoomed);
  ASSERT_FALSE(picture.is_null());
  EXPECT_GT(picture["screen_rect"][2].get<double>(), kUnzoomedPicture * 1.1);
  const auto frame = Frame(dir / "stroke.png");
  ASSERT_TRUE(frame);
  const engine::Rgba32 ink = Pixel(*frame, 910, 445);  // the middle of the drag
  EXPECT_NE(ink, kWhite);
  EXPECT_FALSE(Dark(ink)) << "the stroke, not a line of the picture";
  EXPECT_EQ(Pixel(*frame, 830, 423), ink) << "near the start of the drag";
  EXPECT_EQ(Pixel(*frame, 990, 467), ink) << "near its end";

  // The magnifier shows the picture's black lines as well as the strokes.
  const auto lens = Frame(dir / "lens.png");
  ASSERT_TRUE(lens);
  int dark = 0;
  for (int y = 200; y < 360; y += 4)
    for (int x = 230; x < 390; x += 4) dark += Dark(Pixel(*lens, x, y)) ? 1 : 0;
  EXPECT_GT(dark, 10) << "no lines of the picture in the magnifier";

  // The pan moved the picture, but the view stays inside what the screen shows unzoomed: the
  // edges of that area (the picture starts 530 px in) stay at or beyond the screen's.
  const auto panned = Picture(nlohmann::json::parse(testsupport::ReadAll(dir / "panned.json")));
  const double before = picture["screen_rect"][0].get<double>(), after = panned["screen_rect"][0].get<double>();
  EXPECT_LT(after, before - 20.0) << "the view followed the drag";
  const double scale = panned["screen_rect"][2].get<double>() / kUnzoomedPicture;
  EXPECT_LE(after - 530.0 * scale, 1.0) << "panned past the left edge";
  EXPECT_GE(after + (1920.0 - 530.0) * scale, 1919.0) << "panned past the right edge";

  // Held zoom-out: the whole picture again, where it started.
  const auto back = Picture(nlohmann::json::parse(testsupport::ReadAll(dir / "back.json")));
  EXPECT_NEAR(back["screen_rect"][2].get<double>(), kUnzoomedPicture, 2.0);
  EXPECT_NEAR(back["screen_rect"][0].get<double>(), 530.0, 2.0);
}

}  // namespace
