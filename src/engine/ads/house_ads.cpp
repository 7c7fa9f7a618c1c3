// The house-ads backend: initialisation, loading an ad unit and its picture from the game
// server, the creatives, and the consent information kept in the settings store.
#include "engine/ads/house_ads.h"

#include <algorithm>

#include "engine/ads/house_overlays.h"
#include "platform/config.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/settings_store.h"
#include "game_server_protocol.h"

namespace engine {
namespace house_ads {
namespace {

using protocol::IsWebAddress;

// Unit ids name a file on the server; anything that could step out of the ads folder is refused.
bool IsPlainUnitId(const std::string& unit) {
  // The empty check has to stand on its own, since all_of is true for an empty range. "help-ad_1"
  // passes; "../x" fails at its first dot.
  return !unit.empty() && std::all_of(unit.begin(), unit.end(), [](char c) {
    // Plain ASCII ranges give the same answer in every locale. Slashes, dots, "?" and "%" are
    // refused too, so an id cannot alter the address that Load builds around it.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

std::string ServerBase() {
  std::string base = CurrentConfig().gameServerBase;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

// Runs `then` in the first frame in which the request is done.
void WhenDone(HttpRequestHandle request, std::function<void()> then) {
  // The check sits inside the posted task, so `then` does not run within the call to WhenDone,
  // even for a request that is already done. The lambda is mutable because both captures are moved
  // on to the next round.
  detail::PostToMainThread([request, then = std::move(then)]() mutable {
    if (request->done()) {
      then();
    } else {
      // Each round posts the next one. The wait ends when the request reports done, whether it
      // worked or not, so `then` must look at the result itself.
      WhenDone(std::move(request), std::move(then));
    }
  });
}

std::string RequestError(const HttpRequest& request) {
  return request.error().empty() ? "the request failed" : request.error();
}

}  // namespace

// Fields are written as they are read, so after a failure `out` may already hold a picture
// address. Callers may use `out` only when the returned string is empty.
std::string ParseAdAnswer(const std::string& body, const std::string& base, AdAnswer& out) {
  const JsonValue answer = ParseJson(body);
  if (!answer.isObject()) return "the ad answer is not a JSON object";
  const std::string picture = answer[protocol::kAdPictureKey].asString();
  if (picture.starts_with("/") && !picture.starts_with("//")) {
    out.picture = base + picture;
  } else if (IsWebAddress(picture)) {
    out.picture = picture;
  } else {
    return "the ad answer has no picture address";
  }
  out.store = answer[protocol::kAdStoreKey].asString();
  if (!IsWebAddress(out.store)) return "the ad answer has no http or https store address";
  // The title is optional and is not checked; ResponseInfo falls back to the store address when it
  // is empty.
  out.title = answer[protocol::kAdTitleKey].asString();
  return {};
}

bool AdsAllowed() {
  // "No ads" is a parent's choice that holds in every region; unanswered, only a region that
  // asks for no consent gets ads.
  const int answer = Settings::GetInt(kConsentAnswerKey);
  if (answer == kConsentDeclined) return false;
  // With no answer stored (0), the outside region gives true and any other region false. An
  // agreement (1) gives true in every region.
  return answer == kConsentAgreed || CurrentConfig().consentRegion == kOutsideRegion;
}

bool IsTestDevice() {
  const std::string& id = CurrentConfig().testDeviceId;
  const auto& listed = AdsService::requestConfiguration().testDeviceIds;
  // Without the empty check, a device with no configured id would match an empty entry in the
  // list.
  return !id.empty() && std::find(listed.begin(), listed.end(), id) != listed.end();
}

}  // namespace house_ads

namespace {

using namespace house_ads;

// One loaded ad, holding its picture and answer so that showing it needs no further request.
// CanShow asks for consent afresh, so an ad loaded before the parent declined is refused. Show
// checks only that the ad still exists, so callers ask CanShow first.
class HouseCreative : public detail::AdCreative, public std::enable_shared_from_this<HouseCreative> {
 public:
  HouseCreative(AdFormat format, std::string unit, AdAnswer answer, std::shared_ptr<Texture> picture, bool test)
      : format_(format), unit_(std::move(unit)), answer_(std::move(answer)), picture_(std::move(picture)), test_(test) {}

  bool CanShow() const override { return !destroyed_ && !AdOverlayShowing() && AdsAllowed(); }
  void Show(std::weak_ptr<FullScreenAd> ad, std::function<void(const AdReward&)> onReward) override {
    // The strong pointer taken here moves into the overlay, which keeps the ad alive while it is
    // on screen.
    auto held = ad.lock();
    if (!held) return;
    AdOverlayContent content{format_, picture_, answer_.store, test_};
    OpenAdOverlay(std::move(held), content, std::move(onReward));
  }
  // An ad on screen finishes its show; it only cannot be shown again.
  void Destroy() override { destroyed_ = true; }
  std::string ResponseInfo() const override {
    return std::string(kAdapterName) + " " + unit_ + ": " + (answer_.title.empty() ? answer_.store : answer_.title) +
           (test_ ? " (test ad)" : "");
  }

 private:
  AdFormat format_;
  std::string unit_;
  AdAnswer answer_;
  std::shared_ptr<Texture> picture_;
  bool test_;
  bool destroyed_ = false;
};

class HouseConsentForm : public detail::ConsentFormBody {
 public:
  void Show(std::function<void(std::optional<ConsentError>)> done) override {
    if (ConsentPanelShowing()) return;  // the one on screen answers
    OpenConsentPanel([done = std::move(done)](int answer) {
      // Zero means the panel was put away unanswered. Nothing is stored then, so an earlier choice
      // stays in force, and `done` still reports no error.
      if (answer != 0) {
        Settings::SetInt(kConsentAnswerKey, answer);
        Settings::Save();
      }
      done(std::nullopt);
    });
  }
};

class HouseAds : public detail::AdsBackend {
 public:
  // Answers before it returns and contacts no server; the first request is made in Load.
  void Initialize(std::function<void(std::optional<AdapterStatusMap>)> done) override {
    done(AdapterStatusMap{{kAdapterName, {true, "serving from " + ServerBase()}}});
  }

  // Loads in two steps, first the JSON answer and then the picture it names. Every path calls
  // `done` once, with either a creative or an error. A refused unit id is reported before Load
  // returns, the other outcomes from a later main-thread task.
  void Load(AdFormat format, const std::string& unit,
            std::function<void(std::shared_ptr<detail::AdCreative>, std::optional<AdError>)> done) override {
    if (!IsPlainUnitId(unit)) {
      done(nullptr, AdError{"the ad unit id '" + unit + "' is not a plain name"});
      return;
    }
    // The test flag and the base are read once and captured, so the query, the picture address and
    // the badge agree even if the configuration changes during the load.
    const bool test = IsTestDevice();
    const std::string base = ServerBase();
    auto request = Http::Get(base + protocol::kAdPathPrefix + unit + protocol::kAdPathSuffix + (test ? protocol::kAdTestQuery : ""));
    // Capturing the request keeps it alive until its text and error have been read.
    WhenDone(request, [format, unit, test, base, request, done = std::move(done)] {
      if (request->result() != HttpRequest::Result::Success) {
        done(nullptr, AdError{RequestError(*request)});
        return;
      }
      AdAnswer answer;
      if (std::string fault = ParseAdAnswer(request->text(), base, answer); !fault.empty()) {
        done(nullptr, AdError{fault});
        return;
      }
      auto picture = Http::GetImage(answer.picture);
      // `done` is copied, not moved: the enclosing lambda is not mutable, so its captures are
      // const.
      WhenDone(picture, [format, unit, test, answer, picture, done] {
        if (picture->result() != HttpRequest::Result::Success) {
          done(nullptr, AdError{RequestError(*picture)});
          return;
        }
        std::shared_ptr<Texture> texture = picture->texture();
        // A download can succeed and still yield no texture. Stopping here means a HouseCreative
        // always has a picture, which OpenAdOverlay dereferences for its size.
        if (!texture) {
          done(nullptr, AdError{picture->error().empty() ? "the ad picture is not an image" : picture->error()});
          return;
        }
        done(std::make_shared<HouseCreative>(format, unit, answer, texture, test), std::nullopt);
      });
    });
  }

  void UpdateConsent(const ConsentRequest&, std::function<void(std::optional<ConsentError>)> done) override {
    // Nothing is fetched, as the region comes from the configuration. The flag only opens the way
    // for Status and the form, which need this call first.
    updated_ = true;
    done(std::nullopt);
  }
  // The stored answer plays no part, so the form stays available to a parent who wants to change
  // an earlier choice.
  bool ConsentFormAvailable() const override { return updated_ && CurrentConfig().consentRegion != kOutsideRegion; }
  ConsentStatus Status() const override {
    if (!updated_) return ConsentStatus::Unknown;
    if (CurrentConfig().consentRegion == kOutsideRegion) return ConsentStatus::NotRequired;
    // A refusal also counts as Obtained, which here means answered. Whether ads may run is told by
    // CanRequestAds.
    return Settings::GetInt(kConsentAnswerKey) != 0 ? ConsentStatus::Obtained : ConsentStatus::Required;
  }
  void LoadConsentForm(
      std::function<void(std::shared_ptr<detail::ConsentFormBody>, std::optional<ConsentError>)> done) override {
    if (!updated_) {
      done(nullptr, ConsentError{1, "the consent information has not been updated yet"});
      return;
    }
    done(std::make_shared<HouseConsentForm>(), std::nullopt);
  }
  // Does not wait for UpdateConsent, so an answer already in the settings counts from the start.
  bool CanRequestAds() const override { return AdsAllowed(); }
  bool AdShowing() const override { return AdOverlayShowing(); }
  bool FormShowing() const override { return ConsentPanelShowing(); }
  bool BackKey() override { return OverlayBackKey(); }

 private:
  bool updated_ = false;
};

}  // namespace

std::shared_ptr<detail::AdsBackend> MakeHouseAds() { return std::make_shared<HouseAds>(); }

}  // namespace engine
