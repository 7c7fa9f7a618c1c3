// A re-save of a coloured picture stopped at every write it makes, and starved of disk: the
// stored fills afterwards are always the earlier save or the new one, whole, and the store is
// never set aside. The game runs as the child plays it: four fills saved, then the picture
// opened again, two more fills and a save that is killed or runs out of room.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

constexpr const char* kStoreFile = "settings.db";
constexpr const char* kFault = "PICTUREPLAY_WRITE_FAULT=";
constexpr const char* kLostProgress = "progress cannot be saved";
// Killed by SIGKILL: as the shell reports it, or as system() does when the shell execs.
constexpr int kKilledByShell = 128 + 9;
constexpr int kParallelRuns = 3;

// The cat's belly, forehead, mat and the paper around it; then its side and an ear.
constexpr const char* kFirstVisit =
    "frames 2\ntap-object PaintingCanTool\ntap-object Can1\n"
    "tap 960 732\ntap 960 330\ntap 1187 890\ntap 659 396\nframes 2\ncall Canvas SaveHistory\n";
constexpr const char* kSecondVisit =
    "frames 2\ntap-object PaintingCanTool\ntap-object Can3\n"
    "tap 818 712\ntap 857 316\nframes 2\ncall Canvas SaveHistory\nframes 2\ndump log /dev/stdout\n";

bool Killed(const testsupport::AppResult& r) { return r.status == -1 || r.status == kKilledByShell; }

// Picture 0's stored fills as the next start finds them, or an error text.
nlohmann::json StoredFills(const fs::path& data) {
  engine::Log::Clear();
  const bool opened = Settings::Open(data / kStoreFile);
  nlohmann::json fills = nlohmann::json::object();
  const nlohmann::json all = nlohmann::json::parse(Settings::DumpJson());
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.key().starts_with("0 Shape ")) fills[it.key()] = it.value();
  Settings::UseMemory();
  if (!opened) return "the store did not open";
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) return "set aside: " + entry.path().string();
  return fills;
}

class InterruptedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::FreshDir("runs");
    const fs::path first = root_ / "first";
    fs::create_directories(first);
    ASSERT_EQ(testsupport::RunApp(kFirstVisit, "--scene Coloring", first).status, 0);
    earlier_ = first / "data";
    before_ = StoredFills(earlier_);
    ASSERT_EQ(before_["0 Shape -HistorySize"]["value"], 4) << before_;

    const fs::path whole = Copy("whole");
    ASSERT_EQ(testsupport::RunApp(kSecondVisit, "--scene Coloring", whole).status, 0);
    after_ = StoredFills(whole / "data");
    ASSERT_EQ(after_["0 Shape -HistorySize"]["value"], 6) << after_;
  }
  void TearDown() override { fs::remove_all(root_); }

  // A run folder whose data is the earlier save.
  fs::path Copy(const std::string& name) {
    const fs::path dir = root_ / name;
    fs::create_directories(dir);
    fs::copy(earlier_, dir / "data", fs::copy_options::recursive);
    return dir;
  }

  // The second visit in each folder, with its fault, a few at a time.
  static std::vector<testsupport::AppResult> RunEach(const std::vector<fs::path>& dirs,
                                                     const std::vector<std::string>& faults) {
    std::vector<testsupport::AppResult> results(dirs.size());
    for (std::size_t start = 0; start < dirs.size(); start += kParallelRuns) {
      std::vector<std::future<testsupport::AppResult>> running;
      for (std::size_t i = start; i < std::min(dirs.size(), start + kParallelRuns); ++i) {
        const std::string environment = faults[i].empty() ? "" : kFault + faults[i];
        running.push_back(std::async(std::launch::async, [dir = dirs[i], environment] {
          return testsupport::RunApp(kSecondVisit, "--scene Coloring", dir, environment);
        }));
      }
      for (std::size_t i = 0; i < running.size(); ++i) results[start + i] = running[i].get();
    }
    return results;
  }
  std::vector<testsupport::AppResult> RunEach(const std::vector<std::string>& faults, const std::string& prefix) {
    std::vector<fs::path> dirs;
    for (std::size_t i = 0; i < faults.size(); ++i) dirs.push_back(Copy(prefix + std::to_string(i)));
    return RunEach(dirs, faults);
  }

  // The stored fills after run `name`: the earlier save or the new one, nothing else.
  void ExpectWhole(const std::string& name, int& earlier, int& later) {
    const nlohmann::json fills = StoredFills(root_ / name / "data");
    if (fills == before_) {
      ++earlier;
    } else if (fills == after_) {
      ++later;
    } else {
      ADD_FAILURE() << name << ": " << fills.dump();
    }
  }

  fs::path root_;
  fs::path earlier_;
  nlohmann::json before_;
  nlohmann::json after_;
};

