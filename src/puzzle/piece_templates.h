// The piece templates under "1/Pefab/<difficulty>/<layout>/<n>", made from the layout's shapes
// the first time one of them is asked for; the board's holes; and the parts of a picture that
// the board and each piece show.
#pragma once

#include <memory>
#include <string_view>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace puzzle {

// The template at that path, or none when the path names no piece.
engine::Ref<engine::GameObject> LoadPieceTemplate(std::string_view path);

// Where the board of a difficulty lies in a picture occupying `picture` (texture pixels): the
// middle of it, cut to the board's shape with room for the outer pieces' tabs.
engine::PixelRect BoardArea(const engine::PixelRect& picture, int difficulty);
// The part of the picture the board of a difficulty shows, as BoardArea cuts it.
std::shared_ptr<engine::Sprite> BoardPicture(const std::shared_ptr<engine::Sprite>& picture, int difficulty);
// The part piece n shows (its tabs' room included), over the same texture.
std::shared_ptr<engine::Sprite> PiecePicture(const std::shared_ptr<engine::Sprite>& picture, int difficulty, int number);

// On each layout of a board: makes its holes ("Cell n" with "Slot n") the first time it is shown.
class LayoutCells : public engine::ComponentOf<LayoutCells> {
 public:
  int difficulty = 1;
  int layout = 0;
  void Awake() override;
};

}  // namespace puzzle
