// The ads facade: service options, loads and shows handed to the backend, and the main-thread
// queue that delivers every completion and event in a later frame.
#include <utility>
#include <vector>

#include "engine/ads/ads_backend.h"
#include "engine/ads/house_ads.h"
#include "engine/world.h"

namespace engine {
namespace detail {
namespace {

struct Posted {
  std::int64_t frame;  // the frame it was posted in; it runs in a later one
  std::function<void()> call;
};

// One queue serves every World in turn; hooked tells whether the current one already has the frame
// hook that calls Deliver.
struct MainThreadQueue {
  bool hooked = false;
  std::vector<Posted> calls;

  void Deliver() {
    const std::int64_t now = World::Current().frameCount();
    // Due calls are moved out before any of them runs, because a call may post again or set
    // another backend, and both change the calls vector. Calls already moved here still run after
    // such a clear.
    std::vector<Posted> due;
    std::erase_if(calls, [&](Posted& p) {
      // A call posted in frame 41 stays queued while the count is 41 and runs when it reaches 42,
      // so a completion never runs inside the function that caused it.
      if (p.frame >= now) return false;
      due.push_back(std::move(p));
      return true;
    });
    for (auto& p : due) p.call();  // a call may post more; they wait for the next frame
  }
};

MainThreadQueue& Queue() {
  static MainThreadQueue queue;
  return queue;
}

// Tells the queue that its World has ended (the World drops its hooks, and this with them):
// what that World still had queued is dropped, and the next World gets a hook of its own.
struct WorldToken {
  ~WorldToken() {
    Queue().hooked = false;
    Queue().calls.clear();
  }
};

// These defaults are also the reset state: SetAdsBackend assigns a fresh value over the whole
// struct.
struct ServiceOptions {
  bool pauseApp = false;
  bool mainThread = false;
  RequestConfiguration configuration;
  std::function<void(const std::string&)> clickThrough;
  std::string formLanguage = "en";
};

ServiceOptions& Options() {
  static ServiceOptions options;
  return options;
}

// An empty pointer stands for the house service, which CurrentAdsBackend creates when it is next
// asked for.
std::shared_ptr<AdsBackend>& Backend() {
  static std::shared_ptr<AdsBackend> backend;
  return backend;
}

// Every World starts with the house service as it is at start-up: no options, no answers
// waiting, no consent information fetched yet.
const bool kResetWithWorld = (ResetWithEachWorld([] { SetAdsBackend(nullptr); }), true);

}  // namespace

void PostToMainThread(std::function<void()> call) {
  // Without a World there are no frames to wait for, so the call is dropped, not run at once. A
  // completion that arrives then never reaches its caller.
  if (!World::HasCurrent()) return;
  MainThreadQueue& queue = Queue();
  // The hook is added with the first post in each World, so a World that posts nothing has no hook
  // from here.
  if (!queue.hooked) {
    queue.hooked = true;
    // Held through a shared_ptr so that copies of the hook share one token. Captured by value,
    // each destroyed copy would run the destructor and clear the queue while the World still
    // lives.
    auto token = std::make_shared<WorldToken>();
    World::Current().AddFrameHook(FramePhase::Input, [token] {
      // The token is not read; capturing it ties its lifetime to the hook's.
      static_cast<void>(token);
      Queue().Deliver();
    });
  }
  queue.calls.push_back({World::Current().frameCount(), std::move(call)});
}

AdsBackend& CurrentAdsBackend() {
  auto& backend = Backend();
  // The returned reference is good only until SetAdsBackend replaces the backend, so fetch it for
  // each use and do not store it.
  if (!backend) backend = MakeHouseAds();
  return *backend;
}

void SetAdsBackend(std::shared_ptr<AdsBackend> backend) {
  Backend() = std::move(backend);
  Options() = {};
  // Answers still queued from the replaced backend are dropped with it. The hooked flag stays as
  // it is, because the current World keeps its hook and a second one would be superfluous.
  Queue().calls.clear();
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Ads

FullScreenAd::FullScreenAd(AdFormat format, std::shared_ptr<detail::AdCreative> creative)
    : format_(format), creative_(std::move(creative)) {}

FullScreenAd::~FullScreenAd() = default;

bool FullScreenAd::CanShowAd() const { return creative_ && creative_->CanShow(); }

void FullScreenAd::Destroy() {
  if (creative_) creative_->Destroy();
  // With the creative gone, CanShowAd returns false, GetResponseInfo returns an empty string and a
  // second Destroy does nothing.
  creative_.reset();
}

std::string FullScreenAd::GetResponseInfo() const { return creative_ ? creative_->ResponseInfo() : std::string(); }

void FullScreenAd::ShowWith(std::function<void(const AdReward&)> onReward) {
  if (!creative_ || !creative_->CanShow()) {
    // Failure is reported through the event, a frame later, and onReward is never called. The ad
    // must be owned by a shared_ptr, as LoadAs makes it; otherwise weak_from_this is empty and the
    // event is lost.
    detail::RaiseAdEvent(weak_from_this(), &FullScreenAd::OnAdFullScreenContentFailed,
                         AdError{creative_ ? "the ad cannot be shown now" : "the ad was destroyed"});
    return;
  }
  creative_->Show(weak_from_this(), std::move(onReward));
}

namespace {

// Shared by both ad types. The backend may answer during the Load call itself, but the result is
// posted, so the caller's completion still runs in a later frame.
template <class Ad>
void LoadAs(AdFormat format, const std::string& adUnitId, std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> done) {
  detail::CurrentAdsBackend().Load(
      format, adUnitId,
      [format, done = std::move(done)](std::shared_ptr<detail::AdCreative> creative, std::optional<AdError> error) {
        detail::PostToMainThread([format, done, creative = std::move(creative), error = std::move(error)] {
          if (!done) return;
          // A missing creative counts as a failure even without an error, and done then gets null
          // with an empty error. Callers should therefore test the pointer, not just the error.
          if (error || !creative) {
            done(nullptr, error);
            return;
          }
          // Nothing here keeps the new ad, so the receiver has to hold the pointer; once it is
          // released, events still waiting for the ad are skipped.
          done(std::make_shared<Ad>(format, creative), std::nullopt);
        });
      });
}

}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadDone done) {
  LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(done));
}

// ---------------------------------------------------------------------------------------------
// Service options and initialisation

void AdsService::SetPauseAppWhileShowing(bool pause) { detail::Options().pauseApp = pause; }
void AdsService::SetEventsOnMainThread(bool mainThread) { detail::Options().mainThread = mainThread; }
void AdsService::SetRequestConfiguration(RequestConfiguration configuration) {
  detail::Options().configuration = std::move(configuration);
}
// The reference is to the stored configuration itself, so a later setter call or a backend change
// alters what it shows.
const RequestConfiguration& AdsService::requestConfiguration() { return detail::Options().configuration; }
bool AdsService::pauseAppWhileShowing() { return detail::Options().pauseApp; }
bool AdsService::eventsOnMainThread() { return detail::Options().mainThread; }
void AdsService::SetClickThrough(std::function<void(const std::string&)> open) {
  detail::Options().clickThrough = std::move(open);
}
const std::function<void(const std::string&)>& AdsService::clickThrough() { return detail::Options().clickThrough; }
bool AdsService::IsShowingAd() { return detail::CurrentAdsBackend().AdShowing(); }
bool AdsService::HandleBackKey() { return detail::CurrentAdsBackend().BackKey(); }

void AdsService::Initialize(std::function<void(const AdapterStatusMap*)> done) {
  detail::CurrentAdsBackend().Initialize([done = std::move(done)](std::optional<AdapterStatusMap> status) {
    detail::PostToMainThread([done, status = std::move(status)] {
      // The pointer leads into the posted closure and is valid only during this call; copy the map
      // to keep it. Null means that the backend gave no status.
      if (done) done(status ? &*status : nullptr);
    });
  });
}

// ---------------------------------------------------------------------------------------------
// Consent

ConsentForm::ConsentForm(std::shared_ptr<detail::ConsentFormBody> body) : body_(std::move(body)) {}

void ConsentForm::Show(std::function<void(std::optional<ConsentError>)> done) {
  // Both paths below report through this wrapper, so a form without a body answers a frame later
  // too, just like one that was shown.
  auto later = [done = std::move(done)](std::optional<ConsentError> error) {
    detail::PostToMainThread([done, error = std::move(error)] {
      if (done) done(error);
    });
  };
  if (!body_) {
    later(ConsentError{1, "no consent form"});
    return;
  }
  body_->Show(std::move(later));
}

void ConsentPlatform::Update(const ConsentRequest& request, std::function<void(std::optional<ConsentError>)> done) {
  detail::CurrentAdsBackend().UpdateConsent(request, [done = std::move(done)](std::optional<ConsentError> error) {
    detail::PostToMainThread([done, error = std::move(error)] {
      if (done) done(error);
    });
  });
}

// The chosen language lasts until the backend is next set or a new World starts; both bring back
// "en".
void ConsentPlatform::SetFormLanguage(std::string code) { detail::Options().formLanguage = std::move(code); }
const std::string& ConsentPlatform::formLanguage() { return detail::Options().formLanguage; }

// Unlike the loads and updates, these queries bypass the queue and return the backend's state at
// the moment of the call.
bool ConsentPlatform::IsConsentFormAvailable() { return detail::CurrentAdsBackend().ConsentFormAvailable(); }
bool ConsentPlatform::CanRequestAds() { return detail::CurrentAdsBackend().CanRequestAds(); }
bool ConsentPlatform::IsFormShowing() { return detail::CurrentAdsBackend().FormShowing(); }

ConsentStatus ConsentPlatform::CurrentStatus() { return detail::CurrentAdsBackend().Status(); }

void ConsentPlatform::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) {
  detail::CurrentAdsBackend().LoadConsentForm(
      [done = std::move(done)](std::shared_ptr<detail::ConsentFormBody> body, std::optional<ConsentError> error) {
        detail::PostToMainThread([done, body = std::move(body), error = std::move(error)] {
          if (!done) return;
          if (error || !body) {
            // An error is filled in when the backend gave none, so a null form always comes with a
            // reason here.
            done(nullptr, error ? error : ConsentError{1, "no consent form"});
            return;
          }
          done(std::make_shared<ConsentForm>(body), std::nullopt);
        });
      });
}

}  // namespace engine