TEST_F(InterruptedSave, AKillAtAnyWriteLeavesOneWholeSave) {
  // Kill points until the run gets through without one; the run has a dozen or so writes.
  std::vector<testsupport::AppResult> results;
  for (int batch = 0; results.empty() || Killed(results.back()); ++batch) {
    ASSERT_LT(batch, 20) << "the second visit never finished";
    std::vector<std::string> faults;
    for (int n = 1; n <= kParallelRuns * 4; ++n) faults.push_back("kill-at=" + std::to_string(batch * 12 + n));
    for (auto& r : RunEach(faults, "kill" + std::to_string(batch) + "-")) results.push_back(std::move(r));
  }
  int earlier = 0, later = 0, killed = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (!Killed(results[i])) break;
    ++killed;
    ExpectWhole("kill" + std::to_string(i / 12) + "-" + std::to_string(i % 12), earlier, later);
  }
  RecordProperty("kill_points", killed);
  EXPECT_GT(killed, 5);
  EXPECT_GT(earlier, 0) << "some kills come before the save is in";
  EXPECT_GT(later, 0) << "kills after the commit keep the new save";
}

TEST_F(InterruptedSave, AFullDiskFromAnyWriteLeavesOneWholeSaveAndSaysSo) {
  std::vector<std::string> faults;
  for (int n = 1; n <= 15; ++n) faults.push_back("full-from=" + std::to_string(n));
  const auto results = RunEach(faults, "full");
  int earlier = 0, later = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    ASSERT_EQ(results[i].status, 0) << faults[i] << results[i].err;
    const int before = earlier;
    ExpectWhole("full" + std::to_string(i), earlier, later);
    if (earlier > before) {
      EXPECT_NE(results[i].out.find(kLostProgress), std::string::npos) << faults[i] << results[i].out;
    }
  }
  EXPECT_GT(earlier, 0);
  EXPECT_GT(later, 0);
}

// The same on a real file system with little room left, where one can be made.
TEST_F(InterruptedSave, LittleRoomLeftOnTheDiskLosesNoStoredFill) {
  if (geteuid() != 0) GTEST_SKIP() << "making a small file system needs root";
  std::vector<fs::path> dirs;
  std::vector<std::string> names;
  for (int freeKb = 64; freeKb <= 192; freeKb += 16) {
    names.push_back("room" + std::to_string(freeKb));
    const fs::path dir = root_ / names.back();
    fs::create_directories(dir / "data");
    if (::mount("tmpfs", (dir / "data").c_str(), "tmpfs", 0, "size=256k") != 0) break;
    dirs.push_back(dir);
    fs::copy(earlier_, dir / "data", fs::copy_options::recursive);
    // Takes all but freeKb of the room.
    std::ofstream filler(dir / "data" / "filler", std::ios::binary);
    const std::string block(1024, 'x');
    const auto room = fs::space(dir / "data").available / 1024;
    for (auto k = static_cast<std::uintmax_t>(freeKb); k < room; ++k) filler << block;
  }
  std::vector<testsupport::AppResult> results;
  if (dirs.size() == names.size()) results = RunEach(dirs, std::vector<std::string>(dirs.size()));
  int earlier = 0, later = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].status, 0) << names[i] << results[i].err;
    fs::remove(dirs[i] / "data" / "filler");
    ExpectWhole(names[i], earlier, later);
  }
  for (const auto& dir : dirs) ::umount((dir / "data").c_str());
  if (dirs.size() != names.size()) GTEST_SKIP() << "cannot mount a small file system";
  RecordProperty("lost_fills", static_cast<int>(results.size()) - earlier - later);
  EXPECT_EQ(earlier + later, 9);
}

}  // namespace
