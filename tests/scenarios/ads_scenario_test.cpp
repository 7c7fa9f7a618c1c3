// Ads through the real binary and the shipped configuration: the consent question behind the
// parent gate on the first start; with the gate switched off by a parent, the question itself,
// then an interstitial that stays until its close button (after three seconds) is tapped and is
// no test ad; in the puzzle, against the real game server, the back key under the entry
// interstitial, and a help right after it that flies a piece into its place; and "no ads",
// under which nothing shows and the help still comes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ads/house_ads.h"
#include "support/app_run.h"
#include "support/game_server_process.h"
#include "support/local_server.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;
namespace ha = engine::house_ads;
using testsupport::Entry;

// The ad creative: one of the game's own pictures, as our other apps would show theirs.
std::string CreativeBytes() {
  return testsupport::ReadAll(fs::path(PICTUREPLAY_BINARY).parent_path().parent_path() / "assets" / "Resimler" /
                              "Resim3.png");
}

// Set when any ad request asked for the server's test creatives.
std::atomic<bool> askedForTestAds{false};

void AdRoutes(httplib::Server& s) {
  for (const char* unit : {"/ads/house-interstitial-1.json", "/ads/house-rewarded-1.json"}) {
    s.Get(unit, [](const httplib::Request& req, httplib::Response& res) {
      if (req.has_param("test")) askedForTestAds = true;
      res.set_content(R"({"picture": "/ads/pictures/puzzle.png", "store": "https://store.example.org/puzzle",
                         "title": "Picture puzzles"})",
                      "application/json");
    });
  }
  s.Get("/ads/pictures/puzzle.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(CreativeBytes(), "image/png");
  });
}

bool Active(const nlohmann::json& tree, const std::string& name) {
  const auto entry = Entry(tree, name);
  return !entry.is_null() && entry["active"] == true;
}

// A configuration in which a parent has switched the gate off, so that a script can answer.
std::string NoGateConfig(const fs::path& dir, const std::string& server) {
  const auto file = dir / "ads.conf";
  std::ofstream(file) << "gameServerBase = " << server << "\nparentGate = off\n";
  return "--config '" + file.string() + "'";
}

