// Filling untextured triangles straight into RGBA pixels in memory: the headless frame's hot
// path. Same result as SDL's alpha blending (colour over, alpha added), with an exact
// top-left fill rule, so triangles sharing an edge never leave a gap or blend twice.
//
// Shapes are collected first and filled later, band by band down the frame, so that all the
// spans falling into a band of rows are drawn while those rows are in the cache; the order of
// shapes is kept within every band, so the result is the same as drawing them one by one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct PixelBuffer {
  std::uint32_t* pixels = nullptr;  // RGBA bytes in memory order, top row first
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next
};

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 <= x < x1, y0 <= y < y1, from the top-left
};

class SpanFiller {
 public:
  // A triangle list in pixels (origin top-left), to be filled inside `clip`.
  void Add(std::span<const DrawVertex> vertices, PixelBox clip);
  bool empty() const { return shapes_.empty(); }
  // Fills everything added, in order, and forgets it.
  void Fill(const PixelBuffer& target);

  struct Line {
    float yTop, xTop, slope;
  };
  // Up to three lines bound a convex shape of four corners on either side; fewer are repeated,
  // so that every row evaluates all three without a loop.
  // Every field is set when a shape is added; the constructor leaves them alone, because
  // zeroing them first was a measurable share of the work.
  struct Shape {
    Shape() {}
    Line left[3], right[3];
    int rowFirst, rowEnd, x0, x1;
    // Colour planes: c(x, y) = c0 + dx * (x - ox) + dy * (y - oy), 0..255.
    float ox, oy, c0[4], dx[4], dy[4];
    bool uniform;
    bool rgbUniform;  // only alpha changes (soft edges of one-colour strokes)
  };

 private:
  std::vector<Shape> shapes_;
  std::vector<std::vector<std::uint32_t>> bands_;
};

// All at once: what SpanFiller does for one list.
void FillTriangles(const PixelBuffer& target, PixelBox clip, std::span<const DrawVertex> vertices);

}  // namespace engine
