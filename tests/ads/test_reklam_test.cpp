// The ad scheduler on "Music": one initialisation per run, the first loads a second in, the
// countdown in the play scenes, reloads after shows and help requests (and what they drop), the
// help paid to a live board only, and the exact log texts.
#include "ads_fixture.h"

#include "shell/notice.h"
#include "shell/parent_gate.h"

namespace adstest {
namespace {

using engine::LogLine;

// Drives the scheduler through game time and reads its effects from the scripted backend's counts,
// the ads service's settings and the log. Config and scripted answers are set before "Menu" is
// entered, because the scheduler starts in the first frame there and sends its first loads a
// second later. Events from the backend reach it in a later frame, hence the Frame call between a
// payment or a close and its check. The same scheduler serves the scenes that follow, so countdown
// and loaded ads carry over from the menu into play.
TEST_F(AdsTest, StartInitialisesOnceAndLoadsBothKindsASecondLater) {
  engine::SetCurrentConfig([] {
    engine::Config c;
    c.interstitialAdUnit = "unit-a";
    c.rewardedAdUnit = "unit-b";
    c.testDeviceId = "0123456789abcdef0123456789abcdef";
    return c;
  }());
  Enter(shell::kMenuScene);
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_TRUE(engine::AdsService::pauseAppWhileShowing());
  EXPECT_TRUE(engine::AdsService::eventsOnMainThread());
  EXPECT_EQ(engine::AdsService::requestConfiguration().testDeviceIds,
            (std::vector<std::string>{engine::AdsService::kSimulatorId}))
      << "a player's device is no test device";
  EXPECT_FALSE(TestReklam::_isInitialized) << "the completion comes in a later frame";
  world.Frame();
  EXPECT_TRUE(TestReklam::_isInitialized);
  world.RunSeconds(0.8);
  EXPECT_TRUE(ads->loads.empty()) << "not before a second";
  world.RunSeconds(0.3);
  ASSERT_EQ(ads->loads.size(), 2u);
  EXPECT_EQ(ads->loads[0].adUnitId, "unit-a");
  EXPECT_EQ(ads->loads[1].adUnitId, "unit-b");
  world.Frame();
  // The whole log is compared, in order, so a new line logged anywhere between the start and the
  // first answers has to be added here in its place.
  const std::vector<LogLine> expected = {
      {false, TestReklam::kInitialising},
      {false, "Adapter ScriptedAdapter is Ready"},
      {false, TestReklam::kInitialised},
      {false, "Loading interstitial ad."},
      {false, "Loading rewarded ad."},
      {false, "Interstitial ad loaded with response : scripted unit-a"},
      {false, "Rewarded ad loaded with response : scripted unit-b"},
  };
  EXPECT_EQ(engine::Log::Lines(), expected);

  // Coming back to the menu brings a copy of "Music" that neither initialises nor loads.
  Enter(shell::kPicturesScene);
  Enter(shell::kMenuScene);
  // Twice the wait before the first loads, so a load started by the copy would have been counted
  // by now.
  world.RunSeconds(2.0);
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_EQ(ads->loads.size(), 2u);
}

TEST_F(AdsTest, OnlyADevelopersTestModeListsTheTestDevice) {
  engine::SetCurrentConfig([] {
    engine::Config c;
    c.testDeviceId = "0123456789abcdef0123456789abcdef";
    c.adTestMode = true;
    return c;
  }());
  Enter(shell::kMenuScene);
  EXPECT_EQ(engine::AdsService::requestConfiguration().testDeviceIds,
            (std::vector<std::string>{engine::AdsService::kSimulatorId, "0123456789abcdef0123456789abcdef"}));
}

TEST_F(AdsTest, ATapOnAnAdAsksTheParentGateAndOpensNothingByItself) {
  Enter(shell::kMenuScene);
  ASSERT_TRUE(engine::AdsService::clickThrough());
  // The scheduler installed this handler when it started; calling it directly does what a tap on
  // an ad would do.
  engine::AdsService::clickThrough()("https://store.example.org/stars");
  world.Frame();
  EXPECT_NE(shell::ParentGate::Current(), nullptr);
  EXPECT_TRUE(engine::App::OpenedUrls().empty());
}

TEST_F(AdsTest, InitialisationWithoutStatusIsAnErrorButTheAdsStillLoad) {
  // The completion still comes, but with no status in it. The flag stays false and both loads go
  // out all the same, so loading does not depend on the flag.
  ads->initStatus.reset();
  Enter(shell::kMenuScene);
  world.RunSeconds(1.1);
  EXPECT_TRUE(engine::Log::ContainsError(TestReklam::kInitialisedNoStatus));
  EXPECT_FALSE(TestReklam::_isInitialized);
  EXPECT_EQ(ads->loads.size(), 2u);
}

TEST_F(AdsTest, FailedAndEmptyLoadsAreLoggedAndHoldNothing) {
  ads->interstitialAnswers.push_back({false, std::string("no fill")});
  // Neither an ad nor an error, which the scheduler has to tell apart from an ordinary failure
  // such as the "no fill" above.
  ads->rewardedAnswers.push_back({false, std::nullopt});
  Enter(shell::kMenuScene);
  world.RunSeconds(1.2);
  EXPECT_TRUE(engine::Log::ContainsError("Interstitial ad failed to load an ad with error : no fill"));
  EXPECT_TRUE(engine::Log::ContainsError("Unexpected error: Rewarded load event fired with null ad and null error."));
  EXPECT_FALSE(Scheduler()._interstitialAd);
  EXPECT_FALSE(Scheduler()._rewardedAd);
}

TEST_F(AdsTest, TwoMinutesInThePuzzleGiveShowAttemptsAt59And119Seconds) {
  StartWithAdsLoaded();
  EnterPlayScene(shell::kPuzzleScene);
  const double started = engine::Time::time();
  std::vector<double> shows;
  int seen = 0;
  // Going frame by frame gives the time of a show to within a frame. The shows come 60 seconds
  // apart, so 125 seconds have room for those at 59 and 119 and not for a third.
  while (engine::Time::time() - started < 125.0) {
    world.Frame();
    // The count grows with each show, so a rise marks the frame of a new one. The ad is closed in
    // that same frame because the countdown stands still under an ad; left open, it would keep the
    // second attempt from coming.
    if (ads->ShowCount(AdFormat::Interstitial) > seen) {
      seen = ads->ShowCount(AdFormat::Interstitial);
      shows.push_back(engine::Time::time() - started);
      ads->Close(AdFormat::Interstitial);  // closed at once: no time spent under it
    }
  }
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_NEAR(shows[0], 59.0, 0.1);
  EXPECT_NEAR(shows[1], 119.0, 0.1);
  EXPECT_EQ(Lines("Showing interstitial ad."), 2);
}

TEST_F(AdsTest, LeavingThePlayScenesEndsTheCountdownAndReentryStartsAFreshOne) {
  StartWithAdsLoaded();
  EnterPlayScene(shell::kColoringScene);
  world.RunSeconds(30.0);
  Enter(shell::kPicturesScene);
  world.RunSeconds(100.0);
  EXPECT_EQ(ads->ShowCount(AdFormat::Interstitial), 0) << "time outside the play scenes does not count";
  const int left = Scheduler().reklamZaman;
  // The hundred seconds outside would have used up the rest of the countdown. More than 25 left
  // means that just the thirty in the colouring scene were taken off.
  EXPECT_GT(left, 25);
  EnterPlayScene(shell::kPuzzleScene);
  // Had the old remainder been carried over, the ad would have come after about half a minute. The
  // fresh countdown gives nothing at 58.5 seconds and a show by 59.5.
  world.RunSeconds(58.5);
  EXPECT_EQ(ads->ShowCount(AdFormat::Interstitial), 0);
  world.RunSeconds(1.0);
  EXPECT_EQ(ads->ShowCount(AdFormat::Interstitial), 1);
}

TEST_F(AdsTest, AHelpRequestWithoutARewardedAdSaysSoAndLoadsOneAtOnce) {
  // One scripted answer covers one load: the first fails, and the load set off by the help request
  // finds the list empty and succeeds.
  ads->rewardedAnswers.push_back({false, std::string("offline")});
  Enter(shell::kMenuScene);
  world.RunSeconds(1.2);
  ASSERT_FALSE(Scheduler()._rewardedAd);
  auto board = engine::GameObject::Create("GameManager");
  auto* stand = board->AddComponent<BoardStandIn>();
  EXPECT_EQ(Scheduler().OdulluReklamGoster(stand), TestReklam::YardimYolu::ReklamYok);
  EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 0);
  EXPECT_TRUE(engine::GameObject::Find(shell::kNoticeName)) << "a picture tells the child";
  EXPECT_FALSE(engine::Log::ContainsError(TestReklam::kRewardedNotReady)) << "the caller tests readiness first";
  world.RunFrames(3);
  EXPECT_EQ(ads->LoadCount(AdFormat::Rewarded), 2) << "a fresh load, not eleven seconds later";
  ASSERT_TRUE(Scheduler()._rewardedAd);
  EXPECT_EQ(Scheduler().OdulluReklamGoster(stand), TestReklam::YardimYolu::Reklamla);
  EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
  EXPECT_EQ(stand->helps, 0) << "the help comes when the ad pays";
}

TEST_F(AdsTest, AFailedRewardedLoadIsTriedAgainHalfAMinuteLater) {
  ads->rewardedAnswers.push_back({false, std::string("offline")});
  Enter(shell::kMenuScene);
  world.RunSeconds(1.2);
  EXPECT_EQ(ads->LoadCount(AdFormat::Rewarded), 1);
  // Built from the scheduler's own constants, so the wait follows them if they change.
  world.RunSeconds(TestReklam::kRewardedRetryDelay + TestReklam::kFirstLoadDelay);
  EXPECT_EQ(ads->LoadCount(AdFormat::Rewarded), 2);
  world.Frame();
  EXPECT_TRUE(Scheduler()._rewardedAd);
}

TEST_F(AdsTest, EachKindReloadsOnItsOwnAndKeepsItsAdReadyUntilTheFreshOneHasCome) {
  StartWithAdsLoaded();
  engine::Log::Clear();
  // A second holder of the ad, kept to check below that the scheduler still has the very same
  // object and not a new one in its place.
  auto rewarded = Scheduler()._rewardedAd;
  Scheduler().GecisReklamiGoster();
  EXPECT_EQ(ads->ShowCount(AdFormat::Interstitial), 1);
  ads->Close(AdFormat::Interstitial);
  // Stops just after the interstitial's reload has been asked for, four seconds after the close,
  // and before its answer is handled. The next frame brings that answer, and with it the line
  // about destroying the old ad.
  world.RunSeconds(4.05);
  EXPECT_EQ(ads->LoadCount(AdFormat::Interstitial), 2);
  EXPECT_TRUE(Scheduler()._interstitialAd) << "the old one stays until the new one is there";
  world.Frame();
  EXPECT_EQ(Lines("Destroying interstitial ad."), 1);
  EXPECT_EQ(Lines("Destroying rewarded ad."), 0);
  EXPECT_EQ(Scheduler()._rewardedAd, rewarded) << "the interstitial's reload leaves the rewarded ad alone";

  // Right after, a help is an ad and then the help.
  auto board = engine::GameObject::Create("GameManager");
  auto* stand = board->AddComponent<BoardStandIn>();
  EXPECT_EQ(Scheduler().OdulluReklamGoster(stand), TestReklam::YardimYolu::Reklamla);
  ads->Pay(AdFormat::Rewarded, 0, "EUR");
  world.Frame();
  EXPECT_EQ(stand->helps, 1);
  ads->Close(AdFormat::Rewarded);
  // The rewarded ad reloads eleven seconds after its close. The interstitial's count staying at 1
  // shows that this reload leaves the other kind alone too.
  world.RunSeconds(11.1);
  EXPECT_EQ(Lines("Destroying rewarded ad."), 1);
  EXPECT_EQ(Lines("Destroying interstitial ad."), 1);
  EXPECT_TRUE(Scheduler()._interstitialAd);
  EXPECT_TRUE(Scheduler()._rewardedAd);
}

TEST_F(AdsTest, WithAdsSwitchedOffTheHelpComesWithoutAnAdAndNoInterstitialShows) {
  StartWithAdsLoaded();
  // Both ads are loaded, so it is this switch alone that decides. The help is given inside the
  // call, with no frame to wait for, unlike a missing ad with ads allowed, which gives no help.
  ads->canRequestAds = false;
  auto board = engine::GameObject::Create("GameManager");
  auto* stand = board->AddComponent<BoardStandIn>();
  EXPECT_EQ(Scheduler().OdulluReklamGoster(stand), TestReklam::YardimYolu::ReklamsizYardim);
  EXPECT_EQ(stand->helps, 1);
  EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 0);
  EXPECT_TRUE(engine::Log::Contains(TestReklam::kHelpWithoutAd));
}

