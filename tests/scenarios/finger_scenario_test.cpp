// Fingers on the colouring screen through the real binary, with the phone's pointer reading and
// with the desktop's: a stroke, a tap, and a stroke that a second finger turns into a pinch.
// Every stroke must end (no open stroke, the magnifier gone), the tap must leave a dot, and the
// pinch must not draw.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

using testsupport::Entry;
using testsupport::Frame;
using testsupport::Pixel;

constexpr const char* kContents = "Draw/Area/Line Picture 1 Contents/Line";
constexpr engine::Rgba32 kWhite{255, 255, 255, 255};

// After the tool ring's opening show (a little over three seconds), with the crayon chosen.
constexpr const char* kScript = R"(wait 3.5
touch-begin 1 800 500
touch-move 1 850 510
touch-move 1 900 520
touch-move 1 950 530
touch-end 1
wait 0.2
touch-begin 2 800 700
touch-end 2
wait 0.2
screenshot FRAME
dump tree TREE
touch-begin 3 1000 400
touch-move 3 1030 400
touch-move 3 1060 400
touch-move 3 1090 400
touch-begin 4 1000 700
touch-move 3 1150 380
touch-move 4 1000 760
touch-move 3 1200 360
touch-move 4 1000 800
touch-end 4
touch-move 3 1250 300
touch-end 3
wait 0.2
)";

class FingerScenario : public ::testing::TestWithParam<bool> {};

TEST_P(FingerScenario, AStrokeATapAndAPinch) {
  const auto dir = testsupport::FreshDir("fingers");
  std::ofstream(dir / "fingers.conf") << "mobile = " << (GetParam() ? "yes" : "no") << "\n";
  std::string script = kScript;
  script.replace(script.find("FRAME"), 5, (dir / "frame.png").string());
  script.replace(script.find("TREE"), 4, (dir / "before.json").string());
  script += "dump tree " + (dir / "tree.json").string() + "\n";
  const auto r = testsupport::RunApp(script, "--scene Coloring --config '" + (dir / "fingers.conf").string() + "'", dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto tree = nlohmann::json::parse(testsupport::ReadAll(dir / "tree.json"));
  std::vector<nlohmann::json> strokes;
  for (const auto& e : tree)
    if (e["path"] == kContents && e["active"] == true) strokes.push_back(e);
  ASSERT_EQ(strokes.size(), 3u) << "a stroke, a dot and the stroke before the pinch";
  for (const auto& stroke : strokes) {
    const auto components = stroke["components"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(components.begin(), components.end(), "Line"), 0) << "a stroke left open";
  }
  EXPECT_EQ(Entry(tree, "CursorZoomOutput")["active"], false) << "the magnifier stays up";
  EXPECT_EQ(Entry(tree, "UndoButton")["interactable"], true);

  // The dot is a finger's width (seen before the pinch zoomed the picture).
  const auto before = nlohmann::json::parse(testsupport::ReadAll(dir / "before.json"));
  nlohmann::json dot;
  for (const auto& e : before)
    if (e["path"] == kContents && e["active"] == true) dot = e["screen_rect"];
  ASSERT_FALSE(dot.is_null());
  EXPECT_LT(dot[2].get<double>(), 40.0);
  EXPECT_LT(dot[3].get<double>(), 40.0);
  // The fingers spread: the picture grew.
  for (const auto& e : tree) {
    if (e["path"] == "ShapesCanvas/Shapes/Line Picture 1") {
      EXPECT_GT(e["screen_rect"][2].get<double>(), 900.0);
    }
  }

  const auto frame = Frame(dir / "frame.png");
  ASSERT_TRUE(frame);
  // The ring starts on a colour of its own choosing; the stroke shows which.
  const engine::Rgba32 ink = Pixel(*frame, 875, 515);
  EXPECT_NE(ink, kWhite) << "the stroke";
  // The picture's outline may cross the dot; some of it shows the ink.
  bool dotShown = false;
  for (int dy = -8; dy <= 8; ++dy)
    for (int dx = -8; dx <= 8; ++dx) dotShown = dotShown || Pixel(*frame, 800 + dx, 700 + dy) == ink;
  EXPECT_TRUE(dotShown) << "the dot";

}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, FingerScenario, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Phone" : "Desktop"; });

}  // namespace
