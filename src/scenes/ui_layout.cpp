// Placing the scenes' UI objects.
#include "scenes/ui_layout.h"

namespace scenes {

// Creates, stretches and decorates UI objects for the scene builders. The parent is given at
// creation, before placing, because anchors are relative to it.
engine::Ref<engine::GameObject> PlaceNew(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                         engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                                         std::optional<engine::Vec2> pivot) {
  auto object = engine::GameObject::Create(name, parent);
  Place(*object, anchor, size, position, pivot);
  return object;
}

engine::RectTransform& Stretch(engine::GameObject& object) {
  auto& rect = engine::RectTransform::Require(object);
  rect.SetAnchors({0, 0}, {1, 1});
  // Zero offsets pin the edges to the anchors, so the object follows its parent's size.
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return rect;
}

// Adds a new Image on each call; a null sprite is stored as it is.
engine::Image& AddImage(engine::GameObject& object, const std::shared_ptr<engine::Sprite>& sprite) {
  auto* image = object.AddComponent<engine::Image>();
  image->sprite = sprite;
  return *image;
}

}  // namespace scenes
