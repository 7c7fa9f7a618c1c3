// The settings store: acknowledged writes survive a killed process, a damaged file is set aside,
// keys are exact bytes, kinds replace and hide each other, values come back exactly, and the
// JSON dump.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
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
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "engine/storage/write_faults.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

// POSIX leaves declaring this to the program. It is handed to posix_spawn so that the child runs
// with the same environment as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::Settings;
using engine::Log;

// Binary mode keeps the bytes as they are, which the comparisons of whole files need. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Only error lines count, so the same text in an ordinary line does not satisfy a test. It
// searches whatever the log holds, so a test that cares about one step clears the log before that
// step.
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

// Gives each test its own store path without opening it, so a test can first put a damaged, empty
// or older file there.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshDir("settings");
    store_ = dir_ / "settings.db";
  }
  // Closing first makes the values that follow come from the file and not from what the process
  // still holds. A failed ASSERT_TRUE here ends only this helper; the calling test runs on.
  void Reopen() {
    Settings::Close();
    ASSERT_TRUE(Settings::Open(store_));
  }

  fs::path dir_;
  fs::path store_;
};

// The status is the raw one from waitpid, to be read with WIFSIGNALED and WTERMSIG. If the pipe or
// the spawn fails it stays 0, which looks like a clean exit, so callers check the output as well.
struct ChildRun {
  std::string output;
  int status = 0;
};

// Runs the writer program on the store with its standard output going into a pipe, reads until the
// pipe ends, then collects the exit status.
ChildRun RunSettingsWriter(const fs::path& store) {
  ChildRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they were added: the write end must become
  // standard output before both original descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  // The argument array needs writable characters, so both strings are locals that stay alive past
  // the spawn call.
  std::string program = PICTUREPLAY_SETTINGS_WRITER;
  std::string argument = store.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its own write end before reading. While it is open the pipe never
  // reports its end, and the loop below would wait forever.
  close(out[1]);
  if (spawned == 0) {
    char buffer[256];
    // A read of 0 means the last write end is closed, which the kernel also does for a killed
    // child. A negative result ends the loop too.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
    // Waiting comes after the pipe is drained, since a child blocked on a full pipe would never
    // finish.
    waitpid(pid, &run.status, 0);
  }
  close(out[0]);
  return run;
}

TEST_F(SettingsTest, WritesSurviveAKilledProcess) {
  const ChildRun run = RunSettingsWriter(store_);
  ASSERT_EQ(run.output, "ready\n");
  // SIGKILL cannot be caught, so the child had no chance to close the store or flush anything on
  // its way out.
  ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << run.status;
  // Left behind by the kill: the store runs on a write-ahead log.
  EXPECT_TRUE(fs::exists(fs::path(store_.string() + "-wal")));

  ASSERT_TRUE(Settings::Open(store_));
  int wrong = 0;
  std::string firstWrong;
  // These formulas must match what the writer program stores: k0 is the int -500, k1 the float
  // 1.25, k2 the text "value 2", k3 the int -479, and so on.
  for (int i = 0; i < 1000; ++i) {
    const std::string key = "k" + std::to_string(i);
    bool ok = false;
    switch (i % 3) {
      // The fallbacks cannot pass for real values: the ints run from -500 up and the floats from
      // 1.25 up, so a lost key counts as wrong.
      case 0: ok = Settings::GetInt(key, INT_MIN) == i * 7 - 500; break;
      case 1: ok = Settings::GetFloat(key, -1.0f) == static_cast<float>(i) + 0.25f; break;
      default: ok = Settings::GetString(key) == "value " + std::to_string(i); break;
    }
    // The counter rises only for a wrong key, and the name is taken while it is still 0, so one
    // message names the first of possibly many.
    if (!ok && wrong++ == 0) firstWrong = key;
  }
  EXPECT_EQ(wrong, 0) << "first wrong key: " << firstWrong;
  EXPECT_FALSE(HasErrors());
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
  std::string garbage(4096, '\0');
  // The product is cut down to one byte, giving 11, 48, 85 and so on, which is nothing like the
  // header SQLite expects at the start of a file.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
  // The unnamed stream is closed at the end of the statement, so all the bytes are in the file
  // before the store opens it.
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
  // Drops the error about the damaged file, so that the last check speaks only of reopening the
  // fresh store.
  engine::Log::Clear();
  Reopen();
  EXPECT_EQ(Settings::GetInt("Mod"), 1);
  EXPECT_FALSE(HasErrors());
}

