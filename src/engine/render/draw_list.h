// What the world and the UI hand to the renderer each frame: triangles in reference-frame
// pixels (1920 x 1080, origin top-left, y down), each batch with its texture, sort key, and an
// optional clip rectangle and mask. The backend scales the reference frame to its output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

// Children of a mask are drawn only where the mask's own texture is opaque (its alpha scales
// theirs, so soft mask edges stay soft). Without a texture the quad itself is the mask.
struct MaskShape {
  std::shared_ptr<Texture> texture;
  DrawVertex quad[4];  // top-left, top-right, bottom-right, bottom-left
};

struct DrawBatch {
  SortKey key;
  std::shared_ptr<Texture> texture;  // none: plain colour
  std::vector<DrawVertex> vertices;  // triangle list
  // Set: the triangles are these instead, a mesh its owner keeps from frame to frame (a
  // finished stroke), shared rather than copied into every frame's list.
  std::shared_ptr<const std::vector<DrawVertex>> keptVertices;
  std::span<const DrawVertex> Vertices() const {
    return keptVertices ? std::span<const DrawVertex>(*keptVertices) : std::span<const DrawVertex>(vertices);
  }
  std::optional<ClipRect> clip;
  std::shared_ptr<const MaskShape> mask;
  // Set: drawn by that camera only, sorted with its world drawers, into its target (positions
  // are still reference-frame pixels; a texture target is scaled to). None: drawn on the screen
  // after every camera (overlay canvases).
  const Camera* camera = nullptr;
  // Non-zero: stands for the vertices (two batches with one stamp have the same vertices), so a
  // kept mesh need not be compared vertex by vertex to know the frame did not change.
  std::uint64_t contentStamp = 0;
};

class DrawList {
 public:
  void Add(DrawBatch batch) {
    batch.key.sequence = next_++;
    batches_.push_back(std::move(batch));
  }
  // A new batch at the end, reusing the vertex storage of a batch cleared earlier (a list kept
  // from frame to frame then allocates nothing); fill it in place.
  DrawBatch& Next() {
    DrawBatch b;
    if (!spare_.empty()) {
      b.vertices = std::move(spare_.back());
      spare_.pop_back();
      b.vertices.clear();
    }
    Add(std::move(b));
    return batches_.back();
  }
  // The storage of this pass's batches becomes the spares of the next; spares this pass did not
  // take back are freed. Batches handed in whole by Add bring their own storage, so keeping
  // every old spare too would let the pool grow by one buffer per such batch and pass.
  void Clear() {
    spare_.clear();
    for (auto& b : batches_)
      if (b.vertices.capacity() > 0) spare_.push_back(std::move(b.vertices));
    batches_.clear();
    next_ = 0;
  }
  // Vertex buffers kept for reuse; never more than the batches of the pass cleared last.
  std::size_t spareCount() const { return spare_.size(); }
  std::vector<DrawBatch>& batches() { return batches_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  std::vector<DrawBatch> batches_;
  std::vector<std::vector<DrawVertex>> spare_;
  std::uint64_t next_ = 0;
};

// The batches in drawing order (by key).
std::vector<const DrawBatch*> SortedBatches(const DrawList& list);

// Producers of batches other than the world drawers (the UI canvases). The renderer calls every
// source once per frame, after the late per-frame steps, and again for each Camera::Render made
// by hand; a source appends whatever it draws, with `camera` set for camera-drawn canvases.
class DrawSources {
 public:
  using Source = std::function<void(DrawList&)>;
  static int Add(Source source);
  static void Remove(int id);
  static void Collect(DrawList& into);
};

// How a camera maps the world onto the frame: what the world drawers need to emit their
// triangles (and to size anti-aliasing to one output pixel).
struct CameraView {
  const Camera* camera = nullptr;
  Vec2 centre;               // world
  float halfWidth = 0;       // world units
  float halfHeight = 0;
  int outputWidth = Screen::width;  // pixels drawn into
  int outputHeight = Screen::height;
  float worldPerPixel = 0;   // one output pixel in world units (the finer axis)

  static CameraView Of(const Camera& camera);
  // A world point in reference-frame pixels, origin top-left.
  Vec2 ToFrame(Vec2 world) const {
    return {((world.x - centre.x) / (2.0f * halfWidth) + 0.5f) * static_cast<float>(Screen::width),
            (0.5f - (world.y - centre.y) / (2.0f * halfHeight)) * static_cast<float>(Screen::height)};
  }
  Bounds Visible() const;
};

}  // namespace engine
