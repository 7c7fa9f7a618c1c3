// Collider shapes: a world point is taken into the object's local space, then tested there.
#include <cmath>

#include "platform/physics2d.h"

namespace engine {

bool Collider2D::OverlapPoint(Vec2 world) const {
  const Vec3 local = transform().InverseTransformPoint(Vec3(world));
  return ContainsLocal(local.xy() - offset);
}

bool BoxCollider2D::ContainsLocal(Vec2 local) const {
  return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

bool PolygonCollider2D::ContainsLocal(Vec2 local) const {
  // Even-odd crossings of a ray towards +x: right for concave shapes too.
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i];
    const Vec2 b = points[j];
    if ((a.y > local.y) != (b.y > local.y) && local.x < (b.x - a.x) * (local.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool SpriteCollider2D::ContainsLocal(Vec2 local) const {
  const SpriteRenderer* drawer = gameObject().GetComponent<SpriteRenderer>();
  const Sprite* shown = sprite ? sprite.get() : drawer != nullptr ? drawer->sprite.get() : nullptr;
  if (shown == nullptr || !shown->texture || shown->pixelsPerUnit <= 0.0f) return false;
  // Where the renderer puts the quad: the pivot at the origin, one texel per 1/ppu units.
  const PixelRect& r = shown->rect;
  const float tx = local.x * shown->pixelsPerUnit + shown->pivot.x * r.width;
  const float ty = local.y * shown->pixelsPerUnit + shown->pivot.y * r.height;
  if (tx < 0.0f || ty < 0.0f || tx >= r.width || ty >= r.height) return false;
  auto ix = static_cast<int>(tx);
  auto iy = static_cast<int>(ty);
  // A flip mirrors the texels inside the same quad (the pivot stays where it is).
  if (sprite == nullptr && drawer != nullptr) {
    if (drawer->flipX) ix = static_cast<int>(r.width) - 1 - ix;
    if (drawer->flipY) iy = static_cast<int>(r.height) - 1 - iy;
  }
  const Rgba32 texel = shown->texture->GetPixel(static_cast<int>(r.x) + ix, static_cast<int>(r.y) + iy);
  return static_cast<float>(texel.a) / 255.0f > alphaThreshold;
}

}  // namespace engine
