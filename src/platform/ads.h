// The ads service (interstitial and rewarded full-screen ads) and its consent platform.
//
// Every completion and every ad event is delivered on the main thread, inside the frame loop,
// in a frame after the call that caused it: never from inside Load, Show or Update themselves.
// So a handler may touch scene objects and its own fields directly, and a caller may finish
// setting up before anything comes back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AdError {
  std::string message;
};

// What a paid event reports: the value in millionths of the currency unit, and its code.
struct AdPaidValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

// One mediation adapter's state at the end of initialisation.
struct AdapterState {
  bool ready = false;
  std::string description;
};
using AdapterStatusMap = std::map<std::string, AdapterState>;

// An ad request; this game sends it empty.
struct AdRequest {};

enum class AdFormat { Interstitial, Rewarded };

namespace detail {
class AdCreative;
class ConsentFormBody;
}  // namespace detail

// A loaded full-screen ad. The events below are the ad's subscribers; set them after the load.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  explicit FullScreenAd(AdFormat format, std::shared_ptr<detail::AdCreative> creative);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;
  virtual ~FullScreenAd();

  std::function<void(const AdPaidValue&)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

  AdFormat format() const { return format_; }
  // Whether Show would open the ad now (loaded, not destroyed, not already on screen, and
  // allowed by the consent answer).
  bool CanShowAd() const;
  // Drops the creative; a destroyed ad can no longer be shown. Safe to call twice.
  void Destroy();
  // A one-line description of where the ad came from.
  std::string GetResponseInfo() const;

 protected:
  void ShowWith(std::function<void(const AdReward&)> onReward);

 private:
  AdFormat format_;
  std::shared_ptr<detail::AdCreative> creative_;
};

class InterstitialAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  // Completion: (ad, none) on success, (none, error) on failure.
  using LoadDone = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  void Show() { ShowWith(nullptr); }
};

class RewardedAd final : public FullScreenAd {
 public:
  using FullScreenAd::FullScreenAd;
  using LoadDone = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadDone done);
  // onReward is called once the ad has been watched to its end.
  void Show(std::function<void(const AdReward&)> onReward) { ShowWith(std::move(onReward)); }
};

// Request-wide settings of the service.
struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

class AdsService {
 public:
  // The marker that makes simulators test devices, for the test-device list.
  static constexpr const char* kSimulatorId = "SIMULATOR";

  // Whether the app pauses while an ad covers it (a phone platform's option; recorded here).
  static void SetPauseAppWhileShowing(bool pause);
  // Whether ad events come on the main thread; they always do here, the option is recorded.
  static void SetEventsOnMainThread(bool mainThread);
  static void SetRequestConfiguration(RequestConfiguration configuration);
  static const RequestConfiguration& requestConfiguration();
  static bool pauseAppWhileShowing();
  static bool eventsOnMainThread();

  // The completion receives the adapter status map, or none when the service could not start.
  static void Initialize(std::function<void(const AdapterStatusMap*)> done);

  // Where a tap on an ad leads: the game hands the advertised address to whatever stands
  // between a child and the browser. Without one, a tap is only reported as a click.
  static void SetClickThrough(std::function<void(const std::string& address)> open);
  static const std::function<void(const std::string& address)>& clickThrough();

  // Whether a full-screen ad covers the game now, from its opening to its close. The game's
  // clocks ask it, so that time under an ad is not counted against the child.
  static bool IsShowingAd();
  // The platform back key, offered to the service's own screens first (the ad on screen, the
  // consent form). True when one of them took it: an ad closes only once its close button is
  // there, and until then the key is swallowed, so it never reaches the scene under the ad.
  static bool HandleBackKey();
};

// --- consent ---

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled, InsideEea, OutsideEea };

struct ConsentError {
  int code = 0;
  std::string message;
};

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

// A loaded consent form.
class ConsentForm {
 public:
  explicit ConsentForm(std::shared_ptr<detail::ConsentFormBody> body);
  // Shows the form; the completion comes once it has been answered (none) or could not open.
  void Show(std::function<void(std::optional<ConsentError>)> done);

 private:
  std::shared_ptr<detail::ConsentFormBody> body_;
};

class ConsentPlatform {
 public:
  static void Update(const ConsentRequest& request, std::function<void(std::optional<ConsentError>)> done);
  static bool IsConsentFormAvailable();
  static ConsentStatus CurrentStatus();
  static void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done);
  // Whether ads may be requested and shown under the answer given (or because no answer is
  // needed here). False until a parent has answered where an answer is needed.
  static bool CanRequestAds();
  // Whether the consent form is on screen now.
  static bool IsFormShowing();
  // The language the form is written in: "en", "es", "fr", "el" or "tr" (others read as "en").
  static void SetFormLanguage(std::string code);
  static const std::string& formLanguage();
};

}  // namespace engine
