// Application services: the per-user folders, atomic whole-file rewrites, file creation that
// keeps content, and which addresses may be opened in the browser, each opening logged.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/write_faults.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::App;

// Directory iteration has no fixed order, hence the sort. Names with a leading dot are listed too,
// so a forgotten temporary file makes a comparison fail.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Looks for the text anywhere within a line, but only in error lines; the same words in an
// ordinary line do not count.
bool HasErrorNaming(const std::string& text) {
  for (const auto& line : engine::Log::Lines()) {
    if (line.error && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

using testsupport::ScopedEnv;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testsupport::FreshDir("app"); }

  fs::path dir_;
};

TEST_F(AppTest, FoldersFollowXdgThenHomeAndAreCreated) {
  ScopedEnv data("XDG_DATA_HOME", (dir_ / "xdg-data").string());
  ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");  // relative values are to be ignored
  ScopedEnv home("HOME", (dir_ / "home").string());
  // Comes after the variables are set and before a folder is first asked for, so the answers below
  // rest on these values and not on an earlier test's.
  App::ResetForTests();

  EXPECT_EQ(App::DataDir(), dir_ / "xdg-data" / "PicturePlay");
  EXPECT_TRUE(fs::is_directory(dir_ / "xdg-data" / "PicturePlay"));
  // The relative cache value is passed over, so the folder is built from HOME with ".cache" added,
  // while the absolute data value above wins over HOME.
  EXPECT_EQ(App::CacheDir(), dir_ / "home" / ".cache" / "PicturePlay");
  EXPECT_TRUE(fs::is_directory(dir_ / "home" / ".cache" / "PicturePlay"));

  App::SetDataDir(dir_ / "chosen");
  // A folder set by hand is used just as given, with no "PicturePlay" added below it, and is
  // created too.
  EXPECT_EQ(App::DataDir(), dir_ / "chosen");
  EXPECT_TRUE(fs::is_directory(dir_ / "chosen"));
}

TEST_F(AppTest, WriteFileReplacesWholeContentAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "Veri.json";
  // The first content is longer on purpose: a rewrite in place that did not cut the file would
  // leave its tail behind the new bytes.
  ASSERT_TRUE(App::WriteFile(file, "an older and much longer content"));
  // The length is given because the text holds a zero byte: 3 letters, the zero and 5 letters make
  // 9. Without it the string would stop after "new".
  const std::string bytes("new\0bytes", 9);
  ASSERT_TRUE(App::WriteFile(file, bytes));
  EXPECT_EQ(App::ReadFile(file), bytes);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"Veri.json"});
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(AppTest, FailedWriteLeavesNothingBehind) {
  // The final rename fails over a folder, after the temporary file was written.
  fs::create_directory(dir_ / "taken");
  // A file inside lets the end of the test check that the failed rename also left the folder's
  // content alone.
  std::ofstream(dir_ / "taken" / "inside") << "x";
  EXPECT_FALSE(App::WriteFile(dir_ / "taken", "bytes"));
  EXPECT_TRUE(HasErrorNaming((dir_ / "taken").string()));

  // Here the parent folder does not exist, so the write fails earlier than in the case above. The
  // listing at the end shows that the folder was not created on the way.
  const fs::path nowhere = dir_ / "missing" / "1 - Images.png";
  EXPECT_FALSE(App::WriteFile(nowhere, "bytes"));
  EXPECT_TRUE(HasErrorNaming(nowhere.string()));

  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"taken"});
  EXPECT_EQ(Entries(dir_ / "taken"), std::vector<std::string>{"inside"});
}

// A process stopped between writing a temporary file and renaming it leaves the temporary; the
// next start removes it when it first uses the folder, and the file itself keeps its content.
TEST_F(AppTest, AKillBeforeTheRenameLeavesATemporaryTheNextStartRemoves) {
  const fs::path file = dir_ / "Veri.json";
  ASSERT_TRUE(App::WriteFile(file, "earlier"));
  // The kill has to hit a real process, so a child does the writing. The fault is set up in the
  // child's own memory and the test process keeps running without it.
  const pid_t child = ::fork();
  if (child == 0) {
    engine::write_faults::Configure("kill-at=1");
    // The child should die inside this call. If it came back, the plain exit that follows would
    // make the WIFSIGNALED check fail instead of letting the child run on through the tests.
    App::WriteFile(file, "later");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  const auto left = Entries(dir_);
  ASSERT_EQ(left.size(), 2u);
  // The list is sorted and '.' comes before 'V', so the temporary is the first entry and Veri.json
  // the second.
  const fs::path temporary = dir_ / left[0];
  EXPECT_TRUE(left[0].starts_with(".Veri.json.tmp-")) << left[0];
  EXPECT_EQ(App::ReadFile(file), "earlier");

  // Only once it is old enough not to be another instance's write in progress.
  App::SetDataDir(dir_);
  // Called for its effect: the first use of the folder looks for leftovers. The temporary is only
  // moments old, so it has to survive this pass.
  App::DataDir();
  EXPECT_TRUE(fs::exists(temporary));
  // Two minutes back is enough to count as old. The file's time is moved so that the test need not
  // wait.
  fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  // The folder has already been used once, and the clearing belongs to the first use. The reset
  // makes the next DataDir call count as a new start.
  App::ResetForTests();
  App::SetDataDir(dir_);
  EXPECT_EQ(App::DataDir(), dir_);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"Veri.json"});
  EXPECT_TRUE(engine::Log::Contains("removed a temporary file left by an interrupted write: " + temporary.string()));
}

