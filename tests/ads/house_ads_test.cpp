// The house-ads service against a loopback server: loading an ad unit and its picture, the
// errors a load reports, the interstitial's late close button, the rewarded ad's countdown and
// payment, taps that never leave the game, and the consent panel that comes before any ad.
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ads/house_ads.h"
#include "engine/driver/script_driver.h"
#include "engine/world.h"
#include "platform/config.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "support/local_server.h"

namespace {

using namespace engine;
namespace ha = engine::house_ads;

// Takes ads through their whole life over real HTTP: Load fetches a unit's JSON and then its
// picture from the routes below, Answer settles consent on the panel itself, and Show puts up an
// overlay that is tapped through the script driver. Two clocks are at work: RunUntil runs frames
// against real time while the network answers, and RunSeconds moves game time for the close button
// and the countdown. The backend and the config are global, so the fixture installs them for a
// test and takes them out again.
std::string PictureBytes() {
  Texture picture(64, 36);
  std::vector<Rgba32> pixels(64 * 36, Rgba32{250, 180, 40, 255});
  picture.SetPixels32(pixels);
  return EncodePng(picture);
}

// The first route notes the "test" parameter in *lastQuery, or an empty string when the request
// has none. The string is written while the server answers, so it has to live as long as the
// server does.
void Routes(httplib::Server& s, std::string* lastQuery) {
  s.Get("/ads/house-interstitial-1.json", [lastQuery](const httplib::Request& req, httplib::Response& res) {
    *lastQuery = req.has_param("test") ? req.get_param_value("test") : "";
    res.set_content(R"({"picture": "/ads/pictures/stars.png", "store": "https://store.example.org/stars",
                       "title": "Stars"})",
                    "application/json");
  });
  s.Get("/ads/house-rewarded-1.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"picture": "/ads/pictures/stars.png", "store": "https://store.example.org/stars"})",
                    "application/json");
  });
  s.Get("/ads/no-picture.json", [](const httplib::Request&, httplib::Response& res) {
    // The JSON itself is good, but its picture has no route, so this unit fails in the second
    // fetch.
    res.set_content(R"({"picture": "/ads/pictures/missing.png", "store": "https://store.example.org/x"})",
                    "application/json");
  });
  s.Get("/ads/bad-store.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"picture": "/ads/pictures/stars.png", "store": "file:///etc/passwd"})", "application/json");
  });
  s.Get("/ads/not-json.json", [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>", "text/html"); });
  s.Get("/ads/pictures/stars.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(PictureBytes(), "image/png");
  });
}

class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() : server_([this](httplib::Server& s) { Routes(s, &lastTestQuery); }) {
    saved_ = CurrentConfig();
    // Starts from a default Config with just the server address filled in, so nothing set in the
    // saved one reaches these tests.
    Config config;
    config.gameServerBase = server_.Url("");
    SetCurrentConfig(config);
    detail::SetAdsBackend(MakeHouseAds());
  }
  // The body runs before the members are destroyed, so the backend is taken out while the world
  // and the server still exist.
  ~HouseAdsTest() override {
    detail::SetAdsBackend(nullptr);
    SetCurrentConfig(saved_);
  }

  // The limit is 20 seconds of real time, since a network answer does not follow game time. The
  // condition is tested before the clock, so one that already holds runs no frame. The short sleep
  // gives the loading and the server time to work between frames.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Turns the callback into a return value: frames run until it has been called, and a failed load
  // gives back null. The callback writes to locals by reference, which is why the wait comes
  // before the return. The error text is copied out just when there is one and the caller asked
  // for it.
  template <class Ad>
  std::shared_ptr<Ad> Load(const std::string& unit, std::string* error = nullptr) {
    bool done = false;
    std::shared_ptr<Ad> loaded;
    Ad::Load(unit, AdRequest{}, [&](std::shared_ptr<Ad> ad, std::optional<AdError> e) {
      done = true;
      loaded = std::move(ad);
      if (error != nullptr && e) *error = e->message;
    });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return loaded;
  }

  // Goes the player's way: update, load the form, show it, then tap the button named by choice.
  // The frames between let the form arrive, the panel appear and the answer be reported, after
  // which answered is true if no error came. A missing form ends this helper alone, not the
  // calling test, because ASSERT_TRUE returns from the function it stands in.
  void Answer(const char* choice) {
    ConsentPlatform::Update({}, nullptr);
    std::shared_ptr<ConsentForm> form;
    ConsentPlatform::LoadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<ConsentError>) { form = f; });
    world.RunFrames(2);
    ASSERT_TRUE(form);
    form->Show([this](std::optional<ConsentError> e) { answered = !e; });
    world.Frame();
    Run("tap-object " + std::string(choice));
    world.RunFrames(2);
  }

  void Run(const std::string& line) {
    auto error = ScriptDriver(world).RunLine(line);
    // The text is read just when the expectation fails, which is when the optional holds one.
    EXPECT_FALSE(error) << *error;
  }

  // Records the events of an ad.
  struct Events {
    std::vector<std::string> seen;
    std::optional<AdPaidValue> paid;
    // The handlers keep a pointer to this object, so it must stay where it is for as long as the
    // ad can report. The names go into one list because the tests compare the order of events as
    // well as their number.
    void Attach(FullScreenAd& ad) {
      ad.OnAdPaid = [this](const AdPaidValue& v) {
        paid = v;
        seen.push_back("paid");
      };
      ad.OnAdImpressionRecorded = [this] { seen.push_back("impression"); };
      ad.OnAdClicked = [this] { seen.push_back("clicked"); };
      ad.OnAdFullScreenContentOpened = [this] { seen.push_back("opened"); };
      ad.OnAdFullScreenContentClosed = [this] { seen.push_back("closed"); };
      ad.OnAdFullScreenContentFailed = [this](const AdError&) { seen.push_back("failed"); };
    }
  };

  // An object that was not found and one hidden by itself or by a parent both count as not shown.
  bool Shown(const char* name) {
    auto object = GameObject::Find(name);
    return object && object->activeInHierarchy();
  }

  World world;
  // Declared before server_, whose handler writes to it: members are destroyed in reverse order,
  // so the string outlives the server. The value "unset" tells a request without the parameter,
  // which gives "", from no request at all.
  std::string lastTestQuery = "unset";
  bool answered = false;

 private:
  test_support::LocalServer server_;
  Config saved_;
};

