// The house-ads service: ads of our own other apps, served by the game server, shown as
// full-screen overlays, with a consent form drawn in the game for a parent.
//
// An ad unit is fetched as "<game server>/ads/<unit>.json", a small JSON object:
//   {"picture": "/ads/pictures/x.png", "store": "https://...", "title": "..."}
// where "picture" is a path on the same server (or an http/https address) and "store" the store
// page of the advertised app. A test device asks with "?test=1" and its ads carry a "Test ad"
// badge.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/ads_backend.h"
#include "platform/rendering.h"

namespace engine {

std::shared_ptr<detail::AdsBackend> MakeHouseAds();

namespace house_ads {

inline constexpr const char* kAdapterName = "HouseAds";
// The parent's answer to the consent form: 0 not yet, 1 agreed, 2 declined.
inline constexpr const char* kConsentAnswerKey = "ReklamOnay";
inline constexpr int kConsentAgreed = 1;
inline constexpr int kConsentDeclined = 2;
// The configured region in which consent is not asked for; any other value asks.
inline constexpr const char* kOutsideRegion = "outside";

// Object names of the overlays, for scripts and tests.
inline constexpr const char* kAdOverlayName = "House Ad";
inline constexpr const char* kAdPictureName = "HouseAdPicture";
inline constexpr const char* kAdCloseName = "HouseAdClose";
inline constexpr const char* kAdCountdownName = "HouseAdCountdown";
inline constexpr const char* kAdTestBadgeName = "HouseAdTestBadge";
inline constexpr const char* kConsentPanelName = "Consent Panel";
inline constexpr const char* kConsentYesName = "ConsentYes";
inline constexpr const char* kConsentNoName = "ConsentNo";

inline constexpr float kInterstitialCloseAfter = 3.0f;
inline constexpr float kRewardedSeconds = 10.0f;
inline constexpr int kOverlaySortingOrder = 2000;  // over the scene-change curtain

// What a parsed ad answer holds.
struct AdAnswer {
  std::string picture;  // an absolute http/https address once resolved
  std::string store;
  std::string title;
};
// Reads the ad answer; an empty string when it is readable, else why not. `base` resolves a
// picture path that starts with "/".
std::string ParseAdAnswer(const std::string& body, const std::string& base, AdAnswer& out);

// Whether ads may be shown: consent is not asked for in this region, or has been answered.
bool AdsAllowed();
// Whether this device is a test device: the configured test-device id is in the request list.
bool IsTestDevice();

}  // namespace house_ads
}  // namespace engine
