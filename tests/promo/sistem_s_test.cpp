// The other-apps banner: the first-record rule, the cache written once and whole, the start
// without the server, the picture and its copy, what does not fit, and the tap behind the gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/banner_fixture.h"

namespace promotest {
namespace {

using test_support::BannerTest;
using test_support::kPictureColour;
using test_support::PictureBytes;
using test_support::Record;

// The two records get different pages, so a check on the opened address or on the cache tells
// which record was used.
const std::string kPage1 = "https://store.example.org/app1";

// Matches on the start of the file name, as whatever follows the suffix is not fixed here.
// Directory order is unspecified, so callers go by the count, or take the first entry once they
// know there is exactly one.
std::vector<std::filesystem::path> DamagedCopies() {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(engine::App::DataDir()))
    if (entry.path().filename().string().starts_with("OtherGames.json" + std::string(engine::App::kDamagedSuffix)))
      found.push_back(entry.path());
  return found;
}
const std::string kPage2 = "https://store.example.org/app2";

// Shows the whole path of a good list: read, kept in order, cached, shown, tapped. The answer has
// to be served before Enter(), which is where the list is fetched.
TEST_F(BannerTest, AFirstAppNumberedOneShowsWithItsPictureAndATapOpensItsPageBehindTheGate) {
  const std::string list = "[" + Record(1, "{picture}", kPage1) + "," + Record(2, "{picture}", kPage2) + "]";
  Serve(list);
  Enter();
  ASSERT_TRUE(BannerShown());
  ASSERT_TRUE(BannerPicture());
  EXPECT_EQ(BannerPicture()->GetPixel(3, 3), kPictureColour);
  ASSERT_EQ(Sistem().database.size(), 2u);
  EXPECT_EQ(Sistem().database[1].UygulamaURL, kPage2);
  ASSERT_TRUE(Sistem().Uygulamam);
  EXPECT_EQ(Sistem().Uygulamam->PaketAdi, "org.example.app1");
  // Both sides are compared as rewritten JSON: the expected text goes through the same parser and
  // writer, so spacing in the served list cannot make a difference.
  EXPECT_EQ(Cache(), engine::WriteJson(engine::ParseJson(Complete(list))));

  ASSERT_FALSE(driver.RunLine(std::string("tap-object ") + scenes::promo::kBannerName));
  EXPECT_TRUE(engine::App::OpenedUrls().empty()) << "a child's tap alone opens nothing";
  test_support::AnswerParentGate(driver);
  // Comparing the whole list, not just its last entry, also proves that the page was opened once
  // and nothing else with it.
  EXPECT_EQ(engine::App::OpenedUrls(), std::vector<std::string>{kPage1});
}

TEST_F(BannerTest, OnlyTheFirstRecordDecides) {
  // shownBefore is the state the test gives the banner between the scene load and its first frame;
  // the other two are what must hold once the requests have settled.
  struct Case {
    const char* what;
    std::string list;
    bool shownBefore;
    bool shownAfter;
    bool chosen;  // Uygulamam set
  };
  // An empty list leaves the banner as it was, hence one row for each starting state. A first
  // record numbered 2 hides a shown banner yet is still chosen. A record that does not fit spoils
  // the choice even when the first one is good. 4294967297 is 2^32 + 1: cut to 32 bits it would
  // become 1 and wrongly show the banner.
  const Case cases[] = {
      {"first numbered 2, a later 1", "[" + Record(2, "{picture}", kPage2) + "," + Record(1, "{picture}", kPage1) + "]",
       true, false, true},
      {"an empty list, banner hidden", "[]", false, false, false},
      {"an empty list, banner shown", "[]", true, true, false},
      {"a second record without its page", "[" + Record(1, "{picture}", kPage1) + R"(,{"UygulamaID":1}])", false,
       false, false},
      {"a number written as text", R"([{"UygulamaID":"1","UygulamaAdi":"a","ResimURL":"b","UygulamaURL":"c","PaketAdi":"d"}])",
       false, false, false},
      {"a number beyond 32 bits", R"([{"UygulamaID":4294967297,"UygulamaAdi":"a","ResimURL":"b","UygulamaURL":"c","PaketAdi":"d"}])",
       false, false, false},
      {"not a list", R"({"UygulamaID":1})", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A readable cache is not overwritten by a later list, so one left from the previous row would
    // fail the cache check below.
    std::filesystem::remove(SistemS::CachePath());
    Serve(c.list);
    // The scene is loaded by hand instead of through Enter(), because the banner's state must be
    // set after the load and before the first frame.
    world.LoadSceneNow(shell::kMenuScene);
    Banner()->SetActive(c.shownBefore);  // as the scene might have set it
    world.Frame();
    test_support::SettleRequests(world);
    EXPECT_EQ(BannerShown(), c.shownAfter);
    EXPECT_EQ(Sistem().Uygulamam.has_value(), c.chosen);
    EXPECT_EQ(Cache(), engine::WriteJson(engine::ParseJson(Complete(c.list)))) << "what parses is cached";
    // Called directly, since the banner is hidden in several rows: the choice, not the visibility,
    // decides whether the gate opens.
    Sistem().LinkeTikla();
    EXPECT_EQ(shell::ParentGate::Current() != nullptr, c.chosen) << "a tap without a first app does nothing";
    // A gate left open would still be Current() in the next row and spoil its check.
    shell::ParentGate::CancelCurrent();
  }
}

// The third record is whole, so a database of one shows that reading stops at the misfit rather
// than skipping it. The banner stays hidden although the record kept is numbered 1.
TEST_F(BannerTest, ARecordThatDoesNotFitKeepsTheOnesReadBeforeIt) {
  Serve("[" + Record(1, "{picture}", kPage1) + R"(,{"UygulamaID":3,"UygulamaAdi":"x"},)" + Record(1, "{picture}", kPage2) +
        "]");
  Enter();
  ASSERT_EQ(Sistem().database.size(), 1u);
  EXPECT_EQ(Sistem().database[0].UygulamaURL, kPage1);
  EXPECT_FALSE(BannerShown());
}

TEST_F(BannerTest, AnswersThatAreNoListCacheNothingAndLeaveTheBanner) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  // This list would show the banner with status 200, so in the two error rows it is the status
  // alone that refuses it.
  const std::string list = "[" + Record(1, "{picture}", kPage1) + "]";
  const Case cases[] = {
      {"one address", 200, "https://apps.example.org/maker\n"},
      {"an empty body", 200, ""},
      {"an error page with a list in it", 404, list},
      {"a server fault with a list in it", 500, list},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve(c.body, c.status);
    Enter();
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(engine::App::FileExists(SistemS::CachePath()));
  }
}

// The second list's first app is numbered 2, which makes the change visible: the banner goes, the
// chosen app is the new one, and the cache text stays as the first start wrote it.
TEST_F(BannerTest, ASecondStartWithAChangedListAppliesItButKeepsTheFirstCache) {
  const std::string first = "[" + Record(1, "{picture}", kPage1) + "]";
  Serve(first);
  Enter();
  const std::string cached = Cache();
  EXPECT_EQ(cached, engine::WriteJson(engine::ParseJson(Complete(first))));

  Serve("[" + Record(2, "{picture}", kPage2) + "]");
  Enter();
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(Sistem().Uygulamam->UygulamaURL, kPage2);
  EXPECT_EQ(Cache(), cached);
}

TEST_F(BannerTest, WithoutTheServerTheBannerComesFromTheCacheWithItsPictureCopy) {
  Serve("[" + Record(1, "{picture}", kPage1) + "]");
  Enter();
  ASSERT_TRUE(engine::App::FileExists(SistemS::PicturePath()));
  // Taken after the online start, to be compared once both rounds below are over.
  const int fetched = listRequests;

  // The device says it is offline; then it says it is online but the server does not answer.
  struct Case {
    const char* what;
    bool reachable;
  };
  for (const Case& c : {Case{"offline", false}, Case{"server gone", true}}) {
    SCOPED_TRACE(c.what);
    engine::App::SetNetworkReachable(c.reachable);
    // Nothing listens on this port, so whatever the banner shows in either round must come from
    // the files of the first start.
    UseServer(test_support::LoopbackUrl(test_support::UnusedPort(), ""));
    Enter();
    EXPECT_TRUE(BannerShown());
    ASSERT_TRUE(BannerPicture());
    EXPECT_EQ(BannerPicture()->GetPixel(0, 0), kPictureColour);
    ASSERT_FALSE(driver.RunLine(std::string("tap-object ") + scenes::promo::kBannerName));
    test_support::AnswerParentGate(driver);
    EXPECT_EQ(engine::App::OpenedUrls().back(), kPage1);
  }
  EXPECT_EQ(listRequests, fetched) << "offline asks nothing";

  // Without the picture copy the banner shows without a picture; without a cache it stays hidden.
  std::filesystem::remove(SistemS::PicturePath());
  // Needed again, as the last round above left the device saying it is online.
  engine::App::SetNetworkReachable(false);
  Enter();
  EXPECT_TRUE(BannerShown());
  EXPECT_FALSE(BannerPicture());
  std::filesystem::remove(SistemS::CachePath());
  Enter();
  EXPECT_FALSE(BannerShown());

  // A damaged cache shows nothing and goes aside, saying so.
  std::ofstream(SistemS::CachePath()) << "[{\"Uygul";
  engine::Log::Clear();
  Enter();
  EXPECT_FALSE(BannerShown());
  EXPECT_EQ(DamagedCopies().size(), 1u);
  // No good list can arrive offline, so the cache's place stays empty after the damaged file has
  // moved.
  EXPECT_FALSE(engine::App::FileExists(SistemS::CachePath()));
}

// A cache cut short or emptied (a kill, a full disk) is no list: the next good download takes
// its place and the damaged text is kept beside it, with a line, whether the start is online or not.
TEST_F(BannerTest, ADamagedCacheIsSetAsideAndReplacedByTheNextGoodList) {
  const std::string list = "[" + Record(1, "{picture}", kPage1) + "]";
  for (const std::string& damaged : {std::string("[{\"UygulamaID\":1,\"Uyg"), std::string()}) {
    SCOPED_TRACE(damaged);
    // Copies from the round before would make the count below two instead of one.
    for (const auto& copy : DamagedCopies()) std::filesystem::remove(copy);
    // The temporary stream closes at the end of this statement, so the text is on file before
    // Enter() reads it.
    std::ofstream(SistemS::CachePath()) << damaged;
    Serve(list, 200, PictureBytes(kPictureColour));
    engine::Log::Clear();
    Enter();
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(Cache(), engine::WriteJson(engine::ParseJson(Complete(list)))) << "the good list is cached";
    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    // ReadFile gives an optional, and one without a value equals no string: the copy must be
    // readable as well as unchanged.
    EXPECT_EQ(engine::App::ReadFile(copies[0]), damaged);
    EXPECT_TRUE(engine::Log::ContainsError(
        engine::App::DamagedLog(SistemS::CachePath(), SistemS::kCacheWhat, SistemS::kCacheUnreadable, copies[0])));
    EXPECT_TRUE(engine::App::FileExists(SistemS::PicturePath())) << "the new cache's picture is kept for offline";
    // Without this the next round would find the old copy and prove nothing about a new one.
    std::filesystem::remove(SistemS::PicturePath());
  }
}

TEST_F(BannerTest, APictureThatDoesNotComeKeepsTheBannerWithoutItAndSaysWhy) {
  struct Case {
    const char* what;
    std::string picture;  // empty: 404
    bool errorLine;       // the image gate's refusal is an error line; a failed request an ordinary one
  };
  const Case cases[] = {{"not found", "", false}, {"no picture", "GIF89a not what it claims", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(SistemS::CachePath());
    Serve("[" + Record(1, "{picture}", kPage1) + "]", 200, c.picture);
    engine::Log::Clear();
    Enter();
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(BannerPicture());
    EXPECT_FALSE(engine::App::FileExists(SistemS::PicturePath()));
    bool said = false;
    // The kind of line is what counts, not its wording: one line with text whose error flag
    // matches the row is enough.
    for (const auto& line : engine::Log::Lines()) said = said || (line.error == c.errorLine && !line.text.empty());
    EXPECT_TRUE(said);
  }
}

TEST_F(BannerTest, ThePictureCopyIsOnlyOfTheCachedListsFirstApp) {
  Serve("[" + Record(1, "{picture}", kPage1) + "]", 200, PictureBytes(kPictureColour));
  Enter();
  // A later list names another picture: it shows, but the copy stays the cached app's.
  Serve("[" + Record(1, "{picture}?v=2", kPage2) + "]", 200, PictureBytes({200, 30, 30, 255}));
  Enter();
  ASSERT_TRUE(BannerPicture());
  // The extra parentheses are needed because the preprocessor would split the braces at their
  // commas into separate macro arguments.
  EXPECT_EQ(BannerPicture()->GetPixel(0, 0), (engine::Rgba32{200, 30, 30, 255}));
  auto copy = engine::LoadImageFile(SistemS::PicturePath());
  ASSERT_TRUE(copy);
  // The two pictures differ in colour, so this pixel tells that the copy is still the first
  // list's.
  EXPECT_EQ(copy.texture->GetPixel(0, 0), kPictureColour);
}

}  // namespace
}  // namespace promotest
