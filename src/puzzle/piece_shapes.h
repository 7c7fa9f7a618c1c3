// Jigsaw cuttings of the puzzle board: the grid of each difficulty, four cuttings per difficulty
// (tabs and blanks on every inner edge, from a seed per cutting), and each piece's shape as an
// anti-aliased alpha mask. Pieces and the holes of the board share these shapes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rendering.h"
#include "platform/types.h"

namespace puzzle {

// Sizes in board units: a piece template is kPieceSize across and is lifted to the difficulty's
// scale, so a lifted piece (tabs included) is pieceSize; the pieces' bodies tile the board, which
// is square, as the pictures are, so that it shows the whole picture.
struct BoardGeometry {
  static constexpr float kPieceSize = 100.0f;
  static constexpr int kLayouts = 4;

  int difficulty = 1;
  int columns = 3;
  int rows = 4;
  engine::Vec2 heldScale{2.2f, 1.7f};
  engine::Vec2 pieceSize{220.0f, 170.0f};  // a piece with the room for its tabs
  engine::Vec2 margin{};                   // that room on each side, across and up
  engine::Vec2 cellSize{};                 // a piece's body
  engine::Vec2 boardSize{};                // every body together

  // Difficulty 1 (3 x 4, columns by rows), 2 (4 x 6) or 3 (6 x 8); any other value gives
  // difficulty 1's board.
  static BoardGeometry For(int difficulty);
  int count() const { return columns * rows; }
  // Piece n (1-based, row by row from the top left): its column and row.
  int Column(int number) const { return (number - 1) % columns; }
  int Row(int number) const { return (number - 1) / columns; }
  // The centre of piece n's body, from the board's centre, y up.
  engine::Vec2 CellCentre(int number) const;
  // The part of the board piece n's picture covers (room included), as fractions of the board
  // from its lower-left corner: x, y, width, height.
  engine::PixelRect PictureArea(int number) const;
};

// The board is shown at twice its units' size, and the shapes are drawn at that resolution, so
// a piece on the board shows its mask pixel for pixel.
inline constexpr float kShapePixelsPerUnit = 2.0f;

// One cutting: the outline of every piece, in board units from the lower-left corner of the
// piece's own rectangle (room included), y up, counter-clockwise.
std::vector<std::vector<engine::Vec2>> CutOutlines(const BoardGeometry& geometry, int layout);

// The holes of the board: light inside, with a darker edge band, drawn at once in one picture.
inline constexpr engine::Rgba32 kHoleFill{237, 242, 255, 255};
inline constexpr engine::Rgba32 kHoleEdge{140, 153, 204, 255};
std::shared_ptr<engine::Texture> HoleOf(const engine::Texture& shape, int edgePixels);

// Coverage of a closed polygon (units scaled by pixelsPerUnit) as a white texture whose alpha
// is how much of each pixel the shape covers: the edge is smooth at any size.
std::shared_ptr<engine::Texture> RasterizeShape(const std::vector<engine::Vec2>& outline, float pixelsPerUnit,
                                                int width, int height);

struct LayoutShapes {
  BoardGeometry geometry;
  int layout = 0;
  std::vector<std::vector<engine::Vec2>> outlines;       // piece n at n - 1
  std::vector<std::shared_ptr<engine::Sprite>> shapes;  // the same, as alpha masks
  std::vector<std::shared_ptr<engine::Sprite>> holes;   // the same, filled with kHoleFill, edged

  // Made on first use and kept, the most recently used few of them.
  static std::shared_ptr<const LayoutShapes> Get(int difficulty, int layout);
};

}  // namespace puzzle