TEST_F(AdsTest, TheCountdownStandsStillUnderAnAdAndInTheBackground) {
  StartWithAdsLoaded();
  EnterPlayScene(shell::kPuzzleScene);
  world.RunSeconds(10.0);
  const int before = Scheduler().reklamZaman;
  Scheduler().ShowAdOdul();
  EXPECT_TRUE(TestReklam::ReklamGosteriliyor());
  world.RunSeconds(20.0);
  EXPECT_EQ(Scheduler().reklamZaman, before) << "not a second counted under the ad";
  ads->Close(AdFormat::Rewarded);
  // The close is reported a frame later, and until then the scheduler still counts an ad as
  // showing.
  world.Frame();
  EXPECT_FALSE(TestReklam::ReklamGosteriliyor());
  engine::App::GoToBackground();
  world.RunSeconds(20.0);
  EXPECT_EQ(Scheduler().reklamZaman, before) << "nor in the background";
  engine::App::ComeToForeground();
  world.RunSeconds(5.0);
  // Forty seconds have passed under the ad and in the background without being counted, and the
  // next five take exactly five off, so the countdown goes on from where it stopped.
  EXPECT_EQ(Scheduler().reklamZaman, before - 5);
}

TEST_F(AdsTest, APaidRewardedAdHelpsTheBoardThatAskedAndOnlyWhileItLives) {
  StartWithAdsLoaded();
  auto board = engine::GameObject::Create("GameManager");
  auto* stand = board->AddComponent<BoardStandIn>();
  Scheduler().OdulluReklamGoster(stand);
  ASSERT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
  // Reward and payment are separate events: the first is just logged, and the help hangs on the
  // second.
  ads->Reward(AdFormat::Rewarded, 1, "Help");
  world.Frame();
  EXPECT_TRUE(engine::Log::Contains("Rewarded ad granted a reward: 1 Help"));
  EXPECT_EQ(stand->helps, 0) << "the reward grants nothing";
  ads->Pay(AdFormat::Rewarded, 0, "EUR");
  EXPECT_EQ(stand->helps, 0) << "events come a frame later";
  world.Frame();
  EXPECT_TRUE(engine::Log::Contains("Rewarded ad paid 0 EUR."));
  EXPECT_EQ(stand->helps, 1);

  // Paid again after the board has gone: logged, and nothing is touched.
  engine::GameObject::DestroyImmediate(board);
  // Destroyed at once and not at the end of a frame, the board is already gone when this second
  // payment is delivered.
  ads->Pay(AdFormat::Rewarded, 0, "EUR");
  world.Frame();
  EXPECT_EQ(Lines("Rewarded ad paid 0 EUR."), 2);
  // The scheduler's reference to the board turns false when the board is destroyed, so the payment
  // is logged and helps stays out of reach.
  EXPECT_FALSE(Scheduler().Manager);
}

