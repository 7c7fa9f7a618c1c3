// The piece templates under "1/Pefab/<difficulty>/<layout>/<n>", made from the layout's shapes
// the first time one of them is asked for; the board's holes; and the parts of a picture that
// the board and each piece show.
#pragma once

#include <memory>
#include <string_view>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace puzzle {

// The template at that path, or none when the path names no piece.
engine::Ref<engine::GameObject> LoadPieceTemplate(std::string_view path);

// What the board leaves of a picture along each of its edges, as a share of its side: the outer
// pieces show that hair past their straight sides, so their smooth edges blend into the picture.
inline constexpr float kPictureEdgeShare = 0.0025f;

// Where the board of a difficulty lies in a picture occupying `picture` (texture pixels): all of
// it but kPictureEdgeShare round it, cut to the board's shape should the picture have another.
engine::PixelRect BoardArea(const engine::PixelRect& picture, int difficulty);
// The part of the picture the board of a difficulty shows, as BoardArea cuts it.
std::shared_ptr<engine::Sprite> BoardPicture(const std::shared_ptr<engine::Sprite>& picture, int difficulty);
// Puts into `image`, the picture inside piece n, the part of the picture the piece shows. The
// room for the tabs round an outer piece reaches past the picture, where the piece is clear: the
// image then covers only the part of the piece that the picture holds.
void ShowPiecePicture(engine::Image& image, const std::shared_ptr<engine::Sprite>& picture, int difficulty, int number);

// On each layout of a board: makes its holes ("Cell n" with "Slot n") the first time it is shown.
class LayoutCells : public engine::ComponentOf<LayoutCells> {
 public:
  int difficulty = 1;
  int layout = 0;
  void Awake() override;
};

}  // namespace puzzle
