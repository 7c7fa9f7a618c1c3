// The child's own colouring as a puzzle picture: which pictures have one that the board can be
// cut from, and loading it. A saved colouring leaves its album thumbnail in the cache folder and,
// when that is too small for the board, a board-size photo beside it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/rendering.h"
#include "platform/types.h"

namespace puzzle {

inline constexpr const char* kNoBoardSizeColouringLog = "puzzle: no picture of the board's size for the colouring ";
inline constexpr const char* kColouringNotBoardSizeLog = "puzzle: not the board's size or shape: ";

// The fewest pixels a picture of that shape (width / height) needs so that every board shows it
// at least pixel for pixel.
engine::Vec2 BoardPictureSize(float aspect);
// Whether an image can be cut as the plain picture is: the plain picture's shape, within a pixel,
// and at least the board's size.
bool FitsBoard(int width, int height, float plainAspect);

// The colouring of puzzle picture n (1-based), as the picture list offers it.
struct OwnPicture {
  std::shared_ptr<engine::Sprite> thumbnail;  // the album's picture of it, for the button
  std::filesystem::path source;               // the file the board is cut from
};
// None when the picture was never saved coloured (nothing logged), when its thumbnail does not
// decode, or when neither the board-size photo nor the thumbnail can be the board (one line).
std::optional<OwnPicture> FindOwnPicture(int picture, float plainAspect);
// The picture the board is cut from, over its whole texture; none, with one line, when it is
// missing, does not decode, or does not fit the board.
std::shared_ptr<engine::Sprite> LoadOwnPicture(int picture, float plainAspect);

}  // namespace puzzle
