// The ad scheduler on "Music": initialises the ads service once per run, keeps one interstitial
// and one rewarded ad loaded, shows interstitials on a one-minute countdown in the play scenes
// and on the scene controllers' request, and pays the puzzle its help when a rewarded ad pays.
#pragma once

#include <memory>
#include <string>

#include "ads/ad_links.h"
#include "drawing_board/board_links.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/timing.h"

class TestReklam : public engine::ComponentOf<TestReklam>, public Norvale::Tintcraft::Logic::ColoringAdSchedule {
 public:
  static constexpr int kCountdownSeconds = 60;
  static constexpr float kFirstLoadDelay = 1.0f;
  static constexpr float kInterstitialReloadDelay = 3.0f;
  static constexpr float kRewardedReloadDelay = 10.0f;
  // After a failed rewarded load, the next try: the help must find one ready when it can.
  static constexpr float kRewardedRetryDelay = 30.0f;

  // How a help request was answered.
  enum class YardimYolu {  // the help's way
    Reklamla,         // with an ad: the help follows when it pays
    ReklamsizYardim,  // help without an ad: ads are switched off
    ReklamYok,        // no ad: none is ready, nothing was given, the child was told
  };

  // --- log texts ---
  static constexpr const char* kInitialising = "Initializing the ads service.";
  static constexpr const char* kInitialisedNoStatus = "Ads service initialization returned no status.";
  static constexpr const char* kInitialised = "Ads service initialization complete.";
  static constexpr const char* kAdapterLine = "Adapter {0} is {1}";
  static constexpr const char* kDestroyingInterstitial = "Destroying interstitial ad.";
  static constexpr const char* kDestroyingRewarded = "Destroying rewarded ad.";
  static constexpr const char* kLoadingInterstitial = "Loading interstitial ad.";
  static constexpr const char* kLoadingRewarded = "Loading rewarded ad.";
  static constexpr const char* kInterstitialLoadFailed = "Interstitial ad failed to load an ad with error : ";
  static constexpr const char* kRewardedLoadFailed = "Rewarded ad failed to load an ad with error : ";
  static constexpr const char* kInterstitialNull =
      "Unexpected error: Interstitial load event fired with null ad and null error.";
  static constexpr const char* kRewardedNull = "Unexpected error: Rewarded load event fired with null ad and null error.";
  static constexpr const char* kInterstitialLoaded = "Interstitial ad loaded with response : ";
  static constexpr const char* kRewardedLoaded = "Rewarded ad loaded with response : ";
  static constexpr const char* kInterstitialNotReady = "Interstitial ad is not ready yet.";
  static constexpr const char* kRewardedNotReady = "Rewarded ad is not ready yet.";
  static constexpr const char* kShowingInterstitial = "Showing interstitial ad.";
  static constexpr const char* kShowingRewarded = "Showing rewarded ad.";
  static constexpr const char* kRewardGranted = "Rewarded ad granted a reward: {0} {1}";
  static constexpr const char* kHelpWithoutAd = "Ads are off: the help comes without an ad.";
  static constexpr const char* kNoRewardedReady = "No rewarded ad is ready: the help waits.";

  TestReklam();

  std::string AdmobIDGecisID;   // the interstitial ("passing") ad unit id
  std::string AdmobIDOdulluId;  // the rewarded ad unit id
  int reklamZaman = kCountdownSeconds;  // ad time: seconds left of the countdown
  int TurAt = 0;       // "skip a turn": 1 when the next puzzle start shows no interstitial
  int TurAtColor = 0;  // the same for entries into the colouring screen
  static inline bool _isInitialized = false;
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
  std::shared_ptr<engine::RewardedAd> _rewardedAd;
  // The puzzle to help; weak, so a payment after the puzzle has gone finds none.
  engine::Ref<engine::Component> Manager;
  // The first scheduler of the run; a later copy on a new "Music" does nothing.
  static inline engine::Ref<TestReklam> instance;

  void Awake() override;
  void Start() override;

  void GecisReklamiOlustur();   // asks for an interstitial after the first-load delay
  void AdmobGecisOzelIstek();   // that delayed request
  void OdulluReklamOlustur();   // the same for the rewarded ad
  void AdmobOdulluOzelIstek();  // its delayed request
  void LoadAd();
  void LoadAdOdul();
  void ShowAd();
  void ShowAdOdul();
  void DestroyAd();  // both kinds
  void GecisReklamiGoster() override;  // shows the held interstitial if it can, and asks for the next
  // Show the rewarded ad, for my manager; says how the request was answered, so that the help
  // button rests only when an ad (or the help itself) came.
  YardimYolu OdulluReklamGoster(HelpReceiver* Manegerim);
  // Whether an ad covers the game now ("an ad is showing"): the game's clocks stand still then.
  static bool ReklamGosteriliyor();
  engine::Sequence SayacReklam();  // counts reklamZaman down, a second at a time, stopped while an ad shows
  void RegisterEventHandlers(engine::InterstitialAd& ad);
  void RegisterEventHandlers(engine::RewardedAd& ad);
  void LogResponseInfo();

  // The scene controllers' side of the countdown: one runs at a time.
  void StopSayacReklam() override;
  void StartSayacReklam() override;  // restarts it from the seconds left
  void SetReklamZaman(int seconds) override { reklamZaman = seconds; }
  int GetTurAtColor() const override { return TurAtColor; }
  void SetTurAtColor(int flag) override { TurAtColor = flag; }

  // Operation names of the delayed calls.
  static constexpr const char* kGecisOlustur = "GecisReklamiOlustur";
  static constexpr const char* kGecisIstek = "AdmobGecisOzelIstek";
  static constexpr const char* kOdulluOlustur = "OdulluReklamOlustur";
  static constexpr const char* kOdulluIstek = "AdmobOdulluOzelIstek";

 private:
  int hangiReklamNO = 0;  // which ad number: reset once initialised, read by nothing else

  void DestroyInterstitial();
  void DestroyRewarded();

  int countdown_ = 0;  // id of the running countdown sequence, 0 when none
  static inline const bool kClassWide = engine::TrackClassWide(_isInitialized, instance);
};

// "{0} {1}" filled in with two values, as the log texts above are written.
std::string FormatAdLog(const char* pattern, const std::string& first, const std::string& second);
