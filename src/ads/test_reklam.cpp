// The ad scheduler: initialisation, loads and reloads, shows, the countdown and the ad events.
#include "ads/test_reklam.h"

#include <cstdio>

#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/log.h"
#include "shell/notice.h"
#include "shell/parent_gate.h"
#include "shell/shell_names.h"

namespace {

// The texts of one ad kind's events, in the order the handlers are registered.
struct EventTexts {
  const char* paid;
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
  const char* failed;
};

constexpr EventTexts kInterstitialTexts{
    "Interstitial ad paid {0} {1}.",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
};

constexpr EventTexts kRewardedTexts{
    "Rewarded ad paid {0} {1}.",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
};

// The handlers every loaded ad gets; `paid` runs after the paid line is logged.
void AttachLogging(engine::FullScreenAd& ad, const EventTexts& texts, std::function<void()> paid) {
  ad.OnAdPaid = [texts, paid = std::move(paid)](const engine::AdPaidValue& value) {
    engine::Log::Line(FormatAdLog(texts.paid, std::to_string(value.valueMicros), value.currencyCode));
    if (paid) paid();
  };
  ad.OnAdImpressionRecorded = [texts] { engine::Log::Line(texts.impression); };
  ad.OnAdClicked = [texts] { engine::Log::Line(texts.clicked); };
  ad.OnAdFullScreenContentOpened = [texts] { engine::Log::Line(texts.opened); };
  ad.OnAdFullScreenContentClosed = [texts] { engine::Log::Line(texts.closed); };
  ad.OnAdFullScreenContentFailed = [texts](const engine::AdError& error) {
    engine::Log::Error(std::string(texts.failed) + error.message);
  };
}

bool InPlayScene() {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  return scene == shell::kPuzzleScene || scene == shell::kColoringScene;
}

// Whole amounts print without a fraction, as the service reports them.
std::string AmountText(double amount) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", amount);
  return buffer;
}

}  // namespace

std::string FormatAdLog(const char* pattern, const std::string& first, const std::string& second) {
  std::string out(pattern);
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, first);
  if (auto at = out.find("{1}"); at != std::string::npos) out.replace(at, 3, second);
  return out;
}

TestReklam::TestReklam() {
  RegisterOperation(kGecisOlustur, &TestReklam::GecisReklamiOlustur);
  RegisterOperation(kGecisIstek, &TestReklam::AdmobGecisOzelIstek);
  RegisterOperation(kOdulluOlustur, &TestReklam::OdulluReklamOlustur);
  RegisterOperation(kOdulluIstek, &TestReklam::AdmobOdulluOzelIstek);
  RegisterOperation("GecisReklamiGoster", &TestReklam::GecisReklamiGoster);
}

void TestReklam::Awake() {
  if (!instance) instance = this;
}

// ---------------------------------------------------------------------------------------------
// Initialisation

void TestReklam::Start() {
  if (instance.get() != this || _isInitialized) return;
  const engine::Config& config = engine::CurrentConfig();
  engine::AdsService::SetPauseAppWhileShowing(true);
  engine::AdsService::SetEventsOnMainThread(true);
  // A player's device is never a test device: only a developer's run lists one.
  std::vector<std::string> testDevices{engine::AdsService::kSimulatorId};
  if (config.adTestMode) testDevices.push_back(config.testDeviceId);
  engine::AdsService::SetRequestConfiguration({std::move(testDevices)});
  // A tap on an ad never takes a child out of the game: a grown-up answers the gate first.
  engine::AdsService::SetClickThrough([](const std::string& address) { shell::ParentGate::OpenAddress(address); });

  engine::Log::Line(kInitialising);
  engine::AdsService::Initialize([](const engine::AdapterStatusMap* status) {
    if (status == nullptr) {
      engine::Log::Error(kInitialisedNoStatus);
      return;
    }
    for (const auto& [name, state] : *status)
      engine::Log::Line(FormatAdLog(kAdapterLine, name, state.ready ? "Ready" : "NotReady"));
    engine::Log::Line(kInitialised);
    _isInitialized = true;
  });

  // The loads do not wait for the service to report back.
  AdmobIDGecisID = config.interstitialAdUnit;
  AdmobIDOdulluId = config.rewardedAdUnit;
  GecisReklamiOlustur();
  OdulluReklamOlustur();
  reklamZaman = kCountdownSeconds;
  hangiReklamNO = 0;
}

// ---------------------------------------------------------------------------------------------
// Loading

void TestReklam::GecisReklamiOlustur() { Invoke(kGecisIstek, kFirstLoadDelay); }
void TestReklam::AdmobGecisOzelIstek() { LoadAd(); }
void TestReklam::OdulluReklamOlustur() { Invoke(kOdulluIstek, kFirstLoadDelay); }
void TestReklam::AdmobOdulluOzelIstek() { LoadAdOdul(); }

// A fresh ad replaces the held one of its kind only once it has come, so that one stays ready
// all the while; the other kind is never touched.
void TestReklam::LoadAd() {
  engine::Log::Line(kLoadingInterstitial);
  engine::Ref<TestReklam> self = this;
  engine::InterstitialAd::Load(AdmobIDGecisID, engine::AdRequest{},
                               [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
                                 if (error) {
                                   engine::Log::Error(kInterstitialLoadFailed + error->message);
                                   return;
                                 }
                                 if (!ad) {
                                   engine::Log::Error(kInterstitialNull);
                                   return;
                                 }
                                 engine::Log::Line(kInterstitialLoaded + ad->GetResponseInfo());
                                 TestReklam* scheduler = self.get();
                                 if (scheduler == nullptr) return;
                                 scheduler->DestroyInterstitial();
                                 scheduler->_interstitialAd = ad;
                                 scheduler->RegisterEventHandlers(*ad);
                               });
}

