// Whether the game reads its pointer the way a phone does (fingers first): decided once the
// platform is known, from the "mobile" configuration key, "auto" (a touch screen decides),
// "yes" or "no".
#pragma once

#include <optional>
#include <string_view>

namespace engine::input {

inline constexpr std::string_view kMobileAuto = "auto";
inline constexpr std::string_view kMobileYes = "yes";
inline constexpr std::string_view kMobileNo = "no";

// The mode for a setting; none for a value that is not one of the three.
std::optional<bool> MobileFor(std::string_view setting, bool touchScreen);

// Sets App::SetMobile from the configuration in force. A value that is not one of the three
// is logged as an error and treated as "auto".
void DecideMobile(bool touchScreen);

}  // namespace engine::input