TEST_F(SettingsTest, UnopenableStoreFallsBackToMemory) {
  const fs::path notAFolder = dir_ / "plain-file";
  std::ofstream(notAFolder) << "keep me";
  // The path leads through a plain file, so no folder can be made there and no file opened,
  // whatever rights the test runs with.
  const fs::path store = notAFolder / "settings.db";

  EXPECT_FALSE(Settings::Open(store));
  EXPECT_TRUE(HasErrorNaming(store.string()));
  EXPECT_EQ(ReadAll(notAFolder), "keep me");
  // Open has returned false, yet writes and reads must go on working for the rest of the run.
  Settings::SetString("PlayerName", "Ada");
  EXPECT_EQ(Settings::GetString("PlayerName"), "Ada");
}

TEST_F(SettingsTest, KeysAreExactBytes) {
  const std::vector<std::string> keys = {
      "Shape 1", "shape 1", "Shape1", " Shape 1", "Shape 1 ", "", "k'); DROP TABLE settings; --",
  };
  ASSERT_TRUE(Settings::Open(store_));
  // Each key gets its own number, so merged keys show up: if case were ignored, "Shape 1" would
  // read back as 2, the value of "shape 1".
  for (std::size_t i = 0; i < keys.size(); ++i) Settings::SetInt(keys[i], static_cast<int>(i) + 1);
  Reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(Settings::GetInt(keys[i]), static_cast<int>(i) + 1) << "'" << keys[i] << "'";
  }
  // The count catches what the reads cannot, such as an additional key left in the store.
  EXPECT_EQ(nlohmann::json::parse(Settings::DumpJson()).size(), keys.size());
}

TEST_F(SettingsTest, KindsReplaceAndHideEachOther) {
  Settings::SetInt("Levels", 3);
  EXPECT_TRUE(Settings::HasKey("Levels"));
  // The key exists but holds an int, so a read of another kind gives the caller's fallback and
  // does not convert the 3.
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

// What a kill or a full disk may leave of the store: a file of no bytes. It starts empty, like
// a fresh store, but says that what it held is gone.
TEST_F(SettingsTest, AnEmptyStoreFileStartsAFreshStoreWithALine) {
  // Opening with trunc creates the file, and nothing is written to it, so it exists with a size of
  // 0.
  std::ofstream(store_, std::ios::binary | std::ios::trunc).flush();
  ASSERT_EQ(fs::file_size(store_), 0u);
  Log::Clear();
  EXPECT_TRUE(Settings::Open(store_));
  EXPECT_TRUE(HasErrorNaming(store_.string() + "' is an empty file"));
  Settings::SetInt("Levels", 3);
  Reopen();
  EXPECT_EQ(Settings::GetInt("Levels"), 3);
  // The single line is the one about the empty file from the first Open; the reopen must add none.
  EXPECT_EQ(Log::Lines().size(), 1u) << "a store that holds something opens without a word";
}

// What the file itself holds for a key, as the sqlite3 shell would show it: its type and text.
std::pair<std::string, std::string> RawValue(const fs::path& store, const std::string& key) {
  // Reads through a connection of its own, past the Settings class, so it shows what is really
  // stored. A failed open, a failed query or a missing key gives a pair of empty strings.
  sqlite3* db = nullptr;
  std::pair<std::string, std::string> out;
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value), quote(value) FROM settings WHERE key = ?1", -1, &stmt, nullptr);
    // The length -1 makes SQLite stop at the first zero byte, so a key that contains one cannot be
    // looked up here.
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      // The column texts belong to the statement and end with it, so they are copied into strings
      // before it is finalized.
      out = {reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
             reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))};
    }
    sqlite3_finalize(stmt);
  }
  // SQLite usually hands out a connection even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return out;
}

