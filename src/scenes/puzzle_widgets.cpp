// Small pieces the puzzle's scenes share: their art, and their numbers.
#include "platform/resources.h"
#include "scenes/menu_builders.h"
#include "scenes/puzzle_builders.h"

namespace scenes::puzzle_scene {

// Gives the puzzle's scenes optional art and ready-styled number labels. A path with no resource
// yields null instead of reaching the loader, so callers of Art must cope with a missing sprite.
std::shared_ptr<engine::Sprite> Art(const std::string& path) {
  return engine::Resources::Exists(path) ? engine::Resources::LoadSprite(path) : nullptr;
}

// The label starts without text; the caller writes it through the returned reference, which
// belongs to the new object.
engine::Text& NumberText(const engine::Ref<engine::GameObject>& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, int fontSize) {
  auto object = engine::GameObject::Create(name, parent);
  menu::Place(*object, anchor, size, {0, 0});
  auto* text = object->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->color = {0.16f, 0.20f, 0.35f, 1.0f};
  text->raycastTarget = false;
  return *text;
}

}  // namespace scenes::puzzle_scene
