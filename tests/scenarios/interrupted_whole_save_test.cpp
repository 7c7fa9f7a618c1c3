// A whole save as the child makes it (the back key, the tick), stopped at every write it makes
// and starved of disk: the stored colouring, the album thumbnail (and a board-size picture, were
// one kept) are afterwards all the earlier save's or all the new one's, so the album card and the
// reopened picture agree. The game runs as the child plays it: the cat coloured and saved, then opened
// again, two more fills, strokes and a stamp, and a save that is killed or runs out of room.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;

constexpr const char* kFault = "PICTUREPLAY_WRITE_FAULT=";
constexpr int kKilledByShell = 128 + 9;
constexpr int kParallelRuns = 3;
constexpr const char* kSaveAndLeave = "key Escape\nwait 0.5\ntap-object SaveYes\nwait 3\nexpect-scene Album\n";
// A save that fails keeps the child on the colouring screen, so the second visit does not expect
// the album.
constexpr const char* kSaveAgain = "key Escape\nwait 0.5\ntap-object SaveYes\nwait 3\n";

constexpr const char* kFirstVisit =
    "frames 2\ntap-object PaintingCanTool\nwait 0.3\ntap-object Can1\nwait 0.3\ntap 960 732\nwait 0.3\n"
    "tap 960 330\nwait 0.3\n";
constexpr const char* kSecondVisit =
    "frames 2\ntap-object PaintingCanTool\nwait 0.3\ntap-object Can3\nwait 0.3\ntap 1187 890\nwait 0.3\n"
    "tap-object CrayonTool\nwait 0.6\ndrag 570 360 745 360 0.25\nwait 0.2\n"
    "tap-object AnimalStampTool\nwait 0.6\ntap 1290 250\nwait 0.3\n";

bool Killed(const testsupport::AppResult& r) { return r.status == -1 || r.status == kKilledByShell; }

// What the next start finds of picture 0: its stored colouring and the two pictures' bytes.
struct Saved {
  nlohmann::json colouring;
  std::string thumbnail;
  std::string board;
  friend bool operator==(const Saved&, const Saved&) = default;
};

Saved Read(const fs::path& dir) {
  Saved saved;
  engine::Log::Clear();
  if (!Settings::Open(dir / "data" / "settings.db")) saved.colouring = "the store did not open";
  const nlohmann::json all = nlohmann::json::parse(Settings::DumpJson());
  Settings::UseMemory();
  saved.colouring = nlohmann::json::object();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.key().starts_with("0 Shape ") && !it.key().ends_with("-Pictures")) saved.colouring[it.key()] = it.value();
  saved.thumbnail = testsupport::ReadAll(dir / "cache" / "0 - Images.png");
  saved.board = testsupport::ReadAll(dir / "cache" / "0 - Images.puzzle.png");
  return saved;
}