TEST_F(HouseAdsTest, AnAdUnitLoadsWithItsPictureAndATestDeviceGetsTestAds) {
  auto ad = Load<InterstitialAd>("house-interstitial-1");
  ASSERT_TRUE(ad);
  EXPECT_EQ(lastTestQuery, "");
  EXPECT_EQ(ad->GetResponseInfo(), "HouseAds house-interstitial-1: Stars");

  AdsService::SetRequestConfiguration({{AdsService::kSimulatorId, CurrentConfig().testDeviceId}});
  auto test = Load<InterstitialAd>("house-interstitial-1");
  ASSERT_TRUE(test);
  EXPECT_EQ(lastTestQuery, "1");
  EXPECT_EQ(test->GetResponseInfo(), "HouseAds house-interstitial-1: Stars (test ad)");
}

TEST_F(HouseAdsTest, ALoadFailsWithTheReasonAsText) {
  struct Case {
    std::string unit;
    std::string error;
  };
  // The first two share a text but fail at different steps: "unknown-unit" has no route for its
  // JSON, while "no-picture" gets its JSON and misses the picture.
  const Case cases[] = {
      {"unknown-unit", "HTTP/1.1 404 Not Found"},
      {"no-picture", "HTTP/1.1 404 Not Found"},
      {"bad-store", "the ad answer has no http or https store address"},
      {"not-json", "the ad answer is not a JSON object"},
      {"../etc/passwd", "the ad unit id '../etc/passwd' is not a plain name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    std::string error;
    EXPECT_FALSE(Load<RewardedAd>(c.unit, &error));
    EXPECT_EQ(error, c.error);
  }
  Config offline = CurrentConfig();
  // A port nobody listens on makes the connection itself fail, so the error comes from the
  // connection and not from an HTTP status.
  offline.gameServerBase = test_support::LoopbackUrl(test_support::UnusedPort(), "");
  SetCurrentConfig(offline);
  std::string error;
  EXPECT_FALSE(Load<RewardedAd>("house-rewarded-1", &error));
  // The first letter is left out so that "Connect" and "connect" both match.
  EXPECT_NE(error.find("onnect"), std::string::npos) << error;
}

TEST_F(HouseAdsTest, NoAdShowsBeforeTheConsentFormIsAnsweredNorAfterNoAds) {
  auto ad = Load<InterstitialAd>("house-interstitial-1");
  ASSERT_TRUE(ad);
  // Loading needs no consent, showing does. The same ad object is asked again after each answer
  // below, so the answer is looked up at the time of the call and not fixed at load.
  EXPECT_FALSE(ad->CanShowAd());
  ConsentPlatform::Update({}, nullptr);
  world.Frame();
  EXPECT_EQ(ConsentPlatform::CurrentStatus(), ConsentStatus::Required);
  EXPECT_TRUE(ConsentPlatform::IsConsentFormAvailable());
  Answer(ha::kConsentNoName);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(Shown(ha::kConsentPanelName));
  EXPECT_EQ(Settings::GetInt(ha::kConsentAnswerKey), ha::kConsentDeclined);
  // Obtained says that there is an answer, not which one: it stands here after a "no", while
  // CanShowAd and CanRequestAds stay false.
  EXPECT_EQ(ConsentPlatform::CurrentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(ad->CanShowAd()) << "no ads means none";
  EXPECT_FALSE(ConsentPlatform::CanRequestAds());

  Answer(ha::kConsentYesName);
  EXPECT_EQ(Settings::GetInt(ha::kConsentAnswerKey), ha::kConsentAgreed) << "the answer can be changed";
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_TRUE(ConsentPlatform::CanRequestAds());
}

TEST_F(HouseAdsTest, OutsideTheConsentRegionNoFormIsNeeded) {
  Config outside = CurrentConfig();
  outside.consentRegion = ha::kOutsideRegion;
  SetCurrentConfig(outside);
  // The region alone settles nothing; the status stays Unknown until an update has been asked for
  // and a frame has run.
  EXPECT_EQ(ConsentPlatform::CurrentStatus(), ConsentStatus::Unknown);
  ConsentPlatform::Update({}, nullptr);
  world.Frame();
  EXPECT_EQ(ConsentPlatform::CurrentStatus(), ConsentStatus::NotRequired);
  EXPECT_FALSE(ConsentPlatform::IsConsentFormAvailable());
  auto ad = Load<InterstitialAd>("house-interstitial-1");
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  // Written straight to the settings, without a form, and it takes effect on the ad that is
  // already loaded.
  Settings::SetInt(ha::kConsentAnswerKey, ha::kConsentDeclined);
  EXPECT_FALSE(ad->CanShowAd()) << "a parent's \"no ads\" holds in every region";
}

TEST_F(HouseAdsTest, TheInterstitialClosesOnlyByItsButtonWhichComesAfterThreeSeconds) {
  Answer(ha::kConsentYesName);
  auto ad = Load<InterstitialAd>("house-interstitial-1");
  ASSERT_TRUE(ad);
  Events events;
  events.Attach(*ad);
  std::vector<std::string> opened;
  // Stands where the game's gate would be and receives the store address from the unit's JSON.
  AdsService::SetClickThrough([&](const std::string& address) { opened.push_back(address); });
  ad->Show();
  world.Frame();
  EXPECT_TRUE(Shown(ha::kAdOverlayName));
  EXPECT_FALSE(ad->CanShowAd()) << "one ad on screen at a time";
  EXPECT_FALSE(Shown(ha::kAdCloseName));
  // A child taps everywhere: corners, the middle, where the button will be.
  for (const char* tap : {"tap 10 10", "tap 1910 1070", "tap 1800 130", "tap 10 1070", "tap 960 540"}) Run(tap);
  EXPECT_TRUE(Shown(ha::kAdOverlayName));
  world.RunSeconds(2.5);
  EXPECT_FALSE(Shown(ha::kAdCloseName));
  // 2.5 + 0.5 makes three seconds, and the frame run after Show carries the total just past the
  // moment the button is due.
  world.RunSeconds(0.5);
  ASSERT_TRUE(Shown(ha::kAdCloseName));
  Run("tap-object " + std::string(ha::kAdCloseName));
  world.RunFrames(2);
  EXPECT_FALSE(Shown(ha::kAdOverlayName));
  // Five taps gave one "clicked" and one address, and none of them closed the ad.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"opened", "impression", "clicked", "closed"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.org/stars"}))
      << "the tap on the picture goes to the game's gate, never to the browser";
  EXPECT_FALSE(events.paid);
}

TEST_F(HouseAdsTest, TheRewardedAdPaysWhenWatchedToTheEndAndNotWhenDismissed) {
  Answer(ha::kConsentYesName);
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "dismissed");
    auto ad = Load<RewardedAd>("house-rewarded-1");
    ASSERT_TRUE(ad);
    Events events;
    events.Attach(*ad);
    std::optional<AdReward> reward;
    ad->Show([&](const AdReward& r) { reward = r; });
    world.Frame();
    ASSERT_TRUE(Shown(ha::kAdCloseName)) << "a rewarded ad can always be closed";
    world.RunSeconds(4.0);
    auto number = GameObject::Find(std::string(ha::kAdCountdownName) + " Number");
    ASSERT_TRUE(number);
    // The number is the time left: with ten seconds in all, 10 - 4 = 6. The 6.1 seconds in the
    // watched pass then carry the ad past its end.
    EXPECT_EQ(number->GetComponent<Text>()->text, "6");
    if (watched) {
      ad.reset();  // the holder may let go: the ad on screen still reports
      world.RunSeconds(6.1);
      EXPECT_FALSE(Shown(ha::kAdOverlayName));
      ASSERT_TRUE(events.paid);
      // The amount is zero, so it is the arrival of the paid event that counts, not its value.
      EXPECT_EQ(events.paid->valueMicros, 0);
      EXPECT_EQ(events.paid->currencyCode, "EUR");
      ASSERT_TRUE(reward);
      EXPECT_EQ(events.seen, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
    } else {
      Run("tap-object " + std::string(ha::kAdCloseName));
      // Four seconds before the tap and eight after make twelve, more than the full countdown, so
      // a countdown still running behind the closed ad would have paid by now.
      world.RunSeconds(8.0);
      EXPECT_FALSE(Shown(ha::kAdOverlayName));
      EXPECT_FALSE(events.paid);
      EXPECT_FALSE(reward);
      EXPECT_EQ(events.seen, (std::vector<std::string>{"opened", "impression", "closed"}));
    }
  }
}

}  // namespace
