// The menus' pictures, painted from simple shapes: button icons, the five language flags, the
// menu background and the start-up logo. A picture shipped under "UI/" + its name (see
// IconName) takes the place of the painted one, so real art can land without code changes.
// Sprites are made once and shared; the resource registry keeps them beside the art it loaded and
// drops them with it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/rendering.h"

namespace shell::icons {

enum class Icon {
  Play,
  Puzzle,
  Colouring,
  Selected,  // the frame round the chosen mode
  Settings,
  Trophy,
  Privacy,
  MoreGames,
  Exit,
  Back,
  SoundOn,
  SoundOff,
  RotationOn,
  RotationOff,
  NoInternet,
  Tick,
  Cross,
  Tile,  // the rounded card behind a button's icon
  Panel,
  Cloud,
  Rainbow,
  Background,
};

// The resource name under "UI/" that replaces the painted picture ("play", "flag-fr", ...).
std::string_view IconName(Icon icon);
std::shared_ptr<engine::Sprite> IconSprite(Icon icon);

// The flag of a language number (0 EN, 1 ES, 2 FR, 3 GR, 4 TR); none for other numbers.
std::shared_ptr<engine::Sprite> FlagSprite(int language);

}  // namespace shell::icons
