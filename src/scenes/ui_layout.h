// Placing the scenes' UI objects on the 1920 x 1080 reference frame: one way to anchor, size and
// position an object, shared by every scene builder so that a layout reads the same everywhere.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace scenes {

// Anchored at `anchor` of the parent and `size` big, its pivot `position` away from the anchor
// (see engine::RectTransform::Place).
inline engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 size,
                                    engine::Vec2 position, std::optional<engine::Vec2> pivot = std::nullopt) {
  return engine::RectTransform::Place(object, anchor, size, position, pivot);
}
// A new child `name` of `parent`, placed as above.
engine::Ref<engine::GameObject> PlaceNew(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                         engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position,
                                         std::optional<engine::Vec2> pivot = std::nullopt);
// The pivot in the middle: `position` is then the centre's offset from the anchor.
inline constexpr engine::Vec2 kCentrePivot{0.5f, 0.5f};

// Covers the whole parent.
engine::RectTransform& Stretch(engine::GameObject& object);
engine::Image& AddImage(engine::GameObject& object, const std::shared_ptr<engine::Sprite>& sprite);

}  // namespace scenes