void TestReklam::LoadAdOdul() {
  engine::Log::Line(kLoadingRewarded);
  engine::Ref<TestReklam> self = this;
  engine::RewardedAd::Load(AdmobIDOdulluId, engine::AdRequest{},
                           [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
                             TestReklam* scheduler = self.get();
                             if (error || !ad) {
                               engine::Log::Error(error ? kRewardedLoadFailed + error->message : kRewardedNull);
                               // The help needs one ready: try again a while later (offline, say).
                               if (scheduler != nullptr) scheduler->Invoke(kOdulluOlustur, kRewardedRetryDelay);
                               return;
                             }
                             engine::Log::Line(kRewardedLoaded + ad->GetResponseInfo());
                             if (scheduler == nullptr) return;
                             scheduler->DestroyRewarded();
                             scheduler->_rewardedAd = ad;
                             scheduler->RegisterEventHandlers(*ad);
                           });
}

void TestReklam::DestroyAd() {
  DestroyInterstitial();
  DestroyRewarded();
}

void TestReklam::DestroyInterstitial() {
  if (!_interstitialAd) return;
  engine::Log::Line(kDestroyingInterstitial);
  _interstitialAd->Destroy();
  _interstitialAd.reset();
}

void TestReklam::DestroyRewarded() {
  if (!_rewardedAd) return;
  engine::Log::Line(kDestroyingRewarded);
  _rewardedAd->Destroy();
  _rewardedAd.reset();
}

// ---------------------------------------------------------------------------------------------
// Showing

void TestReklam::ShowAd() {
  if (!_interstitialAd || !_interstitialAd->CanShowAd()) {
    engine::Log::Error(kInterstitialNotReady);
    return;
  }
  engine::Log::Line(kShowingInterstitial);
  _interstitialAd->Show();
}

void TestReklam::ShowAdOdul() {
  if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
    engine::Log::Error(kRewardedNotReady);
    return;
  }
  engine::Log::Line(kShowingRewarded);
  // The help comes with the paid event; the reward itself grants nothing.
  _rewardedAd->Show([](const engine::AdReward& reward) {
    engine::Log::Line(FormatAdLog(kRewardGranted, AmountText(reward.amount), reward.type));
  });
}

void TestReklam::GecisReklamiGoster() {
  if (_interstitialAd && _interstitialAd->CanShowAd()) ShowAd();
  Invoke(kGecisOlustur, kInterstitialReloadDelay);
}

TestReklam::YardimYolu TestReklam::OdulluReklamGoster(HelpReceiver* Manegerim) {
  Manager = dynamic_cast<engine::Component*>(Manegerim);
  // A parent who chose no ads (or has not chosen yet) still gets the help for the child.
  if (!engine::ConsentPlatform::CanRequestAds()) {
    engine::Log::Line(kHelpWithoutAd);
    if (Manegerim != nullptr) Manegerim->YardimEt();
    return YardimYolu::ReklamsizYardim;
  }
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    ShowAdOdul();
    Invoke(kOdulluOlustur, kRewardedReloadDelay);
    return YardimYolu::Reklamla;
  }
  // Nothing to show: the child is told so with a picture, and a load starts at once.
  engine::Log::Line(kNoRewardedReady);
  shell::ShowNotice(shell::Notice::NoAdReady);
  if (!IsInvoking(kOdulluIstek)) Invoke(kOdulluIstek, 0.0f);
  return YardimYolu::ReklamYok;
}

bool TestReklam::ReklamGosteriliyor() { return engine::AdsService::IsShowingAd(); }

// ---------------------------------------------------------------------------------------------
// The countdown

engine::Sequence TestReklam::SayacReklam() {
  do {
    // Seconds under an ad, or with the game out of sight, are not play time.
    if (ReklamGosteriliyor() || engine::App::IsInBackground()) {
      co_await engine::WaitSeconds(1.0f);
      continue;
    }
    if (--reklamZaman <= 0) {
      GecisReklamiGoster();
      reklamZaman = kCountdownSeconds;
    }
    co_await engine::WaitSeconds(1.0f);
  } while (InPlayScene());
  countdown_ = 0;
}

void TestReklam::StopSayacReklam() {
  if (countdown_ != 0) StopSequence(countdown_);
  countdown_ = 0;
}

void TestReklam::StartSayacReklam() {
  StopSayacReklam();
  countdown_ = StartSequence(SayacReklam());
}

// ---------------------------------------------------------------------------------------------
// Events

void TestReklam::RegisterEventHandlers(engine::InterstitialAd& ad) { AttachLogging(ad, kInterstitialTexts, nullptr); }

void TestReklam::RegisterEventHandlers(engine::RewardedAd& ad) {
  engine::Ref<TestReklam> self = this;
  AttachLogging(ad, kRewardedTexts, [self] {
    TestReklam* scheduler = self.get();
    if (scheduler == nullptr) return;
    // A board that has been left reads as none: the help is simply not given.
    if (auto* board = dynamic_cast<HelpReceiver*>(scheduler->Manager.get())) board->YardimEt();
  });
}

void TestReklam::LogResponseInfo() {
  if (_interstitialAd) engine::Log::Line(kInterstitialLoaded + _interstitialAd->GetResponseInfo());
  if (_rewardedAd) engine::Log::Line(kRewardedLoaded + _rewardedAd->GetResponseInfo());
}
