// The back key at awkward moments: pressed while the curtain closes behind the play button it
// must neither quit the game nor stop the way to the next scene; pressed over the bin's question
// it answers that question no, and the save question does not open beneath it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/app_run.h"

namespace {

TEST(BackKeyScenario, PressedAsTheMenuClosesItNeitherQuitsNorTurnsBack) {
  for (int frames : {1, 20, 40}) {
    SCOPED_TRACE(frames);
    const auto dir = testsupport::FreshDir("back-key-" + std::to_string(frames));
    // The first start asks a grown-up about ads; the child closes that first.
    std::string s = "wait 0.5\ntap-object GateCancel\nwait 0.3\n";
    s += "tap-object ColouringMode\ntap-object PlayButton\nframes " + std::to_string(frames) + "\nkey Escape\n";
    // A game that quit at the key ends its script early with status 0: the dump tells.
    s += "wait 2\nexpect-scene Album\ndump tree " + (dir / "album.json").string() + "\n";
    const auto r = testsupport::RunApp(s, "--scene Menu --seed 3", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "album.json")) << "the game did not reach the album";
  }
}

bool Active(const nlohmann::json& tree, const std::string& name) {
  for (const auto& entry : tree)
    if (entry["name"] == name && entry["active"].get<bool>()) return true;
  return false;
}

TEST(BackKeyScenario, OverTheBinsQuestionItIsTheCross) {
  const auto dir = testsupport::FreshDir("back-key-bin");
  const auto tree = [&](const std::string& name) { return (dir / name).string(); };
  std::string s = "wait 0.5\n";
  s += "tap-object TrashButton\nwait 0.6\ndump tree " + tree("asked.json") + "\n";
  s += "key Escape\nwait 0.6\ndump tree " + tree("after.json") + "\n";
  const auto r = testsupport::RunApp(s, "--scene Coloring --seed 3", dir);
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto asked = nlohmann::json::parse(testsupport::ReadAll(dir / "asked.json"));
  const auto after = nlohmann::json::parse(testsupport::ReadAll(dir / "after.json"));
  EXPECT_TRUE(Active(asked, "Yes") && Active(asked, "No")) << "the bin's question did not open";
  EXPECT_FALSE(Active(after, "Yes") || Active(after, "No")) << "the bin's question stayed";
  EXPECT_FALSE(Active(after, "SaveYes") || Active(after, "SaveNo")) << "the save question opened under it";
}

}  // namespace
