// What the world and the UI hand to the renderer each frame: triangles in reference-frame
// pixels (1920 x 1080, origin top-left, y down), each batch with its texture, sort key, and an
// optional clip rectangle and mask. The backend scales the reference frame to its output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/rendering.h"
#include "platform/types.h"

namespace engine {

struct DrawVertex {
  Vec2 position;  // reference-frame pixels
  RgbaF colour;   // multiplies the texture colour
  Vec2 uv;        // 0..1 across the texture (v = 0 at the top row of the image); >1 repeats
};

struct SortKey {
  // 0: world and camera-drawn canvases, sorted together by layer then order;
  // 1: overlay canvases, drawn after the world in their sorting order.
  int band = 0;
  int layer = 0;   // drawing-layer position (see the layer table in rendering.h) or canvas order
  int order = 0;   // draw order within the layer
  std::uint64_t sequence = 0;  // submission order keeps equal keys stable
  friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

struct ClipRect {
  float x = 0, y = 0, width = 0, height = 0;  // reference-frame pixels
};

// Children of a mask are drawn only where the mask's own texture is opaque.
struct MaskShape {
  std::shared_ptr<Texture> texture;
  DrawVertex quad[4];  // top-left, top-right, bottom-right, bottom-left
};

struct DrawBatch {
  SortKey key;
  std::shared_ptr<Texture> texture;  // none: plain colour
  std::vector<DrawVertex> vertices;  // triangle list
  std::optional<ClipRect> clip;
  std::shared_ptr<const MaskShape> mask;
};

class DrawList {
 public:
  void Add(DrawBatch batch) {
    batch.key.sequence = next_++;
    batches_.push_back(std::move(batch));
  }
  void Clear() {
    batches_.clear();
    next_ = 0;
  }
  std::vector<DrawBatch>& batches() { return batches_; }

 private:
  std::vector<DrawBatch> batches_;
  std::uint64_t next_ = 0;
};

}  // namespace engine
