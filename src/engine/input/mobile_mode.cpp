// The mobile-mode decision: the configuration's choice, or the platform's touch screen.
#include "engine/input/mobile_mode.h"

#include <string>

#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/log.h"

namespace engine::input {

// A setting becomes a yes or no in MobileFor, and DecideMobile passes the answer to
// App::SetMobile, with the touch screen standing in for an unknown setting.
std::optional<bool> MobileFor(std::string_view setting, bool touchScreen) {
  if (setting == kMobileAuto) return touchScreen;
  if (setting == kMobileYes) return true;
  if (setting == kMobileNo) return false;
  // Matching is exact, so "Yes" ends up here and DecideMobile can report it.
  return std::nullopt;
}

void DecideMobile(bool touchScreen) {
  const std::string& setting = CurrentConfig().mobile;
  std::optional<bool> mobile = MobileFor(setting, touchScreen);
  if (!mobile) {
    Log::Error("mobile must be auto, yes or no, not '" + setting + "'; the touch screen decides");
    mobile = touchScreen;
  }
  App::SetMobile(*mobile);
}

}  // namespace engine::input