TEST_F(AppTest, OnlyTemporariesOfOurNamingAreRemoved) {
  // The pattern is a dot, a name, ".tmp-" and then exactly six letters or digits ending the file
  // name.
  const std::vector<std::string> ours = {".0 - Images.png.tmp-a1B2c3", ".Veri.json.tmp-XyZ789"};
  // Each name breaks the pattern in one way: no temporary part, no leading dot, five characters,
  // seven, an underscore among the six, no name before ".tmp-", and an extension after it.
  const std::vector<std::string> others = {"Veri.json",           "0 - Images.png.tmp-a1B2c3", ".x.tmp-abc12",
                                           ".x.tmp-abc1234",      ".x.tmp-ab_c12",             ".tmp-abc123",
                                           ".x.tmp-abc123.jpg"};
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& name : ours) std::ofstream(dir_ / name) << "x";
  for (const auto& name : others) std::ofstream(dir_ / name) << "x";
  fs::create_directory(dir_ / ".folder.tmp-abc123");
  // Everything is made an hour old, the folder with a matching name included, so whatever stays
  // was spared for its name or kind and not for its age.
  for (const auto& entry : fs::directory_iterator(dir_)) fs::last_write_time(entry.path(), old);

  EXPECT_EQ(App::RemoveStaleTemporaries(dir_), 2);
  auto expected = others;
  expected.push_back(".folder.tmp-abc123");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir_), expected);
  // Two files were removed and two lines logged: one for each, and none for the entries left
  // alone.
  EXPECT_EQ(engine::Log::Lines().size(), 2u);
  EXPECT_EQ(App::RemoveStaleTemporaries(dir_ / "missing"), 0);
}

TEST_F(AppTest, CreateFileKeepsExistingContent) {
  const fs::path file = dir_ / "OtherGames.json";
  EXPECT_FALSE(App::FileExists(file));
  // A missing file reads as no value, whereas the empty file created below reads as an empty
  // string; callers can tell the two apart.
  EXPECT_EQ(App::ReadFile(file), std::nullopt);
  EXPECT_TRUE(engine::Log::Lines().empty());  // a missing file is not a fault by itself

  ASSERT_TRUE(App::CreateFile(file));
  EXPECT_TRUE(App::FileExists(file));
  EXPECT_EQ(App::ReadFile(file), "");
  ASSERT_TRUE(App::WriteFile(file, "[1]"));
  // Creating a file that is already there counts as success and leaves its bytes alone, so it can
  // be called without asking first.
  ASSERT_TRUE(App::CreateFile(file));
  EXPECT_EQ(App::ReadFile(file), "[1]");
  // A folder exists on the disk but is not a file, so the answer is no.
  EXPECT_FALSE(App::FileExists(dir_));
}

