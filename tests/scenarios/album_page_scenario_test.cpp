// The album's pages sit in the middle of its frame: paged to with the arrow key, and on coming
// back from the last picture coloured and saved, when the saved photo is shown over the page's
// button a little larger than it. A page the pager left a few units short of its place showed
// the photo over the frame's left edge.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFrame = "Album Canvas/Highlight";
constexpr const char* kLastButton = "Album Canvas/Groups Slider/Groups/Group-12/Shape-12";
constexpr int kPages = 12;

const nlohmann::json* Find(const nlohmann::json& tree, const std::string& path) {
  for (const auto& e : tree)
    if (e["path"] == path) return &e;
  return nullptr;
}

float CentreX(const nlohmann::json& entry) {
  const auto& r = entry["screen_rect"];
  return r[0].get<float>() + r[2].get<float>() / 2;
}

TEST(AlbumPageScenario, TheLastPageAndItsSavedPhotoSitInTheMiddleOfTheFrame) {
  const fs::path dir = testsupport::FreshDir("album-page");
  const auto file = [&](const char* name) { return (dir / name).string(); };
  std::ostringstream s;
  s << "expect-scene Album\nwait 0.5\n";
  for (int i = 1; i < kPages; ++i) s << "key Right\nwait 1.5\n";
  s << "dump tree " << file("paged.json") << "\n";
  s << "tap-object Shape-12\nwait 1.2\nexpect-scene Coloring\nwait 2\n";
  s << "tap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\ntap 960 718\nwait 0.5\n";
  s << "tap-object BackButton\nwait 0.3\ntap-object SaveYes\nwait 2.8\nexpect-scene Album\nwait 3\n";
  s << "screenshot " << file("back.png") << "\ndump tree " << file("back.json") << "\n";
  const auto result = testsupport::RunApp(s.str(), "--seed 7 --scene Album", dir);
  ASSERT_EQ(result.status, 0) << result.out << result.err;

  struct Case {
    const char* tree;
    const char* object;  // under the last page's button; empty: the button itself
  };
  for (const Case& c : {Case{"paged.json", ""}, Case{"back.json", ""}, Case{"back.json", "/Image(Clone)"},
                        Case{"back.json", "/Line Picture 12(Clone)"}}) {
    SCOPED_TRACE(std::string(c.tree) + " " + c.object);
    const auto tree = nlohmann::json::parse(testsupport::ReadAll(dir / c.tree));
    const auto* frame = Find(tree, kFrame);
    const auto* shown = Find(tree, std::string(kLastButton) + c.object);
    ASSERT_TRUE(frame && shown);
    EXPECT_EQ((*shown)["active"], true);
    EXPECT_NEAR(CentreX(*shown), CentreX(*frame), 0.5f);
  }
  EXPECT_TRUE(testsupport::Frame(dir / "back.png"));
}

}  // namespace
