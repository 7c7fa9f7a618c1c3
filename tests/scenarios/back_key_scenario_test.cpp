// The back key on the way out of a scene: pressed while the curtain closes behind the play
// button, it must neither quit the game nor stop the way to the next scene.
#include <gtest/gtest.h>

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

}  // namespace
