// What stands behind platform/ads.h: a backend (the house-ads service, or the scripted one of
// the tests) and the main-thread delivery that every completion and event goes through.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads.h"

namespace engine::detail {

// One loaded creative of a backend.
class AdCreative {
 public:
  virtual ~AdCreative() = default;
  virtual bool CanShow() const = 0;
  // Opens the ad; its events go to `ad` (weak: the holder may drop the ad while it shows).
  virtual void Show(std::weak_ptr<FullScreenAd> ad, std::function<void(const AdReward&)> onReward) = 0;
  virtual void Destroy() = 0;
  virtual std::string ResponseInfo() const = 0;
};

class ConsentFormBody {
 public:
  virtual ~ConsentFormBody() = default;
  virtual void Show(std::function<void(std::optional<ConsentError>)> done) = 0;
};

// A backend may call its completions at once; the facade delivers them a frame later.
class AdsBackend {
 public:
  virtual ~AdsBackend() = default;
  virtual void Initialize(std::function<void(std::optional<AdapterStatusMap>)> done) = 0;
  virtual void Load(AdFormat format, const std::string& adUnitId,
                    std::function<void(std::shared_ptr<AdCreative>, std::optional<AdError>)> done) = 0;
  virtual void UpdateConsent(const ConsentRequest& request, std::function<void(std::optional<ConsentError>)> done) = 0;
  virtual bool ConsentFormAvailable() const = 0;
  virtual ConsentStatus Status() const = 0;
  virtual void LoadConsentForm(
      std::function<void(std::shared_ptr<ConsentFormBody>, std::optional<ConsentError>)> done) = 0;
  virtual bool CanRequestAds() const = 0;
  // The backend's screens: whether an ad or the form is up, and the back key offered to them.
  virtual bool AdShowing() const = 0;
  virtual bool FormShowing() const = 0;
  virtual bool BackKey() = 0;
};

// The backend in use; the house-ads service unless one was set.
AdsBackend& CurrentAdsBackend();
// Replaces the backend (none: back to the house-ads service) and resets the service options.
void SetAdsBackend(std::shared_ptr<AdsBackend> backend);

// Runs `call` on the main thread at the start of a later frame of the current World. Calls
// still queued when that World ends are dropped.
void PostToMainThread(std::function<void()> call);

// Raises one event of `ad` a frame later, if the ad is still held by someone and subscribed.
template <class Event, class... Args>
void RaiseAdEvent(const std::weak_ptr<FullScreenAd>& ad, Event FullScreenAd::*event, Args... args) {
  PostToMainThread([ad, event, args...] {
    if (auto held = ad.lock(); held && held.get()->*event) (held.get()->*event)(args...);
  });
}

}  // namespace engine::detail
