// The strokes and stamps on a picture laid over its texture's pixels, for the paint can's lines.
#pragma once

#include <optional>
#include <vector>

#include "colouring/fill_barrier.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace colouring {

// A stroke or stamp on the picture; the eraser's strokes open the lines under them again.
struct BarrierMark {
  engine::Ref<engine::GameObject> object;
  bool erases = false;
  friend bool operator==(const BarrierMark& a, const BarrierMark& b) {
    return a.object == b.object && a.erases == b.erases;
  }
};

// Where a picture's texture lies in the world: its bottom-left corner, the world size of the
// whole texture, and its pixels.
struct PictureFrame {
  engine::Vec2 origin;
  engine::Vec2 size;
  int width = 0;
  int height = 0;
  engine::Vec2 ToPixels(engine::Vec2 world) const;
  // A world length across the picture, in pixels.
  float ToPixels(float world) const;
  friend bool operator==(const PictureFrame&, const PictureFrame&) = default;
};

// The frame of a UI picture showing the texture stretched over its rectangle.
std::optional<PictureFrame> FrameOf(const engine::GameObject& picture, const engine::Texture& texture);

// Lays the mark down on the barrier as it will look once done: strokes along their line at their
// width, drips where they end, stamps where their picture is opaque. A destroyed mark lays
// nothing.
void DrawMark(FillBarrier& barrier, const BarrierMark& mark, const PictureFrame& frame);

}  // namespace colouring
