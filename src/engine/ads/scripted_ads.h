// A scripted ads backend for tests: loads succeed or fail as queued, shows are recorded, and the
// test decides when a shown ad pays, rewards or closes. The consent side answers as set.
// Install it with detail::SetAdsBackend; everything still arrives through the facade, a frame
// later, as from the real service.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_backend.h"

namespace engine {

class ScriptedAds : public detail::AdsBackend, public std::enable_shared_from_this<ScriptedAds> {
 public:
  // One load's answer: a creative, an error text, or (neither) the service's "nothing".
  struct LoadAnswer {
    bool creative = true;
    std::optional<std::string> error;
  };
  struct LoadCall {
    AdFormat format;
    std::string adUnitId;
  };
  class Creative;

  // --- ads ---
  std::optional<AdapterStatusMap> initStatus = AdapterStatusMap{{"ScriptedAdapter", {true, "Ready"}}};
  int initializeCalls = 0;
  std::deque<LoadAnswer> interstitialAnswers;  // empty: every load succeeds
  std::deque<LoadAnswer> rewardedAnswers;
  std::vector<LoadCall> loads;
  bool canShow = true;
  std::vector<std::shared_ptr<Creative>> creatives;  // every creative handed out, in order

  int LoadCount(AdFormat format) const;
  int ShowCount(AdFormat format) const;
  // Events of the last shown ad of a format; they reach the ad a frame later.
  void Pay(AdFormat format, long long valueMicros, const std::string& currency);
  void Reward(AdFormat format, double amount, const std::string& type);
  void Click(AdFormat format);
  void Close(AdFormat format);

  // --- consent ---
  std::optional<std::string> updateError;
  std::optional<std::string> loadFormError;
  std::optional<std::string> showFormError;
  bool formAvailable = true;
  ConsentStatus status = ConsentStatus::Required;
  ConsentStatus statusAfterAnswer = ConsentStatus::Obtained;
  int consentUpdates = 0;
  int formLoads = 0;
  int formShows = 0;
  std::optional<ConsentRequest> lastConsentRequest;
  bool canRequestAds = true;
  // An ad counts as on screen from its show to Close; BackKey closes it when closable is set.
  bool closable = true;
  int backKeys = 0;

  // detail::AdsBackend
  void Initialize(std::function<void(std::optional<AdapterStatusMap>)> done) override;
  void Load(AdFormat format, const std::string& adUnitId,
            std::function<void(std::shared_ptr<detail::AdCreative>, std::optional<AdError>)> done) override;
  void UpdateConsent(const ConsentRequest& request, std::function<void(std::optional<ConsentError>)> done) override;
  bool ConsentFormAvailable() const override { return formAvailable; }
  ConsentStatus Status() const override { return status; }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<detail::ConsentFormBody>, std::optional<ConsentError>)> done) override;
  bool CanRequestAds() const override { return canRequestAds; }
  bool AdShowing() const override;
  bool FormShowing() const override { return false; }
  bool BackKey() override;

 private:
  Creative* LastShown(AdFormat format) const;
};

class ScriptedAds::Creative : public detail::AdCreative {
 public:
  Creative(std::weak_ptr<ScriptedAds> owner, AdFormat format, std::string adUnitId)
      : owner_(std::move(owner)), format_(format), adUnitId_(std::move(adUnitId)) {}
  bool CanShow() const override {
    auto owner = owner_.lock();
    return !destroyed && owner && owner->canShow;
  }
  void Show(std::weak_ptr<FullScreenAd> ad, std::function<void(const AdReward&)> onReward) override;
  void Destroy() override { destroyed = true; }
  std::string ResponseInfo() const override { return "scripted " + adUnitId_; }

  AdFormat format() const { return format_; }
  bool destroyed = false;
  int shows = 0;
  bool onScreen = false;
  std::weak_ptr<FullScreenAd> shownAd;
  std::function<void(const AdReward&)> onReward;

 private:
  std::weak_ptr<ScriptedAds> owner_;
  AdFormat format_;
  std::string adUnitId_;
};

}  // namespace engine
