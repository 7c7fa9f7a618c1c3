// Picture buttons, pages and page pointers of the album, and where their taps are handed on.
#include "colouring/table_shape.h"

#include <charconv>

#include "colouring/common_util.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

using Utility::CommonUtil;

namespace {

// Children of the album are placed at their parent's origin at unit scale; the layout sizes them.
void PlaceAtOrigin(engine::GameObject& object) {
  object.transform().localPosition = {0, 0, 0};
  object.transform().localEulerAngles = {0, 0, 0};
  object.transform().localScale = {1, 1, 1};
  // The offsets come after the pose and belong to the rectangle, which is why the object must have
  // a RectTransform here.
  auto& rect = engine::RectTransform::Require(object);
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
}

}  // namespace

// Reads only the piece between the first and second separator, and that piece must be a number to
// its last character. "Shape-12" and "Shape-12-b" give 12; "Shape-12b", "Shape-" and a number too
// large for int give -1. The piece can't contain a minus sign, so a parsed ID is never negative.
int IdFromName(const std::string& name) {
  const auto first = name.find(TableShape::kNameSeparator);
  if (first == std::string::npos) return -1;
  const auto begin = first + 1;
  const auto end = name.find(TableShape::kNameSeparator, begin);
  const std::string piece = name.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  int id = -1;
  const auto [rest, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
  if (error != std::errc{} || rest != piece.data() + piece.size()) return -1;
  return id;
}

void TableShape::Awake() {
  // An ID that was already set wins over the name; the album's builder sets it inside its build
  // scope, before this runs.
  if (ID == -1) ID = IdFromName(gameObject().name());
}

engine::Ref<engine::GameObject> Group::CreateGroup(const engine::Ref<engine::GameObject>& prefab,
                                                   const engine::Ref<engine::GameObject>& parent, int groupIndex,
                                                   int columns) {
  engine::BuildScope build;  // named and indexed before it wakes
  auto group = engine::GameObject::Instantiate(prefab, parent);
  // Callers get an empty reference when there is no instance, and CreatePointer then builds
  // nothing for that page.
  if (!group) return {};
  // Names count from 1 while Index counts from 0: the page with groupIndex 0 gets number 1 in its
  // name.
  group->SetName(kNamePrefix + CommonUtil::IntToString(groupIndex + 1));
  PlaceAtOrigin(*group);
  if (auto* page = group->GetComponent<Group>()) page->Index = groupIndex;
  if (auto* grid = group->GetComponent<engine::GridLayoutGroup>()) {
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
  }
  return group;
}

void Pointer::CreatePointer(int groupIndex, const engine::Ref<engine::GameObject>& group,
                            const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::GameObject>& parent) {
  if (!group || !prefab || !parent) return;
  engine::BuildScope build;
  auto object = engine::GameObject::Instantiate(prefab, parent);
  object->SetName(kNamePrefix + CommonUtil::IntToString(groupIndex + 1));
  PlaceAtOrigin(*object);
  auto* pointer = object->GetComponent<Pointer>();
  // A template without a Pointer component still leaves its named, placed object in the row, only
  // with no page and no tap handler.
  if (pointer == nullptr) return;
  pointer->group = group->GetComponent<Group>();
  if (auto* button = object->GetComponent<engine::Button>()) {
    // The handler keeps a reference and tests it at tap time, so a tap that arrives after the
    // pointer is gone does nothing.
    engine::Ref<Pointer> target(pointer);
    button->onClick.AddListener([target] {
      if (target) PointerTapped(*target);
    });
  }
}

}  // namespace Norvale::Tintcraft::Logic
