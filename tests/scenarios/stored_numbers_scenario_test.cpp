// Every stored number the menu's start reads, damaged in each way a number can be: the game
// still reaches the menu within a second of game time, says once per key what it ignored, and
// the level bar starts as on a fresh install.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/settings_store.h"
#include "puzzle/scoreboard_names.h"
#include "scenes/scoreboard_builders.h"
#include "shell/menu_control.h"
#include "support/app_run.h"
#include "support/temp_dir.h"

namespace {

namespace board = scenes::scoreboard;

// The stored floats the menu start reads, and its one bounded integer.
const char* const kFloatKeys[] = {MenuControl::kVerilecekPuanKey, MenuControl::kArtiVerilecekExpKey,
                                  scoreboard::kMevcutExpKey, scoreboard::kHedefExpKey, scoreboard::kFillAmountKey};
const char* const kIntKey = scoreboard::kLevelsKey;

const nlohmann::json* Find(const nlohmann::json& tree, const std::string& path) {
  for (const auto& entry : tree)
    if (entry["path"] == path) return &entry;
  return nullptr;
}

TEST(StoredNumbers, ADamagedNumberIsIgnoredWithALineAndTheMenuOpens) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    float number;
    int integer;
  } cases[] = {
      {"NaN", std::numeric_limits<float>::quiet_NaN(), INT_MIN},
      {"infinite", kInf, INT_MAX},
      {"minus infinite", -kInf, INT_MIN},
      {"huge", 1e30f, INT_MAX},
      {"negative", -5.0f, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir run("run");
    std::filesystem::create_directories(run.path() / "data");
    engine::Settings::Open(run.path() / "data" / app::kSettingsFile);
    for (const char* key : kFloatKeys) engine::Settings::SetFloat(key, c.number);
    engine::Settings::SetInt(kIntKey, c.integer);
    engine::Settings::Close();

    // A hang is what this looks for, so the game gets a deadline rather than the suite's.
    testsupport::RunningApp app("wait 1\nexpect-scene Menu\ndump tree " + (run.path() / "tree.json").string() +
                                    "\ndump log " + (run.path() / "log.txt").string() + "\n",
                                "--scene Menu", run.path());
    const auto result = app.Wait(60);
    ASSERT_EQ(result.status, 0) << result.err;

    const std::string log = testsupport::ReadAll(run.path() / "log.txt");
    std::vector<std::string> keys(std::begin(kFloatKeys), std::end(kFloatKeys));
    keys.push_back(kIntKey);
    for (const std::string& key : keys) {
      const std::string said = "error: settings store: '" + key + "' holds ";
      const auto first = log.find(said);
      EXPECT_NE(first, std::string::npos) << key << "\n" << log;
      EXPECT_EQ(log.find(said, first + 1), std::string::npos) << key << " is said once";
    }
    const auto tree = nlohmann::json::parse(testsupport::ReadAll(run.path() / "tree.json"));
    const auto* level = Find(tree, std::string(board::kLevelCanvasName) + "/" + board::kLevelStarName + "/" +
                                       board::kLevelNumberName);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["text"], "1");
  }
}

}  // namespace