TEST_F(SettingsTest, FloatsAreRealsAnyToolCanRead) {
  ASSERT_TRUE(Settings::Open(store_));
  Settings::SetFloat("HedefExp", 4.0f);
  Settings::SetFloat("fillAmount", 0.1f);
  Settings::SetFloat("NaN", std::numeric_limits<float>::quiet_NaN());
  Settings::Save();
  EXPECT_EQ(RawValue(store_, "HedefExp"), (std::pair<std::string, std::string>{"real", "4.0"}));
  // Only the type is checked, because 0.1f is not exactly 0.1 and widening it to a double shows
  // the difference in its digits.
  EXPECT_EQ(RawValue(store_, "fillAmount").first, "real");
  EXPECT_EQ(RawValue(store_, "NaN").first, "integer") << "SQLite would keep a NaN REAL as NULL";
}

// A store of the version that kept floats as 32-bit patterns in integers (HedefExp 7 was
// 1088421888): every value reads as it was written, the floats are rewritten as REALs once,
// with a line, and read the same afterwards.
TEST_F(SettingsTest, AStoreWithFloatPatternsReadsAsBeforeAndIsRewrittenOnce) {
  // The fixture is found beside this source file, so the source tree must still be at its
  // compile-time path when the test runs.
  const fs::path fixture = fs::path(__FILE__).parent_path() / "fixtures" / "settings-float-bits.db";
  // Opening rewrites the store, so the test works on a copy and the fixture keeps its old form.
  fs::copy_file(fixture, store_);
  // Expected values are bit patterns, because a plain comparison would take -0.0 for 0.0 and never
  // match a NaN. Of these ten entries nine can become REALs; the NaN cannot, hence the 9 in the
  // log line below.
  const std::pair<const char*, std::uint32_t> floats[] = {
      {"HedefExp", std::bit_cast<std::uint32_t>(7.0f)},
      {"MevcutExp", std::bit_cast<std::uint32_t>(2.5f)},
      {"fillAmount", std::bit_cast<std::uint32_t>(0.35714287f)},
      {"VerilecekPuan", std::bit_cast<std::uint32_t>(18.0f)},
      {"ArtiVerilecekExp", std::bit_cast<std::uint32_t>(-0.0f)},
      {"1 Shape -0-Xa", std::bit_cast<std::uint32_t>(0.1f)},
      {"1 Shape -0-Ya", 1u},  // the smallest float above zero
      {"big", std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max())},
      {"minus infinite", std::bit_cast<std::uint32_t>(-std::numeric_limits<float>::infinity())},
      {"NaN", 0x7fc01234u},
  };
  EXPECT_EQ(RawValue(store_, "HedefExp"), (std::pair<std::string, std::string>{"integer", "1088421888"}));
  // The first round opens the old form and rewrites it; the second opens the result and must read
  // the same without the line.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Log::Clear();
    ASSERT_TRUE(Settings::Open(store_));
    for (const auto& [key, bits] : floats)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(Settings::GetFloat(key, 1.0f)), bits) << key;
    // Real ints lie in the same store as the float patterns and must stay ints, although one
    // pattern is as small as 1.
    EXPECT_EQ(Settings::GetInt("Levels"), 4);
    EXPECT_EQ(Settings::GetInt("DilDeger"), 4);
    EXPECT_EQ(Settings::GetString("PlayerName"), "Player0007");
    EXPECT_EQ(Log::Contains("settings store: 9 floats of an earlier version rewritten as REAL"), round == 0);
    // Closed first, so that the raw read sees the file as this round leaves it.
    Settings::Close();
    EXPECT_EQ(RawValue(store_, "HedefExp"), (std::pair<std::string, std::string>{"real", "7.0"}));
    EXPECT_EQ(RawValue(store_, "ArtiVerilecekExp").first, "real");
  }
}

