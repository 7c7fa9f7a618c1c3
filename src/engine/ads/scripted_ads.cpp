// The scripted ads backend of the tests.
#include "engine/ads/scripted_ads.h"

#include <algorithm>

namespace engine {
namespace {

// Stands in for a real ad service in tests: it answers each request at once from values the test
// has set, and counts the calls. Load takes the next prepared answer for its format and keeps
// every creative it makes. Once one has been shown, the test plays the user and the network
// through Pay, Reward, Click and Close, which find the creative with LastShown and raise its
// events. Forms refer back to the backend weakly and change its consent status when shown.
class ScriptedForm : public detail::ConsentFormBody {
 public:
  explicit ScriptedForm(std::weak_ptr<ScriptedAds> owner) : owner_(std::move(owner)) {}
  void Show(std::function<void(std::optional<ConsentError>)> done) override {
    auto owner = owner_.lock();
    if (!owner) return;
    ++owner->formShows;
    if (owner->showFormError) {
      done(ConsentError{3, *owner->showFormError});
      return;
    }
    // The status changes before `done` runs, so the callback already sees the new one.
    owner->status = owner->statusAfterAnswer;
    done(std::nullopt);
  }

 private:
  std::weak_ptr<ScriptedAds> owner_;
};

}  // namespace

void ScriptedAds::Creative::Show(std::weak_ptr<FullScreenAd> ad, std::function<void(const AdReward&)> reward) {
  ++shows;
  onScreen = true;
  // The ad and the reward callback are kept for the later Pay, Reward, Click and Close calls. The
  // ad is held weakly, so a test can still see what happens when its holder lets go.
  shownAd = ad;
  onReward = std::move(reward);
  detail::RaiseAdEvent(ad, &FullScreenAd::OnAdFullScreenContentOpened);
  detail::RaiseAdEvent(ad, &FullScreenAd::OnAdImpressionRecorded);
}

int ScriptedAds::LoadCount(AdFormat format) const {
  return static_cast<int>(std::count_if(loads.begin(), loads.end(), [format](const LoadCall& c) { return c.format == format; }));
}

// Adds up shows, not creatives: one creative shown twice counts as two.
int ScriptedAds::ShowCount(AdFormat format) const {
  int count = 0;
  for (const auto& c : creatives)
    if (c->format() == format) count += c->shows;
  return count;
}

// Searches from the newest load backwards and takes the first creative that has ever been shown,
// on screen or not. This lets Pay and Reward work after Close as well.
ScriptedAds::Creative* ScriptedAds::LastShown(AdFormat format) const {
  for (auto it = creatives.rbegin(); it != creatives.rend(); ++it)
    if ((*it)->format() == format && (*it)->shows > 0) return it->get();
  return nullptr;
}

void ScriptedAds::Pay(AdFormat format, long long valueMicros, const std::string& currency) {
  if (Creative* c = LastShown(format)) detail::RaiseAdEvent(c->shownAd, &FullScreenAd::OnAdPaid, AdPaidValue{valueMicros, currency});
}

void ScriptedAds::Reward(AdFormat format, double amount, const std::string& type) {
  Creative* c = LastShown(format);
  if (c == nullptr || !c->onReward) return;
  // Pays without closing the ad, so a test can put reward and close in either order.
  detail::PostToMainThread([reward = c->onReward, amount, type] { reward(AdReward{amount, type}); });
}

void ScriptedAds::Click(AdFormat format) {
  if (Creative* c = LastShown(format)) detail::RaiseAdEvent(c->shownAd, &FullScreenAd::OnAdClicked);
}

void ScriptedAds::Close(AdFormat format) {
  Creative* c = LastShown(format);
  if (c == nullptr) return;
  c->onScreen = false;
  detail::RaiseAdEvent(c->shownAd, &FullScreenAd::OnAdFullScreenContentClosed);
}

bool ScriptedAds::AdShowing() const {
  return std::any_of(creatives.begin(), creatives.end(), [](const auto& c) { return c->onScreen; });
}

// Counts every press, even with no ad up. With `closable` false the ad stays open but the key is
// still taken, like an ad whose close button has not appeared yet.
bool ScriptedAds::BackKey() {
  ++backKeys;
  for (const auto& c : creatives) {
    if (!c->onScreen) continue;
    if (closable) Close(c->format());
    return true;
  }
  return false;
}

void ScriptedAds::Initialize(std::function<void(std::optional<AdapterStatusMap>)> done) {
  ++initializeCalls;
  done(initStatus);
}

void ScriptedAds::Load(AdFormat format, const std::string& adUnitId,
                       std::function<void(std::shared_ptr<detail::AdCreative>, std::optional<AdError>)> done) {
  loads.push_back({format, adUnitId});
  // Each format has its own queue, used up from the front, one answer per load. When it is empty,
  // a default LoadAnswer decides.
  auto& answers = format == AdFormat::Interstitial ? interstitialAnswers : rewardedAnswers;
  LoadAnswer answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  if (answer.error) {
    done(nullptr, AdError{*answer.error});
  } else if (!answer.creative) {
    // Neither a creative nor an error, so tests can check how callers cope with an empty result.
    done(nullptr, std::nullopt);
  } else {
    auto creative = std::make_shared<Creative>(weak_from_this(), format, adUnitId);
    creatives.push_back(creative);
    done(creative, std::nullopt);
  }
}

void ScriptedAds::UpdateConsent(const ConsentRequest& request, std::function<void(std::optional<ConsentError>)> done) {
  ++consentUpdates;
  lastConsentRequest = request;
  if (updateError) {
    done(ConsentError{1, *updateError});
  } else {
    done(std::nullopt);
  }
}

void ScriptedAds::LoadConsentForm(
    std::function<void(std::shared_ptr<detail::ConsentFormBody>, std::optional<ConsentError>)> done) {
  ++formLoads;
  if (loadFormError) {
    done(nullptr, ConsentError{2, *loadFormError});
    return;
  }
  // weak_from_this gives a usable pointer only if the backend itself is held by a shared_ptr;
  // otherwise the form's Show finds no owner and returns without calling back.
  done(std::make_shared<ScriptedForm>(weak_from_this()), std::nullopt);
}

}  // namespace engine
