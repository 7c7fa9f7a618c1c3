// The menus' pictures by name: a picture shipped under "UI/" wins, the painted recipe
// (menu_icon_recipes.cpp) stands in otherwise; each is made once for as long as the resource
// registry keeps what it loaded.
#include "shell/menu_icons.h"

#include <string>

#include "platform/resources.h"
#include "shell/menu_icon_recipes.h"

namespace shell::icons {
namespace {

// Keys of the made pictures among the registry's: a shipped icon under a new asset folder, or
// none there, is looked at afresh.
constexpr const char* kMadePrefix = "menu icon:";

// Turns an icon or a language number into a sprite and remembers it. IconSprite and FlagSprite
// each look in their own map first, then try the resource of that name, then paint. A resource
// that exists but loads as null therefore still falls back to the painted picture.
std::shared_ptr<engine::Sprite> Shipped(std::string_view name) {
  const std::string path = std::string("UI/") + std::string(name);
  return engine::Resources::Exists(path) ? engine::Resources::LoadSprite(path) : nullptr;
}

}  // namespace

// These names are resource names and often differ from the enumerators: Rainbow is "logo", Tick is
// "yes". Changing one cuts off the picture stored under it.
std::string_view IconName(Icon icon) {
  switch (icon) {
    case Icon::Play: return "play";
    case Icon::Puzzle: return "mode-puzzle";
    case Icon::Colouring: return "mode-colouring";
    case Icon::Selected: return "mode-selected";
    case Icon::Settings: return "settings";
    case Icon::Trophy: return "scoreboard";
    case Icon::Privacy: return "privacy";
    case Icon::MoreGames: return "more-games";
    case Icon::Exit: return "exit";
    case Icon::Back: return "back";
    case Icon::SoundOn: return "sound-on";
    case Icon::SoundOff: return "sound-off";
    case Icon::RotationOn: return "rotation-on";
    case Icon::RotationOff: return "rotation-off";
    case Icon::NoInternet: return "no-internet";
    case Icon::Tick: return "yes";
    case Icon::Cross: return "no";
    case Icon::Tile: return "tile";
    case Icon::Panel: return "panel";
    case Icon::Cloud: return "cloud";
    case Icon::Rainbow: return "logo";
    case Icon::Background: return "menu-background";
  }
  return "";
}

std::shared_ptr<engine::Sprite> IconSprite(Icon icon) {
  const std::string_view name = IconName(icon);
  return engine::Resources::MadeSprite(std::string(kMadePrefix) + std::string(name), [icon, name] {
    auto sprite = Shipped(name);
    return sprite ? sprite : PaintIcon(icon);
  });
}

std::shared_ptr<engine::Sprite> FlagSprite(int language) {
  const char* name = FlagName(language);
  if (name == nullptr) return nullptr;
  return engine::Resources::MadeSprite(std::string(kMadePrefix) + name, [language, name] {
    auto sprite = Shipped(name);
    return sprite ? sprite : PaintFlag(language);
  });
}

}  // namespace shell::icons
