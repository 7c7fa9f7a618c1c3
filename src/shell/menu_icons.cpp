// The menus' pictures by name: a picture shipped under "UI/" wins, the painted recipe
// (menu_icon_recipes.cpp) stands in otherwise; each is made once per run.
#include "shell/menu_icons.h"

#include <map>
#include <string>

#include "platform/resources.h"
#include "shell/menu_icon_recipes.h"

namespace shell::icons {
namespace {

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
  static std::map<Icon, std::shared_ptr<engine::Sprite>> made;
  // Indexing adds a null entry for a new icon, and the reference lets the lines below fill it in
  // place. A null result is not final: the next call tries again.
  auto& sprite = made[icon];
  if (!sprite) sprite = Shipped(IconName(icon));
  if (!sprite) sprite = PaintIcon(icon);
  return sprite;
}

std::shared_ptr<engine::Sprite> FlagSprite(int language) {
  const char* name = FlagName(language);
  // Leaving here keeps unknown numbers out of the map.
  if (name == nullptr) return nullptr;
  static std::map<int, std::shared_ptr<engine::Sprite>> made;
  auto& sprite = made[language];
  if (!sprite) sprite = Shipped(name);
  if (!sprite) sprite = PaintFlag(language);
  return sprite;
}

}  // namespace shell::icons
