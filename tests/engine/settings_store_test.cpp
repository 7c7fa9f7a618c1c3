// The settings store: acknowledged writes survive a killed process, a damaged file is set aside,
// keys are exact bytes, kinds replace and hide each other, values come back exactly, and the
// JSON dump.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::Settings;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool HasErrorNaming(const std::string& text) {
  for (const auto& line : engine::Log::Lines()) {
    if (line.error && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool HasErrors() {
  for (const auto& line : engine::Log::Lines()) {
    if (line.error) return true;
  }
  return false;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshDir("settings");
    store_ = dir_ / "settings.db";
  }
  void Reopen() {
    Settings::Close();
    ASSERT_TRUE(Settings::Open(store_));
  }

  fs::path dir_;
  fs::path store_;
};

struct ChildRun {
  std::string output;
  int status = 0;
};

ChildRun RunSettingsWriter(const fs::path& store) {
  ChildRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::string program = PICTUREPLAY_SETTINGS_WRITER;
  std::string argument = store.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned == 0) {
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
    waitpid(pid, &run.status, 0);
  }
  close(out[0]);
  return run;
}

TEST_F(SettingsTest, WritesSurviveAKilledProcess) {
  const ChildRun run = RunSettingsWriter(store_);
  ASSERT_EQ(run.output, "ready\n");
  ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << run.status;
  // Left behind by the kill: the store runs on a write-ahead log.
  EXPECT_TRUE(fs::exists(fs::path(store_.string() + "-wal")));

  ASSERT_TRUE(Settings::Open(store_));
  int wrong = 0;
  std::string firstWrong;
  for (int i = 0; i < 1000; ++i) {
    const std::string key = "k" + std::to_string(i);
    bool ok = false;
    switch (i % 3) {
      case 0: ok = Settings::GetInt(key, INT_MIN) == i * 7 - 500; break;
      case 1: ok = Settings::GetFloat(key, -1.0f) == static_cast<float>(i) + 0.25f; break;
      default: ok = Settings::GetString(key) == "value " + std::to_string(i); break;
    }
    if (!ok && wrong++ == 0) firstWrong = key;
  }
  EXPECT_EQ(wrong, 0) << "first wrong key: " << firstWrong;
  EXPECT_FALSE(HasErrors());
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
  std::string garbage(4096, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
  std::ofstream(store_, std::ios::binary) << garbage;

  EXPECT_TRUE(Settings::Open(store_));
  EXPECT_TRUE(HasErrorNaming(store_.string()));
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename().string().starts_with("settings.db.damaged-")) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), garbage);

  EXPECT_EQ(Settings::GetInt("Mod", 7), 7);
  Settings::SetInt("Mod", 1);
  engine::Log::Clear();
  Reopen();
  EXPECT_EQ(Settings::GetInt("Mod"), 1);
  EXPECT_FALSE(HasErrors());
}

TEST_F(SettingsTest, UnopenableStoreFallsBackToMemory) {
  const fs::path notAFolder = dir_ / "plain-file";
  std::ofstream(notAFolder) << "keep me";
  const fs::path store = notAFolder / "settings.db";

  EXPECT_FALSE(Settings::Open(store));
  EXPECT_TRUE(HasErrorNaming(store.string()));
  EXPECT_EQ(ReadAll(notAFolder), "keep me");
  Settings::SetString("PlayerName", "Ada");
  EXPECT_EQ(Settings::GetString("PlayerName"), "Ada");
}

TEST_F(SettingsTest, KeysAreExactBytes) {
  const std::vector<std::string> keys = {
      "Shape 1", "shape 1", "Shape1", " Shape 1", "Shape 1 ", "", "k'); DROP TABLE settings; --",
  };
  ASSERT_TRUE(Settings::Open(store_));
  for (std::size_t i = 0; i < keys.size(); ++i) Settings::SetInt(keys[i], static_cast<int>(i) + 1);
  Reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(Settings::GetInt(keys[i]), static_cast<int>(i) + 1) << "'" << keys[i] << "'";
  }
  EXPECT_EQ(nlohmann::json::parse(Settings::DumpJson()).size(), keys.size());
}