TEST_F(AdsTest, EveryAdEventIsLoggedWithItsOwnText) {
  StartWithAdsLoaded();
  Scheduler().ShowAd();
  Scheduler().ShowAdOdul();
  // Both ads are open together here. The three events per format are sent without a frame between
  // them, and the single frame after the loop delivers all six.
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    ads->Pay(format, 1500, "USD");
    ads->Click(format);
    ads->Close(format);
  }
  world.Frame();
  for (const char* line : {"Showing interstitial ad.", "Showing rewarded ad.",
                           "Interstitial ad full screen content opened.", "Interstitial ad recorded an impression.",
                           "Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                           "Interstitial ad paid 1500 USD.", "Interstitial ad was clicked.",
                           "Interstitial ad full screen content closed.", "Rewarded ad paid 1500 USD.",
                           "Rewarded ad was clicked.", "Rewarded ad full screen content closed."}) {
    EXPECT_EQ(Lines(line), 1) << line;
  }
  // An ad that cannot open reports it on its failure event, as an error line.
  ads->canShow = false;
  // Goes past the scheduler's readiness test straight to the ad, which is how the failure event is
  // reached. ShowAd below tests first, so it logs "not ready" within the call and needs no frame.
  Scheduler()._interstitialAd->Show();
  world.Frame();
  EXPECT_TRUE(engine::Log::ContainsError(
      "Interstitial ad failed to open full screen content with error : the ad cannot be shown now"));
  Scheduler().ShowAd();
  EXPECT_TRUE(engine::Log::ContainsError("Interstitial ad is not ready yet."));
}

}  // namespace
}  // namespace adstest
