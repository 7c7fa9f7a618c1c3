// The house-ads service's screens: the full-screen ad overlay (an interstitial with a close
// button after 3 seconds, or a rewarded ad with a 10-second countdown) and the consent panel
// for a parent. Both sit over everything, outlive scene changes, and swallow every tap.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/rendering.h"

namespace engine::house_ads {

struct AdOverlayContent {
  AdFormat format = AdFormat::Interstitial;
  std::shared_ptr<Texture> picture;
  std::string store;
  bool test = false;
};

// Opens the overlay for `ad`, which it keeps alive until closed, so that the ad's events reach
// its subscribers even if the holder lets go meanwhile.
void OpenAdOverlay(std::shared_ptr<FullScreenAd> ad, const AdOverlayContent& content,
                   std::function<void(const AdReward&)> onReward);
bool AdOverlayShowing();

// Opens the consent panel; `answered` gets kConsentAgreed, kConsentDeclined, or 0 when the
// panel was put away without an answer (the back key).
void OpenConsentPanel(std::function<void(int answer)> answered);
bool ConsentPanelShowing();

// The back key on the overlays: the ad closes once its close button shows (until then the key
// is swallowed), the consent panel goes away unanswered. False when neither is up.
bool OverlayBackKey();

}  // namespace engine::house_ads