// A bounded read passes what the game writes and nothing else, and says so once per key.
TEST_F(SettingsTest, BoundedReadsGiveTheAbsentValueForWhatTheGameNeverWrites) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    float stored;
    float read;
  } floats[] = {{0.0f, 0.0f}, {2.5f, 2.5f}, {10.0f, 10.0f}, {-0.5f, 7.0f}, {10.5f, 7.0f},
                {kNaN, 7.0f}, {kInf, 7.0f}, {-kInf, 7.0f}, {1e30f, 7.0f}};
  // The limits 0 and 10 belong to the range. The fallback 7.0 is never a stored value here, so
  // reading it back shows that the stored one was refused.
  for (const auto& c : floats) {
    SCOPED_TRACE(c.stored);
    Log::Clear();
    Settings::UseMemory();
    Settings::SetFloat("f", c.stored);
    EXPECT_EQ(Settings::GetFloatIn("f", 0.0f, 10.0f, 7.0f), c.read);
    EXPECT_EQ(Settings::GetFloatIn("f", 0.0f, 10.0f, 7.0f), c.read);
    // Equal values mean the stored one passed and nothing is logged. A stored NaN equals nothing,
    // so it falls on the side that expects one line.
    EXPECT_EQ(Log::Lines().size(), c.read == c.stored ? 0u : 1u) << "one line for the key, however often it is read";
  }
  Log::Clear();
  ASSERT_TRUE(Settings::Open(store_));
  Settings::SetInt("i", INT_MIN);
  EXPECT_EQ(Settings::GetIntIn("i", 0, 100), 0);
  EXPECT_TRUE(Log::ContainsError("settings store: 'i' holds -2147483648, outside 0 to 100; read as absent"));
  Settings::SetInt("i", 100);
  EXPECT_EQ(Settings::GetIntIn("i", 0, 100), 100);
  EXPECT_EQ(Settings::GetIntIn("absent", 1, 100, 42), 42);
  // The key holds the int 100, which lies inside the limits, so only the difference in kind can
  // bring the fallback.
  EXPECT_EQ(Settings::GetFloatIn("i", 0, 100, 3.0f), 3.0f) << "another kind is absent, not damage";
  // Still only the line about -2147483648: the limit 100 itself, the absent key and the key of
  // another kind add none.
  EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(SettingsTest, ValuesComeBackExactlyAfterReopen) {
  // Values that a detour through decimal text or a careless conversion would change: a signed
  // zero, the smallest and largest magnitudes, an infinity and a NaN with extra bits.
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
  // The length 3 is needed to keep the zero byte, since the literal alone would end after "a". The
  // empty text must come back as a value and not as an absent key.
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
    // Compared as bits, since a NaN is unequal to itself and -0.0 equals 0.0. The fallback 1.0 is
    // not in the list, so a lost key fails.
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
  // Reading after a reopen shows that the deletion reached the file and not just the running
  // process.
  Reopen();
  EXPECT_EQ(Settings::DumpJson(), "{}");
}