class InterruptedWholeSave : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::FreshDir("whole-saves");
    earlier_ = root_ / "first";
    fs::create_directories(earlier_);
    ASSERT_EQ(testsupport::RunApp(std::string(kFirstVisit) + kSaveAndLeave, "--scene Coloring --seed 3", earlier_).status, 0);
    before_ = Read(earlier_);
    ASSERT_EQ(before_.colouring["0 Shape -HistorySize"]["value"], 2);
    ASSERT_FALSE(before_.thumbnail.empty());
    // Wholly on the screen, the colouring's crop is large enough for the puzzle board: no
    // board-size picture is kept beside it, and none may appear from a save cut short.
    ASSERT_TRUE(before_.board.empty());
    const fs::path whole = Copy("whole");
    ASSERT_EQ(Second(whole, "").status, 0);
    after_ = Read(whole);
    ASSERT_EQ(after_.colouring["0 Shape -HistorySize"]["value"], 3);
    ASSERT_EQ(after_.colouring["0 Shape -Marks"]["value"], 2);
    ASSERT_NE(after_.thumbnail, before_.thumbnail);
    ASSERT_TRUE(after_.board.empty());
  }

  fs::path Copy(const std::string& name) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    for (const char* folder : {"data", "cache"}) fs::copy(earlier_ / folder, dir / folder, fs::copy_options::recursive);
    return dir;
  }
  static testsupport::AppResult Second(const fs::path& dir, const std::string& fault) {
    return testsupport::RunApp(std::string(kSecondVisit) + kSaveAgain + "dump log /dev/stdout\n",
                               "--scene Coloring --seed 4", dir, fault.empty() ? "" : kFault + fault);
  }
  std::vector<testsupport::AppResult> RunEach(const std::vector<std::string>& faults, const std::string& prefix) {
    std::vector<testsupport::AppResult> results(faults.size());
    for (std::size_t start = 0; start < faults.size(); start += kParallelRuns) {
      std::vector<std::future<testsupport::AppResult>> running;
      for (std::size_t i = start; i < std::min(faults.size(), start + kParallelRuns); ++i)
        running.push_back(std::async(std::launch::async, [dir = Copy(prefix + std::to_string(i)), fault = faults[i]] {
          return Second(dir, fault);
        }));
      for (std::size_t i = 0; i < running.size(); ++i) results[start + i] = running[i].get();
    }
    return results;
  }
  // After a finished start: the store and both pictures all from one save.
  void ExpectOneSave(const std::string& name, int& earlier, int& later) {
    const fs::path dir = root_ / name;
    // The next start finishes or takes back what the fault left.
    ASSERT_EQ(testsupport::RunApp("frames 2\n", "--scene Album", dir).status, 0) << name;
    const Saved found = Read(dir);
    if (found == before_) {
      ++earlier;
    } else if (found == after_) {
      ++later;
    } else {
      ADD_FAILURE() << name << ": store " << (found.colouring == before_.colouring ? "earlier" : found.colouring == after_.colouring ? "new" : "mixed")
                    << ", thumbnail " << (found.thumbnail == before_.thumbnail ? "earlier" : found.thumbnail == after_.thumbnail ? "new" : "other")
                    << ", board picture " << (found.board == before_.board ? "earlier" : found.board == after_.board ? "new" : "other");
    }
  }

  fs::path root_, earlier_;
  Saved before_, after_;
};

TEST_F(InterruptedWholeSave, AKillAtAnyWriteLeavesOneWholeSave) {
  std::vector<testsupport::AppResult> results;
  for (int batch = 0; results.empty() || Killed(results.back()); ++batch) {
    ASSERT_LT(batch, 10) << "the second visit never finished";
    std::vector<std::string> faults;
    for (int n = 1; n <= kParallelRuns * 4; ++n) faults.push_back("kill-at=" + std::to_string(batch * 12 + n));
    for (auto& r : RunEach(faults, "kill" + std::to_string(batch) + "-")) results.push_back(std::move(r));
  }
  int earlier = 0, later = 0, killed = 0;
  for (std::size_t i = 0; i < results.size() && Killed(results[i]); ++i) {
    ++killed;
    ExpectOneSave("kill" + std::to_string(i / 12) + "-" + std::to_string(i % 12), earlier, later);
  }
  RecordProperty("kill_points", killed);
  EXPECT_GT(earlier, 0) << "some kills come before the save is in";
  EXPECT_GT(later, 0) << "kills after the store has it keep the new save";
}

TEST_F(InterruptedWholeSave, AFullDiskFromAnyWriteLeavesOneWholeSaveAndShowsIt) {
  std::vector<std::string> faults;
  for (int n = 1; n <= 24; n += 2) faults.push_back("full-from=" + std::to_string(n));
  const auto results = RunEach(faults, "full");
  int earlier = 0, later = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(faults[i]);
    const int before = earlier;
    ExpectOneSave("full" + std::to_string(i), earlier, later);
    if (earlier > before) {
      EXPECT_NE(results[i].out.find("the colouring could not be saved"), std::string::npos) << results[i].out;
    }
  }
  EXPECT_GT(earlier, 0);
}

}  // namespace
