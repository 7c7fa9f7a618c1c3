// The painted menus' pictures, for when no shipped picture takes their place (menu_icons.h).
#pragma once

#include <memory>

#include "platform/rendering.h"
#include "shell/menu_icons.h"

namespace shell::icons {

std::shared_ptr<engine::Sprite> PaintIcon(Icon icon);
// The resource name of a language number's flag ("flag-fr", ...); none for other numbers.
const char* FlagName(int language);
// The flag with rounded corners and a soft rim; none for other numbers.
std::shared_ptr<engine::Sprite> PaintFlag(int language);

}  // namespace shell::icons