TEST_F(SettingsTest, DumpJsonListsKindsAndValuesInKeyOrder) {
  Settings::SetInt("b", 2);
  Settings::SetFloat("a", 0.5f);
  Settings::SetString("C", "x");
  Settings::SetString("Shape 1", "7");

  // The ordered type keeps the keys as the text lists them; plain json would sort them and hide a
  // wrong order.
  const auto dump = nlohmann::ordered_json::parse(Settings::DumpJson());
  std::vector<std::string> order;
  for (const auto& [key, value] : dump.items()) order.push_back(key);
  // The order is by bytes, so capitals come before small letters, whatever order the keys were
  // written in.
  EXPECT_EQ(order, (std::vector<std::string>{"C", "Shape 1", "a", "b"}));
  EXPECT_EQ(dump["a"], (nlohmann::ordered_json{{"kind", "float"}, {"value", 0.5}}));
  EXPECT_EQ(dump["b"], (nlohmann::ordered_json{{"kind", "int"}, {"value", 2}}));
  // The library treats 2 and 2.0 as equal, so the comparison above would not notice an int dumped
  // as a float.
  EXPECT_TRUE(dump["b"]["value"].is_number_integer());
  EXPECT_EQ(dump["Shape 1"], (nlohmann::ordered_json{{"kind", "text"}, {"value", "7"}}));
}

// Counts error lines that begin with the text, so a test can insist on exactly one and not merely
// on some.
int ErrorsStartingWith(const std::string& text) {
  int n = 0;
  for (const auto& line : engine::Log::Lines()) n += line.error && line.text.starts_with(text) ? 1 : 0;
  return n;
}

// Matches the mark anywhere in the name, so it finds copies of the store and of its write-ahead
// log alike.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
  return found;
}

constexpr const char* kLostProgress = "progress cannot be saved";

// Writes while the disk is full: kept for the game, said once, and written when room comes back.
class FullDiskTest : public SettingsTest {
 protected:
  // The store's files go through the write counter only when a fault is armed as it opens.
  void SetUp() override {
    SettingsTest::SetUp();
    // The limit is far above what these tests write, so the fault is armed but the disk still has
    // room until FillDisk.
    engine::write_faults::Configure("full-from=1000000");
  }
  void FillDisk() { ASSERT_TRUE(engine::write_faults::Configure("full-from=1")); }
  void TearDown() override {
    // The fault setting is global to the process, so it is switched off here to keep it from
    // reaching later tests.
    engine::write_faults::Configure("");
    SettingsTest::TearDown();
  }
};

TEST_F(FullDiskTest, ABatchIsAllOrNothingAndReachesTheFileOnceThereIsRoom) {
  ASSERT_TRUE(Settings::Open(store_));
  engine::SettingsBatch first;
  first.SetInt("0 Shape -HistorySize", 2);
  first.SetFloat("0 Shape -Element0-positionX", 1.5f);
  ASSERT_TRUE(Settings::Commit(first));

  FillDisk();
  engine::SettingsBatch second;
  second.SetInt("0 Shape -HistorySize", 3);
  second.SetFloat("0 Shape -Element0-positionX", 9.5f);
  second.SetString("0 Shape -Element2-newColor", "1,2,3,4");
  // The commit reports failure, but its values are not thrown away: the reads below must find all
  // three of its keys, apart from the one deleted next.
  EXPECT_FALSE(Settings::Commit(second));
  Settings::SetInt("Mod", 1);
  // The file still holds 1.5 for this key. The deletion has to be kept like a write, or the old
  // value would return after the reopen.
  Settings::DeleteKey("0 Shape -Element0-positionX");
  EXPECT_EQ(ErrorsStartingWith(kLostProgress), 1) << "said once, not at every write";
  // The game goes on with what it wrote.
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 3);
  EXPECT_FALSE(Settings::HasKey("0 Shape -Element0-positionX"));
  EXPECT_EQ(Settings::GetString("0 Shape -Element2-newColor"), "1,2,3,4");
  EXPECT_EQ(nlohmann::json::parse(Settings::DumpJson())["Mod"]["value"], 1);
  EXPECT_TRUE(SetAsideFiles(dir_).empty());

  // Room comes back by raising the limit again. Nothing is written at this moment; the next write
  // carries what was kept.
  engine::write_faults::Configure("full-from=1000000");
  Settings::SetInt("Levels", 2);  // the next write takes everything kept with it
  EXPECT_TRUE(engine::Log::Contains("settings store '" + store_.string() + "': progress is saved again"));
  Reopen();
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 3);
  EXPECT_FALSE(Settings::HasKey("0 Shape -Element0-positionX"));
  EXPECT_EQ(Settings::GetString("0 Shape -Element2-newColor"), "1,2,3,4");
  EXPECT_EQ(Settings::GetInt("Mod"), 1);
  EXPECT_EQ(Settings::GetInt("Levels"), 2);
}

