// What a child sees on the colouring screen, through the real binary: the greeting balloon
// rises from below the screen, the chosen pen size looks as bright as the others, the bin's
// question looks like the save question and dims every control, a stroke held when the back key
// comes ends with its magnifier. A second run
// reaches every tool of the ring with the arrows and photographs the picture without leaving.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "platform/rendering.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

using testsupport::Entry;
using testsupport::Frame;
using testsupport::Pixel;

constexpr double kScreenHeight = 1080.0;
// The stretch of the top edge where the flying balloon's string used to hang.
constexpr int kStringLeft = 330, kStringRight = 370, kStringBottom = 10;

nlohmann::json Tree(const std::filesystem::path& file) { return nlohmann::json::parse(testsupport::ReadAll(file)); }

// The centre of an object as the tree dump has it drawn.
std::pair<int, int> Centre(const nlohmann::json& entry) {
  const auto& r = entry["screen_rect"];
  return {static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2.0),
          static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2.0)};
}

bool Dark(engine::Rgba32 p) { return p.r < 80 && p.g < 80 && p.b < 80; }
int Brightness(engine::Rgba32 p) { return p.r + p.g + p.b; }

TEST(ColouringScreenScenario, WhatTheChildSeesAndTouchesLooksAndActsAsItShould) {
  const auto dir = testsupport::FreshDir("colouring-screen");
  const auto file = [&](const std::string& name) { return (dir / name).string(); };
  std::string s;
  // The balloon comes two seconds in; its place is sampled every tenth of a second.
  s += "wait 1.8\n";
  for (int i = 0; i < 10; ++i) s += "wait 0.1\ndump tree " + file("rise" + std::to_string(i) + ".json") + "\n";
  s += "wait 0.5\nscreenshot " + file("open.png") + "\n";
  // A crayon colour opens the pen sizes.
  s += "tap-object Crayon1\nwait 0.5\nscreenshot " + file("sizes.png") + "\ndump tree " + file("sizes.json") + "\n";
  s += "tap-object TrashButton\nwait 0.6\nscreenshot " + file("trash.png") + "\ndump tree " + file("trash.json") + "\n";
  s += "tap-object No\nwait 0.5\n";
  // The back key while the crayon is on the picture.
  s += "press 900 600\nmove 950 620\nwait 0.3\nkey Escape\nwait 0.5\ndump tree " + file("question.json") + "\n";
  s += "release 950 620\nwait 0.2\n";
  const auto r = testsupport::RunApp(s, "--scene Coloring --seed 3", dir);
  ASSERT_EQ(r.status, 0) << r.err;

  // The balloon is out of sight below the screen when it sets off, not in the middle of it.
  bool seen = false;
  for (int i = 0; i < 10 && !seen; ++i) {
    const auto balloon = Entry(Tree(dir / ("rise" + std::to_string(i) + ".json")), "Balloon red");
    if (balloon.is_null() || !balloon["active"].get<bool>()) continue;
    seen = true;
    EXPECT_GT(balloon["screen_rect"][1].get<double>(), kScreenHeight - 60.0) << "sample " << i;
  }
  EXPECT_TRUE(seen) << "no balloon";
  // And no string hangs from the top edge while the tools settle.
  const auto open = Frame(dir / "open.png");
  ASSERT_TRUE(open);
  for (int y = 0; y < kStringBottom; ++y)
    for (int x = kStringLeft; x <= kStringRight; ++x) EXPECT_FALSE(Dark(Pixel(*open, x, y))) << x << "," << y;

  // The chosen pen size is as bright as the others, in the same colour, and marked.
  const auto sizesTree = Tree(dir / "sizes.json");
  const auto sizes = Frame(dir / "sizes.png");
  ASSERT_TRUE(sizes);
  const auto chosen = Entry(sizesTree, "Thickness 1"), other = Entry(sizesTree, "Thickness 0");
  ASSERT_FALSE(chosen.is_null() || other.is_null());
  const auto [cx, cy] = Centre(chosen);
  const auto [ox, oy] = Centre(other);
  EXPECT_EQ(Pixel(*sizes, cx, cy), Pixel(*sizes, ox, oy)) << "the chosen size is drawn faded";
  for (const auto& e : sizesTree) {
    if (e["name"] != "Selected") continue;
    EXPECT_EQ(e["active"].get<bool>(), e["path"].get<std::string>().ends_with("Thickness 1/Selected")) << e["path"];
  }

  // The bin's question: the card with its words, over everything, the corner model and the
  // back button dimmed with the rest.
  const auto trashTree = Tree(dir / "trash.json");
  const auto words = Entry(trashTree, "Trash Question Text");
  EXPECT_FALSE(words.is_null()) << "a bare card with two icons";
  if (!words.is_null()) {
    EXPECT_TRUE(words["active"].get<bool>());
    EXPECT_FALSE(words["text"].get<std::string>().empty());
  }
  const auto trash = Frame(dir / "trash.png");
  ASSERT_TRUE(trash);
  for (const char* name : {"BackButton", "Selected Photo"}) {
    const auto entry = Entry(trashTree, name);
    ASSERT_FALSE(entry.is_null()) << name;
    // Just inside the corner, clear of the model's lines and the button's rim.
    const auto& rect = entry["screen_rect"];
    const int x = static_cast<int>(rect[0].get<double>() + rect[2].get<double>() / 2.0);
    const int y = static_cast<int>(rect[1].get<double>() + 12.0);
    EXPECT_LT(Brightness(Pixel(*trash, x, y)), Brightness(Pixel(*sizes, x, y)) - 60) << name << " not dimmed";
  }

  // The save question came mid-stroke: the magnifier went with the stroke.
  const auto lens = Entry(Tree(dir / "question.json"), "CursorZoomOutput");
  ASSERT_FALSE(lens.is_null());
  EXPECT_FALSE(lens["active"].get<bool>()) << "the magnifier stays over the save question";

}

TEST(ColouringScreenScenario, EveryToolComesWithinReachAndTheCameraKeepsThePicture) {
  const auto dir = testsupport::FreshDir("colouring-reach");
  const auto file = [&](const std::string& name) { return (dir / name).string(); };
  std::string s = "wait 3.0\n";
  // The hand and the chalk wait past the top of the column as the screen opens.
  s += "tap-object ToolsUp\nwait 0.6\ntap-object ToolsUp\nwait 0.6\ndump tree " + file("up.json") + "\n";
  s += "tap-object CameraButton\nwait 2.5\nexpect-scene Coloring\ndump tree " + file("after.json") + "\n";
  const auto r = testsupport::RunApp(s, "--scene Coloring --seed 3", dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto up = Tree(dir / "up.json");
  const auto column = Entry(up, "Tools");
  ASSERT_FALSE(column.is_null());
  const double top = column["screen_rect"][1].get<double>();
  const double bottom = top + column["screen_rect"][3].get<double>();
  for (const char* name : {"HandTool", "ChalkTool"}) {
    const auto tool = Entry(up, name);
    ASSERT_FALSE(tool.is_null()) << name;
    const double y = tool["screen_rect"][1].get<double>();
    EXPECT_GE(y, top - 1.0) << name;
    EXPECT_LE(y + tool["screen_rect"][3].get<double>(), bottom + 1.0) << name << " out of sight";
  }

  // The photo went to the album thumbnail, and the screen came back with its controls.
  EXPECT_TRUE(std::filesystem::exists(dir / "cache" / "0 - Images.png"));
  const auto back = Entry(Tree(dir / "after.json"), "BackButton");
  ASSERT_FALSE(back.is_null());
  EXPECT_TRUE(back["active"].get<bool>());
}

}  // namespace