TEST_F(SettingsTest, KindsReplaceAndHideEachOther) {
  Settings::SetInt("Levels", 3);
  EXPECT_TRUE(Settings::HasKey("Levels"));
  EXPECT_EQ(Settings::GetFloat("Levels", -1.0f), -1.0f);
  EXPECT_EQ(Settings::GetString("Levels", "none"), "none");

  // A text that looks like a number stays a text.
  Settings::SetString("Levels", "12");
  EXPECT_EQ(Settings::GetInt("Levels", -1), -1);
  EXPECT_EQ(Settings::GetString("Levels"), "12");

  Settings::SetFloat("Levels", 2.5f);
  EXPECT_EQ(Settings::GetString("Levels", "none"), "none");
  EXPECT_EQ(Settings::GetFloat("Levels"), 2.5f);

  Settings::SetInt("Mod", 1);
  Settings::DeleteKey("Levels");
  EXPECT_FALSE(Settings::HasKey("Levels"));
  EXPECT_EQ(Settings::GetFloat("Levels", -1.0f), -1.0f);
  EXPECT_EQ(Settings::GetInt("Mod"), 1);
}

TEST_F(SettingsTest, ValuesComeBackExactlyAfterReopen) {
  const std::vector<float> floats = {
      -0.0f,
      0.1f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      -std::numeric_limits<float>::infinity(),
      std::bit_cast<float>(std::uint32_t{0x7fc01234}),  // NaN with a payload
  };
  const std::vector<int> ints = {INT_MIN, -1, 0, INT_MAX};
  const std::vector<std::string> texts = {"", std::string("a\0b", 3), "Kırmızı, 255,0,0,255"};

  ASSERT_TRUE(Settings::Open(store_));
  for (std::size_t i = 0; i < floats.size(); ++i) {
    Settings::SetFloat("f" + std::to_string(i), floats[i]);
  }
  for (std::size_t i = 0; i < ints.size(); ++i) Settings::SetInt("i" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Settings::SetString("t" + std::to_string(i), texts[i]);
  }
  Settings::Save();
  Reopen();

  for (std::size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Settings::GetFloat("f" + std::to_string(i), 1.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << i;
  }
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(Settings::GetInt("i" + std::to_string(i), 42), ints[i]);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(Settings::GetString("t" + std::to_string(i), "absent"), texts[i]);
  }
  EXPECT_FALSE(HasErrors());
}

TEST_F(SettingsTest, DeleteAllEmptiesTheFile) {
  ASSERT_TRUE(Settings::Open(store_));
  Settings::SetInt("Mod", 1);
  Settings::SetString("PlayerID", "17");
  Settings::DeleteAll();
  Reopen();
  EXPECT_EQ(Settings::DumpJson(), "{}");
}

TEST_F(SettingsTest, DumpJsonListsKindsAndValuesInKeyOrder) {
  Settings::SetInt("b", 2);
  Settings::SetFloat("a", 0.5f);
  Settings::SetString("C", "x");
  Settings::SetString("Shape 1", "7");

  const auto dump = nlohmann::ordered_json::parse(Settings::DumpJson());
  std::vector<std::string> order;
  for (const auto& [key, value] : dump.items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "Shape 1", "a", "b"}));
  EXPECT_EQ(dump["a"], (nlohmann::ordered_json{{"kind", "float"}, {"value", 0.5}}));
  EXPECT_EQ(dump["b"], (nlohmann::ordered_json{{"kind", "int"}, {"value", 2}}));
  EXPECT_TRUE(dump["b"]["value"].is_number_integer());
  EXPECT_EQ(dump["Shape 1"], (nlohmann::ordered_json{{"kind", "text"}, {"value", "7"}}));
}

}  // namespace