TEST_F(FullDiskTest, AStoreThatStaysFullKeepsTheEarlierValuesOnDisk) {
  ASSERT_TRUE(Settings::Open(store_));
  Settings::SetInt("0 Shape -HistorySize", 4);
  FillDisk();
  engine::SettingsBatch batch;
  batch.SetInt("0 Shape -HistorySize", 6);
  // The result is ignored, since this test is about what the file holds after the run ends without
  // room.
  Settings::Commit(batch);
  Settings::Save();
  Settings::Close();
  EXPECT_TRUE(HasErrorNaming("what this run changed could not be saved"));
  // Room returns only after the store is closed, so the 6 is lost with the run and the reopen must
  // find the earlier 4.
  engine::write_faults::Configure("");
  Reopen();
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 4);
}

// A sound store that cannot be written or fully opened is left where it is and read.
class UnwritableStoreTest : public SettingsTest {
 protected:
  // The bytes are taken after closing, so they are the finished file with both values in it, ready
  // to compare with later.
  void WriteSoundStore() {
    ASSERT_TRUE(Settings::Open(store_));
    Settings::SetInt("Levels", 7);
    Settings::SetString("PlayerName", "Ada");
    Settings::Close();
    before_ = ReadAll(store_);
  }
  // Open returns false here although the values can be read. The new value 8 lives only for the
  // run, so the file must match its earlier bytes at the end.
  void ExpectLeftAndRead() {
    EXPECT_FALSE(Settings::Open(store_));
    EXPECT_EQ(ErrorsStartingWith(kLostProgress), 1);
    EXPECT_TRUE(SetAsideFiles(dir_).empty());
    EXPECT_EQ(Settings::GetInt("Levels"), 7) << "read as it is";
    EXPECT_EQ(Settings::GetString("PlayerName"), "Ada");
    Settings::SetInt("Levels", 8);
    EXPECT_EQ(Settings::GetInt("Levels"), 8) << "kept for the game";
    // The count is still 1: the line came when the store was opened, and the write after it does
    // not repeat it.
    EXPECT_EQ(ErrorsStartingWith(kLostProgress), 1);
    Settings::UseMemory();
    EXPECT_EQ(ReadAll(store_), before_);
  }
  std::string before_;
};

// Something in the way of the shared-memory file, which even root cannot open as a file.
TEST_F(UnwritableStoreTest, ALeftoverSharedMemoryFileThatCannotBeOpened) {
  WriteSoundStore();
  // A folder takes the name SQLite uses for its shared-memory file, which a store with a
  // write-ahead log normally needs.
  fs::create_directory(store_.string() + "-shm");
  ExpectLeftAndRead();
}