// Every store sets its damaged files aside the same way: beside, under a name nothing has, with
// what belongs to it, and one error line saying where.
TEST_F(AppTest, ADamagedFileIsSetAsideBesideItselfWithItsCompanionsAndOneLine) {
  const fs::path file = dir_ / "store.db";
  constexpr const char* kCompanions[] = {"-wal", "-shm"};
  std::vector<fs::path> asides;
  for (int round = 0; round < 2; ++round) {  // the same second twice: the second name differs
    ASSERT_TRUE(App::WriteFile(file, "round " + std::to_string(round)));
    ASSERT_TRUE(App::WriteFile(file.string() + "-wal", "log"));
    // Clears whatever the two writes may have logged, so that the count of one line below covers
    // the setting aside alone.
    engine::Log::Clear();
    const auto aside = App::SetAsideDamaged(file, "test store", "no header", kCompanions);
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->parent_path(), dir_);
    EXPECT_TRUE(aside->filename().string().starts_with(std::string("store.db") + App::kDamagedSuffix)) << *aside;
    EXPECT_EQ(App::ReadFile(*aside), "round " + std::to_string(round));
    // A companion takes the new name plus its old ending, so the set still belongs together after
    // the move.
    EXPECT_EQ(App::ReadFile(aside->string() + "-wal"), "log");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(engine::Log::Lines()[0].error);
    EXPECT_EQ(engine::Log::Lines()[0].text, App::DamagedLog(file, "test store", "no header", *aside));
    asides.push_back(*aside);
  }
  EXPECT_NE(asides[0], asides[1]);

  // A file still in use keeps its place; a copy goes aside.
  ASSERT_TRUE(App::WriteFile(file, "still read"));
  // Keep copies instead of moving: both paths can be read afterwards, and the log line speaks of a
  // copy.
  const auto copy = App::SetAsideDamaged(file, "test log", "frame 3", {}, App::Aside::Keep);
  ASSERT_TRUE(copy);
  EXPECT_EQ(App::ReadFile(file), "still read");
  EXPECT_EQ(App::ReadFile(*copy), "still read");
  EXPECT_TRUE(HasErrorNaming("a copy is kept as '" + copy->string() + "'"));

  // Nothing to move: no name comes back, and the line says it could not be done.
  engine::Log::Clear();
  EXPECT_FALSE(App::SetAsideDamaged(dir_ / "gone.json", "test file", "empty"));
  // The expected text stops after the colon, so the reason that follows it is not compared.
  EXPECT_TRUE(HasErrorNaming("test file '" + (dir_ / "gone.json").string() + "' is damaged (empty); it cannot be set aside: "));
}

TEST_F(AppTest, OpenUrlAcceptsOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"http://example.org/", true},
      {"https://example.org/page?a=b#top", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"hTtP://x", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org/", false},
      {"http://x y", false},
      {"http://x\ny", false},
      {std::string("http://x\0y", 10), false},
      {" https://example.org/", false},
      {"http://", false},
      {"", false},
  };
  std::vector<std::string> accepted;
  for (const auto& c : cases) {
    engine::Log::Clear();
    EXPECT_EQ(App::OpenUrl(c.url), c.accepted) << c.url;
    const auto& lines = engine::Log::Lines();
    if (c.accepted) {
      accepted.push_back(c.url);
      EXPECT_TRUE(App::IsWebAddress(c.url));
      EXPECT_EQ(lines, (std::vector<engine::LogLine>{{false, App::kOpeningLog + c.url}}));
    } else {
      EXPECT_FALSE(App::IsWebAddress(c.url));
      ASSERT_EQ(lines.size(), 1u) << c.url;
      EXPECT_TRUE(lines[0].error);
      // One of the refused addresses holds a line break; the log line must not carry it over, or
      // one entry would look like two.
      EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << lines[0].text;
    }
  }
  EXPECT_EQ(App::OpenedUrls(), accepted);
}

TEST_F(AppTest, TheBrowserOpenerGetsTheAddressAndAMissingOneIsAnErrorLine) {
  App::SetBrowserEnabled(true);
  const fs::path bin = dir_ / "bin";
  fs::create_directories(bin);
  // The search path now holds only this folder, still empty, so an opener installed on the machine
  // cannot be found. It is also why the script below calls mv by its full path.
  ScopedEnv path("PATH", bin.string());
  const std::string url = "https://example.org/privacy-policy.html";

  // Not installed: said on one error line, and nothing else happens.
  engine::Log::Clear();
  EXPECT_FALSE(App::OpenUrl(url));
  EXPECT_TRUE(HasErrorNaming("xdg-open"));
  EXPECT_TRUE(HasErrorNaming(url));

  // An opener that writes down what it was given.
  const fs::path seen = dir_ / "seen.txt";
  // The script writes to a side file and then renames it, so seen.txt appears only when complete;
  // the waiting loop could otherwise read it half written.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << ".tmp' && /bin/mv '"
                                  << seen.string() << ".tmp' '" << seen.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  engine::Log::Clear();
  EXPECT_TRUE(App::OpenUrl(url));
  // OpenUrl may return before the script has finished, so the test looks again every 10 ms, up to
  // 500 times, which makes about 5 seconds at most.
  for (int i = 0; i < 500 && !fs::exists(seen); ++i) ::usleep(10000);
  EXPECT_EQ(App::ReadFile(seen), url);
  for (const auto& line : engine::Log::Lines()) EXPECT_FALSE(line.error) << line.text;
}

}  // namespace
