// The automation driver through the real binary: its commands, dumps and failures.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include "app/app.h"
#include "platform/settings_store.h"
#include "puzzle/scoreboard_names.h"
#include "support/app_run.h"

using testsupport::RunApp;

// The settings dump goes to the game's standard output, and `parse` throws on text that is not
// JSON, so a stray line printed there fails this test too.
TEST(Driver, DumpsSettingsAsJsonAndTheTreeAndLog) {
  const auto r = RunApp("# a comment line\n\nwait 1.5\nframes 3\nexpect-scene Logo\n"
                        "dump settings /dev/stdout\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_TRUE(json.is_object());

  const auto dir = testsupport::FreshDir("tree");
  // These dumps go to files, so each can be checked by itself after the run has ended.
  const auto r2 = RunApp("dump tree " + (dir / "tree.json").string() + "\ndump log " + (dir / "log.txt").string() + "\n");
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_TRUE(nlohmann::json::parse(testsupport::ReadAll(dir / "tree.json")).is_array());
  EXPECT_TRUE(std::filesystem::exists(dir / "log.txt"));
}

TEST(Driver, FailuresStopWithTheLineNumber) {
  struct Case {
    const char* script;
    const char* reason;
  } cases[] = {
      {"wait 1\nno-such-command\nwait 1\n", "line 2: unknown command 'no-such-command'"},
      {"frames -1\n", "line 1: bad frame count '-1'"},
      {"wait\n", "line 1: usage: wait SECONDS"},
      {"wait 0.1\nexpect-scene Menu\n", "line 2: expected scene 'Menu', active is 'Logo'"},
      {"call Nobody Nothing\n", "line 1: no object 'Nobody' with operation 'Nothing'"},
      {"dump pictures x\n", "line 1: unknown dump 'pictures'"},
  };
  for (const auto& c : cases) {
    const auto r = RunApp(c.script);
    EXPECT_EQ(r.status, 1) << c.script;
    // The whole error output is compared, so a second message or a missing line end fails the
    // case.
    EXPECT_EQ(r.err, std::string("pictureplay: ") + c.reason + "\n") << c.script;
  }
}

TEST(Driver, BadConfigStopsStartWithOneLine) {
  const auto dir = testsupport::FreshDir("config");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game reads it.
  std::ofstream(dir / "bad.conf") << "productName = X\nnot a setting line\n";
  const auto r = RunApp("wait 0.1\n", "--config '" + (dir / "bad.conf").string() + "'", dir);
  EXPECT_EQ(r.status, 1);
  // The second line has no `=`, hence the 2; only the end of the path is matched, since the folder
  // varies.
  EXPECT_NE(r.err.find("bad.conf:2:"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

TEST(Driver, ScriptFromStandardInputDumpsSettingsAsJson) {
  const auto dir = testsupport::FreshDir("stdin");
  // The doubled backslashes leave `\n` for the shell's `printf` to turn into line ends. A pipeline
  // reports the status of its last command, here the game.
  const std::string cmd = std::string("printf 'wait 0.5\\ndump settings /dev/stdout\\n' | ") + PICTUREPLAY_BINARY +
                          " --headless --data-dir '" + (dir / "data").string() + "' --script - > '" +
                          (dir / "out.json").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(nlohmann::json::parse(testsupport::ReadAll(dir / "out.json")).is_object());
}

TEST(Driver, AGarbageSettingsFileIsSetAsideAndTheGameStarts) {
  const auto dir = testsupport::FreshDir("garbage");
  std::filesystem::create_directories(dir / "data");
  // 4096 bytes of the letter Z, written where the game looks for its store.
  std::ofstream(dir / "data" / "settings.db") << std::string(4096, '\x5a');
  const auto r = RunApp("wait 0.5\ndump settings /dev/stdout\n", "", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // An empty object shows that nothing was read out of the garbage.
  EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::object());
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
    if (entry.path().filename().string().starts_with("settings.db.damaged")) ++aside;
  EXPECT_GE(aside, 1);
}

// A step that never comes back (here the driver's stall) must not keep the game from a stop
// signal: it ends within a few seconds, says why, and what it had stored is there.
TEST(Driver, AStuckGameStillEndsOnAStopSignal) {
  const auto dir = testsupport::FreshDir("stuck");
  const auto ready = dir / "ready.txt";
  // The log dump comes just before the stall, so its file tells the test that the script has got
  // that far. A signal sent earlier could meet a game that still answers normally.
  testsupport::RunningApp app("wait 0.5\ndump log " + ready.string() + "\nstall 3600\n", "--scene Menu", dir);
  ASSERT_TRUE(app.WaitFor(ready, 60));
  app.Signal(SIGTERM);
  const auto result = app.Wait(30);
  // SIGTERM is 15 on Linux, so the expected status is 143, the shell's way of reporting that
  // signal.
  EXPECT_EQ(result.status, 128 + SIGTERM);
  EXPECT_NE(result.err.find("did not come back to the stop signal"), std::string::npos) << result.err;
  // The store is opened in the test's own process, after `Wait` has returned, and closed again
  // below because `Settings` is shared by the whole process.
  engine::Settings::Open(dir / "data" / app::kSettingsFile);
  EXPECT_EQ(engine::Settings::GetInt(scoreboard::kLevelsKey), 1) << "the menu's first start was stored";
  engine::Settings::Close();
}