TEST_F(UnwritableStoreTest, AReadOnlyDataFolder) {
  WriteSoundStore();
  // Root is not held back by permission bits, so it gets a read-only mount, while other users get
  // a folder without write permission.
  const bool root = geteuid() == 0;
  if (root && ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount";
  if (root) {
    // The new mount hides the folder's earlier contents, so the store is written again from the
    // saved bytes before the mount turns read-only.
    std::ofstream(store_, std::ios::binary) << before_;
    ASSERT_EQ(::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
  } else {
    // Read and execute still allow listing and entering the folder, but no file can be created in
    // it, including those SQLite keeps beside the store.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  // The helper uses only EXPECT checks, so a failed one does not stop the test and the folder is
  // still restored below.
  ExpectLeftAndRead();
  if (root) {
    ::umount(dir_.c_str());
  } else {
    fs::permissions(dir_, fs::perms::owner_all);
  }
}

// A store with a page of garbage in its middle is set aside, and the line says what is wrong.
TEST_F(SettingsTest, AGarbledPageIsNamedForWhatItIs) {
  ASSERT_TRUE(Settings::Open(store_));
  // 400 rows of 40 characters make the file larger than four pages, leaving a page in the middle
  // to spoil.
  for (int i = 0; i < 400; ++i) Settings::SetString("key " + std::to_string(i), std::string(40, 'a' + i % 26));
  Settings::Close();
  std::string bytes = ReadAll(store_);
  ASSERT_GT(bytes.size(), 4096u * 4);
  // Overwrites bytes 8192 to 12287, the third page of 4096. The first page with the file header
  // stays intact, so the file still looks like a SQLite store.
  for (std::size_t i = 4096 * 2; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(i * 13 + 5);
  std::ofstream(store_, std::ios::binary | std::ios::trunc) << bytes;

  EXPECT_TRUE(Settings::Open(store_));
  ASSERT_EQ(SetAsideFiles(dir_).size(), 1u);
  EXPECT_TRUE(HasErrorNaming("malformed"));
  // "not an error" is SQLite's text for success. It would appear if the message were asked for
  // when no failure was recorded.
  EXPECT_FALSE(HasErrorNaming("not an error"));
}

// A write-ahead log with a damaged frame in its middle: SQLite would drop it and the frames
// after it without a word, so a copy is kept; the store itself is sound and stays.
TEST_F(SettingsTest, ADamagedWriteAheadLogIsCopiedAsideAndTheStoreKept) {
  ASSERT_EQ(RunSettingsWriter(store_).output, "ready\n");
  const fs::path wal = store_.string() + "-wal";
  std::string log = ReadAll(wal);
  // A write-ahead log has a 32-byte header, then frames of a 24-byte header and one page. More
  // than ten frames must be there, so that sound ones follow the damaged one.
  ASSERT_GT(log.size(), 32u + 10 * (24 + 4096));
  // Five frames of 4120 bytes are skipped, so the byte changed is at 32 + 20600 + 24 + 100 =
  // 20756. The exclusive or with a nonzero value always changes it.
  log[32 + 5 * (24 + 4096) + 24 + 100] ^= 0x5a;  // inside the sixth frame's page
  std::ofstream(wal, std::ios::binary | std::ios::trunc) << log;

  EXPECT_TRUE(Settings::Open(store_));
  EXPECT_TRUE(HasErrorNaming("-wal' is damaged (frame 6 fails its checksum); a copy is kept as"));
  const auto aside = SetAsideFiles(dir_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(aside[0].filename().string().starts_with("settings.db-wal.damaged-")) << aside[0];
  // The copy must hold the log as it was found, damaged byte included.
  EXPECT_EQ(ReadAll(aside[0]), log);
  EXPECT_TRUE(fs::exists(store_));
  // The writer stores 0 * 7 - 500 for k0, and the fallback 1 differs from it, so the value must
  // come from the store or the frames before the sixth.
  EXPECT_EQ(Settings::GetInt("k0", 1), -500) << "what the sound frames hold is read";
}

// What a kill leaves is not damage: a frame cut short at the end of the log.
TEST_F(SettingsTest, ALogCutShortByAKillIsNotDamage) {
  ASSERT_EQ(RunSettingsWriter(store_).output, "ready\n");
  const fs::path wal = store_.string() + "-wal";
  // A frame takes 4120 bytes, so removing 1000 cuts into the last one and leaves the frames before
  // it whole.
  fs::resize_file(wal, fs::file_size(wal) - 1000);
  EXPECT_TRUE(Settings::Open(store_));
  EXPECT_FALSE(HasErrors());
  EXPECT_TRUE(SetAsideFiles(dir_).empty());
}

}  // namespace
