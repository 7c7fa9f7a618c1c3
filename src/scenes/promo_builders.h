// The menu's other-apps banner in the top left corner, and the share button right of the
// colouring tile. Both sit in the menu's button group, so they hide with it; their components sit on
// objects of their own, so a fetch under way outlives the settings panel opening.
#pragma once

#include "platform/scene.h"
#include "shell/menu_control.h"

namespace scenes::promo {

inline constexpr const char* kOtherAppsName = "OtherApps";           // carries SistemS
inline constexpr const char* kBannerName = "OtherAppBanner";         // the button
inline constexpr const char* kBannerPictureName = "OtherAppPicture";
inline constexpr const char* kSharingName = "Sharing";               // carries Paylas
inline constexpr const char* kShareName = "ShareButton";

// Hidden until the list says the first app is to be shown.
// Both click with the menu's click.
void BuildOtherAppBanner(const engine::Ref<engine::GameObject>& menuButtons, MenuControl& menuControl);
engine::Ref<engine::GameObject> BuildShareButton(const engine::Ref<engine::GameObject>& menuButtons, MenuControl& menuControl);

}  // namespace scenes::promo