TEST(AdsScenario, OnTheFirstStartTheConsentQuestionWaitsBehindTheParentGate) {
  test_support::LocalServer server(AdRoutes);
  const auto dir = testsupport::FreshDir("run");
  const auto file = [&](const char* name) { return (dir / name).string(); };
  std::ofstream(dir / "ads.conf") << "gameServerBase = " << server.Url("") << "\n";

  std::ostringstream s;
  s << "wait 0.6\nexpect-scene Menu\nscreenshot " << file("gate.png") << "\ndump tree " << file("gate.json") << "\n";
  // A child taps where the answers would be, then on the backdrop, then the cross.
  s << "tap 650 900\ntap 1270 900\ntap 100 100\nframes 2\ndump tree " << file("taps.json") << "\n";
  s << "tap-object GateCancel\nwait 0.3\ndump tree " << file("cancelled.json") << "\n";
  s << "tap-object ColouringMode\ntap-object PlayButton\nwait 1.2\nexpect-scene Album\n";
  s << "wait 0.3\ntap-object Shape-1\nwait 1.2\nexpect-scene Coloring\nwait 7.5\ndump tree " << file("colouring.json")
    << "\ndump settings " << file("settings.json") << "\n";
  const auto r = testsupport::RunApp(s.str(), "--scene Menu --config '" + (dir / "ads.conf").string() + "'", dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto read = [&](const char* name) { return nlohmann::json::parse(testsupport::ReadAll(dir / name)); };
  for (const char* dump : {"gate.json", "taps.json"}) {
    SCOPED_TRACE(dump);
    const auto tree = read(dump);
    EXPECT_TRUE(Active(tree, "ParentGate"));
    EXPECT_TRUE(Entry(tree, ha::kConsentPanelName).is_null()) << "no answer without the gate";
  }
  EXPECT_TRUE(Entry(read("cancelled.json"), ha::kConsentPanelName).is_null());
  EXPECT_TRUE(Entry(read("colouring.json"), ha::kAdOverlayName).is_null()) << "unanswered: no ad";
  EXPECT_FALSE(read("settings.json").contains(ha::kConsentAnswerKey));
}

TEST(AdsScenario, TheQuestionAnsweredYesThenAnInterstitialClosedByItsButtonAndNoTestAd) {
  ASSERT_FALSE(CreativeBytes().empty());
  askedForTestAds = false;
  test_support::LocalServer server(AdRoutes);
  const auto dir = testsupport::FreshDir("run");
  const auto file = [&](const char* name) { return (dir / name).string(); };

  std::ostringstream s;
  s << "wait 5.5\nexpect-scene Menu\nwait 0.5\n";
  s << "screenshot " << file("consent.png") << "\ndump tree " << file("consent.json") << "\n";
  s << "tap-object " << ha::kConsentYesName << "\nwait 0.3\n";
  s << "tap-object ColouringMode\ntap-object PlayButton\nwait 1.2\nexpect-scene Album\n";
  s << "wait 0.3\ntap-object Shape-1\nwait 1.2\nexpect-scene Coloring\n";
  // The interstitial comes 7 seconds into the first colouring visit.
  s << "wait 7.3\ndump tree " << file("shown.json") << "\n";
  // Taps all over it before its button is there change nothing.
  s << "tap 20 20\ntap 1900 1060\ntap 1785 135\ntap 20 1060\nwait 1\n";
  s << "screenshot " << file("interstitial.png") << "\nwait 2.2\n";
  s << "tap-object " << ha::kAdCloseName << "\nwait 0.3\ndump tree " << file("closed.json") << "\n";
  s << "dump settings " << file("settings.json") << "\ndump log /dev/stdout\n";
  const auto r = testsupport::RunApp(s.str(), NoGateConfig(dir, server.Url("")), dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto consent = nlohmann::json::parse(testsupport::ReadAll(dir / "consent.json"));
  EXPECT_TRUE(Active(consent, ha::kConsentPanelName));
  EXPECT_TRUE(Active(consent, ha::kConsentYesName));
  EXPECT_TRUE(Active(consent, ha::kConsentNoName));
  EXPECT_NE(Entry(consent, "Consent Text")["text"].get<std::string>().find("no information from this device"),
            std::string::npos);
  const auto settings = nlohmann::json::parse(testsupport::ReadAll(dir / "settings.json"));
  EXPECT_EQ(settings[ha::kConsentAnswerKey]["value"], ha::kConsentAgreed);

  const auto shown = nlohmann::json::parse(testsupport::ReadAll(dir / "shown.json"));
  EXPECT_TRUE(Active(shown, ha::kAdOverlayName));
  EXPECT_FALSE(Active(shown, ha::kAdCloseName)) << "no close button in the first three seconds";
  const auto closed = nlohmann::json::parse(testsupport::ReadAll(dir / "closed.json"));
  EXPECT_TRUE(Entry(closed, ha::kAdOverlayName).is_null());

  // The shipped configuration: a player's device, never a test one.
  EXPECT_FALSE(askedForTestAds);
  EXPECT_TRUE(Entry(shown, ha::kAdTestBadgeName).is_null());
  EXPECT_EQ(r.out.find("(test ad)"), std::string::npos);
  for (const char* line : {"Interstitial ad loaded with response : HouseAds house-interstitial-1: Picture puzzles",
                           "Showing interstitial ad.", "Interstitial ad full screen content opened.",
                           "Interstitial ad full screen content closed."}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
  EXPECT_EQ(r.out.find("Interstitial ad was clicked."), std::string::npos) << "no tap reached the picture";

  // The frame shows the creative over a dark cover, not the colouring screen.
  const auto frame = testsupport::Frame(dir / "interstitial.png");
  ASSERT_TRUE(frame);
  const engine::Rgba32 cover = testsupport::Pixel(*frame, 20, 540);
  EXPECT_LT(cover.r + cover.g + cover.b, 150);
}

int ActiveCells(const nlohmann::json& tree) {
  int cells = 0;
  for (const auto& entry : tree)
    if (std::string(entry["name"]).starts_with("Cell ") && entry["active"] == true) ++cells;
  return cells;
}

// From the menu, the answer given, to the first picture's 12-piece board.
std::string ToTheBoard(const char* answer) {
  return std::string("wait 0.6\ntap-object ") + answer + "\nwait 0.5\n" +
         "tap-object PuzzleMode\ntap-object PlayButton\nwait 1.2\nexpect-scene Pictures\n"
         "wait 0.3\ntap-object Picture1\nwait 0.3\ntap-object Level1\nwait 1.2\nexpect-scene Puzzle\n";
}

TEST(AdsScenario, UnderTheEntryInterstitialTheBackKeyStaysAndAHelpRightAfterSeatsAPiece) {
  const auto dir = testsupport::FreshDir("run");
  test_support::GameServerProcess server;
  ASSERT_FALSE(server.base().empty());
  const auto file = [&](const char* name) { return (dir / name).string(); };

  std::ostringstream s;
  s << ToTheBoard(ha::kConsentYesName);
  // The first puzzle of the run opens with an interstitial; its button comes after 3 seconds.
  // Before that, the back key three times: the game stays where it is.
  s << "wait 0.5\nkey Escape\nkey Escape\nkey Escape\nwait 1.2\nexpect-scene Puzzle\n";
  s << "dump tree " << file("under.json") << "\nwait 1.5\n";
  // Once the button shows, the back key closes the ad, and only the ad.
  s << "dump tree " << file("interstitial.json") << "\nkey Escape\nwait 1.2\nexpect-scene Puzzle\n";
  s << "dump tree " << file("before.json") << "\n";
  // The interstitial's reload has come by now; the rewarded ad must still be there.
  s << "wait 1\ntap-object HelpButton\nwait 4\nscreenshot " << file("rewarded.png") << "\n";
  s << "dump tree " << file("rewarded.json") << "\nwait 6.2\nscreenshot " << file("flight.png") << "\n";
  // The piece starts slowly and speeds up; a few seconds bring it home.
  s << "wait 6\ndump tree " << file("after.json") << "\ndump log /dev/stdout\n";
  const auto r = testsupport::RunApp(s.str(), "--scene Menu " + NoGateConfig(dir, server.base()), dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto read = [&](const char* name) { return nlohmann::json::parse(testsupport::ReadAll(dir / name)); };
  EXPECT_TRUE(Active(read("under.json"), ha::kAdOverlayName)) << "the back key does not go through an ad";
  EXPECT_TRUE(Active(read("interstitial.json"), ha::kAdCloseName));
  const auto before = read("before.json");
  EXPECT_TRUE(Entry(before, ha::kAdOverlayName).is_null());
  const auto rewarded = read("rewarded.json");
  EXPECT_TRUE(Active(rewarded, ha::kAdOverlayName));
  EXPECT_EQ(Entry(rewarded, std::string(ha::kAdCountdownName) + " Number")["text"], "6");
  EXPECT_EQ(Entry(rewarded, "HelpButton")["interactable"], false);
  const auto after = read("after.json");
  EXPECT_TRUE(Entry(after, ha::kAdOverlayName).is_null());
  EXPECT_EQ(ActiveCells(after), ActiveCells(before) - 1) << "one piece seated by the help";
  for (const char* line : {"Interstitial ad loaded with response : HouseAds house-interstitial-1: Dot Garden\n",
                           "Rewarded ad loaded with response : HouseAds house-rewarded-1: Shape Train\n",
                           "Showing rewarded ad.", "Rewarded ad paid 0 EUR.", "Rewarded ad granted a reward: 1 Help",
                           "Rewarded ad full screen content closed."}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  }
}

TEST(AdsScenario, WithNoAdsNoneShowsAndTheHelpStillSeatsAPiece) {
  const auto dir = testsupport::FreshDir("run");
  test_support::GameServerProcess server;
  ASSERT_FALSE(server.base().empty());
  const auto file = [&](const char* name) { return (dir / name).string(); };

  std::ostringstream s;
  s << ToTheBoard(ha::kConsentNoName) << "wait 3.5\ndump tree " << file("before.json") << "\n";
  s << "tap-object HelpButton\nwait 6\ndump tree " << file("after.json") << "\ndump log /dev/stdout\n";
  const auto r = testsupport::RunApp(s.str(), "--scene Menu " + NoGateConfig(dir, server.base()), dir);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto read = [&](const char* name) { return nlohmann::json::parse(testsupport::ReadAll(dir / name)); };
  const auto before = read("before.json");
  EXPECT_TRUE(Entry(before, ha::kAdOverlayName).is_null()) << "no interstitial at the entry";
  const auto after = read("after.json");
  EXPECT_TRUE(Entry(after, ha::kAdOverlayName).is_null());
  EXPECT_EQ(ActiveCells(after), ActiveCells(before) - 1) << "the help came without an ad";
  EXPECT_EQ(r.out.find("Showing interstitial ad."), std::string::npos);
  EXPECT_EQ(r.out.find("Showing rewarded ad."), std::string::npos);
}

}  // namespace
