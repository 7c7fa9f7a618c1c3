// White shapes for the level bar and the best-players board, tinted by the images that show
// them: a rounded card, a star, a disc and a spinner's arc. Each is painted once and kept by the
// resource registry with the art it loaded.
#pragma once

#include <memory>

#include "platform/rendering.h"

namespace scenes::scoreboard_art {

// A card `widthToHeight` times as wide as it is high (1 to 20).
std::shared_ptr<engine::Sprite> RoundedCard(int widthToHeight);
// The same, standing: `heightToWidth` times as high as it is wide.
std::shared_ptr<engine::Sprite> StandingCard(int heightToWidth);
std::shared_ptr<engine::Sprite> Star();
std::shared_ptr<engine::Sprite> Disc();
std::shared_ptr<engine::Sprite> Arc();

}  // namespace scenes::scoreboard_art
