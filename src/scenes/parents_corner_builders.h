// The parents' corner of "Menu": one panel, reached from the settings through the parent gate,
// where a grown-up finds the sound and the music, the ads choice, the parent gate itself,
// sharing, the maker's web site and store page, the privacy page, and the reset of the progress
// (after a question that says what goes). Every choice is a stored setting, so it outlives the
// run; while the panel shows, the gate does not ask again.
#pragma once

#include "platform/scene.h"
#include "shell/menu_control.h"

namespace scenes::parents {

inline constexpr const char* kOpenName = "ParentsButton";  // in the settings panel
inline constexpr const char* kCornerName = "Parents Corner";
inline constexpr const char* kCloseName = "ParentsClose";
inline constexpr const char* kSoundName = "ParentsSound";
inline constexpr const char* kMusicName = "ParentsMusic";
inline constexpr const char* kAdsName = "ParentsAds";
inline constexpr const char* kGateName = "ParentsGate";
inline constexpr const char* kSharingName = "ParentsSharing";
inline constexpr const char* kWebSiteName = "ParentsWebSite";
inline constexpr const char* kStoreName = "ParentsStore";
inline constexpr const char* kPrivacyName = "ParentsPrivacy";
inline constexpr const char* kResetName = "ParentsReset";
inline constexpr const char* kResetQuestionName = "Reset Question";
inline constexpr const char* kResetYesName = "ResetYes";
inline constexpr const char* kResetNoName = "ResetNo";
// A switch that is off shows this mark over its picture.
inline constexpr const char* kOffMarkSuffix = " Off";

// The corner, hidden, on `canvas`; sets the controller's EbeveynKosesi and SifirlaSorPanel.
// `share` is the menu's share button, which the sharing switch shows and hides.
engine::Ref<engine::GameObject> BuildParentsCorner(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu,
                                                   const engine::Ref<engine::GameObject>& share);
// The settings panel's way in: a button that asks the gate, then opens `corner`.
void BuildParentsButton(const engine::Ref<engine::GameObject>& settings, const engine::Ref<engine::GameObject>& corner);

}  // namespace scenes::parents
