// 2-D colliders and the point query: which object lies under a world point.
//
// Shapes are given in the object's local space and follow its transform (position, rotation
// and scale of the whole parent chain). When several colliders hold the point, the one drawn on
// top wins: the higher drawing layer of its object's SpriteRenderer, then the higher draw
// order, then the one later in tree order. An object without a SpriteRenderer counts as draw
// order 0 in the "Default" layer.
#pragma once

#include <memory>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset{};  // shifts the shape, in local units

  // Whether the shape holds the world point, whatever the component's active state.
  bool OverlapPoint(Vec2 world) const;

 protected:
  // `local` is in the object's local space, offset already taken away.
  virtual bool ContainsLocal(Vec2 local) const = 0;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};  // centred on the offset

 protected:
  bool ContainsLocal(Vec2 local) const override;
};

// A simple polygon (convex or not) through `points`, closed from the last back to the first.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
 public:
  std::vector<Vec2> points;

 protected:
  bool ContainsLocal(Vec2 local) const override;
};

// Hit where the sprite is drawn and its texture pixel under the point is more opaque than
// alphaThreshold, so a picture part is hit only where it shows. The sprite is `sprite` when set,
// otherwise the one the object's SpriteRenderer draws at the time of the query (its flips
// included).
class SpriteCollider2D : public ComponentOf<SpriteCollider2D, Collider2D> {
 public:
  std::shared_ptr<Sprite> sprite;
  float alphaThreshold = 0.1f;  // 0..1

 protected:
  bool ContainsLocal(Vec2 local) const override;
};

class Physics2D {
 public:
  // Render layers (GameObject::layer) a query looks at unless told: all but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  // The top-most active, enabled collider holding the point; none if there is none.
  static Collider2D* OverlapPoint(Vec2 world, int layerMask = kDefaultRaycastLayers);
  // Every such collider, top-most first.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world, int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
