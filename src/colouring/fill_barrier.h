// What holds the paint can's paint besides colour: the picture's own ink and what the child drew
// over it, as bitmaps over the picture texture's pixels, and both widened so that a small gap in
// a line holds the paint as the line would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace colouring {

// One bit per pixel, rows of 64-bit words from the bottom row up; bits past the width are clear.
class PixelMask {
 public:
  PixelMask() = default;
  PixelMask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t wordsPerRow() const { return words_; }
  bool Test(int x, int y) const { return ((Row(y)[x >> 6] >> (x & 63)) & 1u) != 0; }
  // Sets (or clears) pixels [left, right] of row y; the part outside the mask is ignored.
  void Span(int y, int left, int right, bool on);
  const std::uint64_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * words_; }
  std::uint64_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(y) * words_; }
  const std::uint64_t* data() const { return bits_.data(); }
  void Clear();
  friend bool operator==(const PixelMask&, const PixelMask&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::size_t words_ = 0;
  std::vector<std::uint64_t> bits_;
};

// Pixels [x0, x1] x [y0, y1]; empty while x1 < x0.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0 || y1 < y0; }
  void Add(const PixelBox& other);
  PixelBox Grown(int by, int width, int height) const;
};

// The lines of one picture as the paint can sees them.
//
// A line is ink (the picture's printed lines, taken once from the picture as shipped) or drawn
// (strokes and stamps, cleared again where the eraser went). Walls are both, widened by
// kGapRadius pixels all round (a square of side 2 * kGapRadius + 1): a gap of up to
// 2 * kGapRadius pixels in a line is closed by the walls. A fill spreads between the walls and
// then runs out into the band they leave along the lines (see ScanFillBounded), so the paint
// still reaches every line.
class FillBarrier {
 public:
  static constexpr int kGapRadius = 2;
  // Pixels darker than this (sum of r, g and b) or more than half clear are ink; the pale
  // edges of an anti-aliased line sit inside the walls of its dark middle.
  static constexpr int kInkSum = 600;
  static constexpr int kInkAlpha = 128;
  // A stamp covers where its picture is at least this opaque.
  static constexpr int kStampAlpha = 128;

  FillBarrier() = default;
  FillBarrier(int width, int height);

  int width() const { return ink_.width(); }
  int height() const { return ink_.height(); }

  // Takes the ink from the picture's pixels (width x height, row 0 at the bottom).
  void SetInk(const std::vector<engine::Rgba32>& pixels);
  // A round-ended piece of stroke from a (radius ra) to b (radius rb), in texture pixels where
  // pixel (i, j) spans [i, i + 1] x [j, j + 1]; a pixel is covered when its centre is.
  void Capsule(engine::Vec2 a, engine::Vec2 b, float ra, float rb, bool erase);
  // A picture of w x h pixels (row 0 at the bottom) laid over [from, to] in texture pixels,
  // covering where it is opaque enough.
  void Picture(const std::vector<engine::Rgba32>& pixels, int w, int h, engine::Vec2 from, engine::Vec2 to);
  // No drawn lines.
  void ClearDrawn();
  // Brings the walls up to date with everything drawn or cleared since the last call.
  void Refresh();

  const PixelMask& ink() const { return ink_; }
  const PixelMask& drawn() const { return drawn_; }
  const PixelMask& walls() const { return walls_; }

 private:
  void Rebuild(const PixelBox& box);

  PixelMask ink_;
  PixelMask drawn_;
  PixelMask walls_;
  // Where drawn_ or ink_ changed since walls_ was made.
  PixelBox stale_;
};

}  // namespace colouring
