// Sprites in the world: a textured quad at the object's transform.
#include <algorithm>
#include <array>

#include "engine/render/draw_list.h"
#include "platform/rendering.h"

namespace engine {
namespace {

// Bottom-left, bottom-right, top-right, top-left in world space.
std::array<Vec3, 4> Corners(const Sprite& s, const Transform& t) {
  const Vec2 size = s.bounds();
  // The pivot is a fraction of the size, and the corners are placed so that it lands on the
  // transform's origin: a 2 by 1 sprite with pivot (0.5, 0.5) runs from (-1, -0.5) to (1, 0.5).
  const float x0 = -s.pivot.x * size.x;
  const float y0 = -s.pivot.y * size.y;
  return {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x0 + size.x, y0, 0}),
          t.TransformPoint({x0 + size.x, y0 + size.y, 0}), t.TransformPoint({x0, y0 + size.y, 0})};
}

}  // namespace

// The axis-aligned box around the four transformed corners, so a rotated sprite gets a box larger
// than its quad. Without a sprite it shrinks to the object's position.
Bounds SpriteRenderer::WorldBounds() const {
  if (!sprite) return {transform().position(), {}};
  const auto c = Corners(*sprite, transform());
  Vec3 lo = c[0], hi = c[0];
  for (const Vec3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

void SpriteRenderer::AppendBatches(DrawList& out, const CameraView& view) const {
  // Must come first: the sprite is dereferenced and the texture sizes are divisors below.
  if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0) return;
  if (!WorldBounds().Intersects(view.Visible())) return;
  const Texture& tex = *sprite->texture;
  const PixelRect& r = sprite->rect;
  float u0 = r.x / static_cast<float>(tex.width());
  float u1 = (r.x + r.width) / static_cast<float>(tex.width());
  // The draw list counts v from the top row of the image; sprite rects count from the bottom.
  float vTop = 1.0f - (r.y + r.height) / static_cast<float>(tex.height());
  // With an image 100 high and a rect at y 20, height 30, vTop is 0.5 and vBottom 0.8.
  float vBottom = 1.0f - r.y / static_cast<float>(tex.height());
  // Flipping swaps texture coordinates, not corners, so the quad and its bounds stay put even with
  // an off-centre pivot.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);

  const auto c = Corners(*sprite, transform());
  const DrawVertex bl{view.ToFrame(c[0].xy()), color, {u0, vBottom}};
  const DrawVertex br{view.ToFrame(c[1].xy()), color, {u1, vBottom}};
  const DrawVertex tr{view.ToFrame(c[2].xy()), color, {u1, vTop}};
  const DrawVertex tl{view.ToFrame(c[3].xy()), color, {u0, vTop}};

  DrawBatch b;
  b.key = {0, SortingLayer::Index(sortingLayerName), sortingOrder, 0};
  b.texture = sprite->texture;
  // Two triangles sharing the diagonal from top-left to bottom-right.
  b.vertices = {tl, tr, br, tl, br, bl};
  b.camera = view.camera;
  out.Add(std::move(b));
}

}  // namespace engine

namespace engine {

// Compares identity, not contents; null matches a sprite that has no texture, but not a missing
// sprite.
bool SpriteRenderer::Shows(const Texture* texture) const { return sprite && sprite->texture.get() == texture; }

}  // namespace engine
