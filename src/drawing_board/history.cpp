// Undo and redo: each kind of action knows how to take itself back and bring itself again.
#include "drawing_board/history.h"

#include <algorithm>

#include "colouring/flood_fill.h"
#include "colouring/shape_part.h"
#include "colouring/stored_marks.h"
#include "drawing_board/ui_events.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace Norvale::Tintcraft::Logic {

// Keeps the actions of a picture in one list, pool, with pointer on the last one still applied;
// what lies after it is undone and waits for Redo. UnDo takes back the element at pointer and then
// steps down, while Redo steps up first and then applies. A new action drops the undone tail, so
// there is only one line of history. Strokes and stamps are hidden and shown, parts get a new
// target colour, and Kova fills are painted again with the colours swapped. Each change of pool or
// pointer ends by refreshing the two buttons.
void History::AddToPool(const Element& element) {
  // Goes from the back, so erasing never shifts an element still to be visited. With five elements
  // and pointer 2, indices 4 and 3 go, and the new one lands at 3.
  for (int i = static_cast<int>(pool.size()) - 1; i > pointer; --i) {
    auto& undone = pool[static_cast<std::size_t>(i)];
    // Only Object elements own what they point to; a Color element points at a part of the
    // picture, which must stay.
    if (undone.type == EType::Object) engine::GameObject::Destroy(undone.transform);
    pool.erase(pool.begin() + i);
  }
  pointer = static_cast<int>(pool.size());
  pool.push_back(element);
  CheckUnDoRedoButtonsStatus();
}

void History::RemoveLastElement() {
  if (pool.empty()) return;
  pool.pop_back();
  --pointer;
  CheckUnDoRedoButtonsStatus();
}

History::Element* History::GetLastElement() { return pool.empty() ? nullptr : &pool.back(); }

void History::CleanPool() {
  // Only the list is emptied; the strokes and stamps themselves are not destroyed here.
  pool.clear();
  pointer = -1;
  CheckUnDoRedoButtonsStatus();
}

void History::RefillPainted(int index, engine::Rgba32 newColor, engine::Rgba32 oldColor) const {
  auto picture = engine::GameObject::FindWithTag(kPaintedPictureTag);
  if (!picture || !FloodFill::instance) return;
  auto* image = picture->GetComponent<engine::Image>();
  if (image == nullptr || !image->sprite || !image->sprite->texture) return;
  // Held by the same lines as when it was made, so it takes back the very pixels it painted.
  const Element& e = pool[static_cast<std::size_t>(index)];
  FloodFill::instance->Fill({picture, nullptr, MarksBefore(index)}, image->sprite->texture, e.position.x,
                            e.position.y, newColor, oldColor, false);
}

std::vector<colouring::BarrierMark> History::MarksBefore(int index) const {
  std::vector<colouring::BarrierMark> marks;
  // An index equal to the pool's size is allowed, as for a new fill after the last element; index
  // 0 gives no marks.
  const int end = std::clamp(index, 0, static_cast<int>(pool.size()));
  for (int i = 0; i < end; ++i) {
    const Element& e = pool[static_cast<std::size_t>(i)];
    if (e.type != EType::Object || !e.transform) continue;
    const auto* record = e.transform->GetComponent<MarkRecord>();
    // The flag sets eraser strokes apart from marks that lay paint.
    marks.push_back({e.transform, record != nullptr && record->tool == UIEvents::kEraserTool});
  }
  return marks;
}

void History::UnDo() {
  if (pointer < 0) return;
  // A copy: the flood fill or a part's fade must not see the pool change under them.
  const Element e = pool[static_cast<std::size_t>(pointer)];
  switch (e.type) {
    case EType::Kova:
      // The colours trade places: the fill looks for the new colour and paints the old one.
      RefillPainted(pointer, e.oldColor, e.newColor);
      break;
    case EType::Color: {
      // The search starts below the element itself. If a part was filled red at index 0 and blue
      // at 2, undoing 2 finds the red and its order; undoing 0 finds nothing, so the part goes
      // back to white and its initial order.
      const Element* previous = getPreviousElementOf(e, pointer - 1);
      auto* part = e.transform ? e.transform->GetComponent<ShapePart>() : nullptr;
      if (part != nullptr) {
        if (previous != nullptr) {
          part->targetColor = previous->color;
          SetSortingOrder(e.transform.get(), previous->sortingOrder);
        } else {
          part->targetColor = engine::RgbaF::White();
          SetSortingOrder(e.transform.get(), part->initialSortingOrder);
        }
      }
      break;
    }
    case EType::Object:
      // Hidden, not destroyed, so that Redo can show it again. AddToPool destroys it once the
      // undone branch is dropped.
      if (e.transform && e.transform->activeSelf()) e.transform->SetActive(false);
      SetSortingOrder(e.transform.get(), e.sortingOrder);
      break;
  }
  --pointer;
  CheckUnDoRedoButtonsStatus();
}

void History::Redo() {
  if (pointer + 1 >= static_cast<int>(pool.size())) return;
  // Steps up first, because the element after pointer is the next one to bring back.
  ++pointer;
  const Element e = pool[static_cast<std::size_t>(pointer)];
  switch (e.type) {
    case EType::Kova:
      RefillPainted(pointer, e.newColor, e.oldColor);
      break;
    case EType::Color:
      if (auto* part = e.transform ? e.transform->GetComponent<ShapePart>() : nullptr) part->targetColor = e.color;
      SetSortingOrder(e.transform.get(), e.sortingOrder);
      break;
    case EType::Object:
      if (e.transform) e.transform->SetActive(!e.transform->activeSelf());
      SetSortingOrder(e.transform.get(), e.sortingOrder);
      break;
  }
  CheckUnDoRedoButtonsStatus();
}

History::Element* History::getPreviousElementOf(const Element& element, int index) {
  if (index < 0 || index >= static_cast<int>(pool.size())) return nullptr;
  for (int i = index; i >= 0; --i) {
    auto& candidate = pool[static_cast<std::size_t>(i)];
    // Kind and object must both match, so fills of other parts in between are skipped.
    if (candidate.type == element.type && candidate.transform == element.transform) return &candidate;
  }
  return nullptr;
}

void History::CheckUnDoRedoButtonsStatus() {
  auto buttonOf = [](const char* name) -> engine::Button* {
    auto o = engine::GameObject::Find(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  };
  // The buttons are looked up by name once and kept; a missing one is searched for again on the
  // next call.
  if (!undoBtn) undoBtn = buttonOf(kUndoButton);
  if (!redoBtn) redoBtn = buttonOf(kRedoButton);
  if (!undoBtn || !redoBtn) {
    engine::Log::Error(kMissingButtons);
    return;
  }
  const int n = static_cast<int>(pool.size());
  // With three elements, pointer 2 allows only undo, 0 allows both and -1 only redo.
  const bool canUndo = n > 0 && pointer >= 0;
  const bool canRedo = n > 0 && pointer < n - 1;
  canUndo ? EnableButton(undoBtn.get()) : DisableButton(undoBtn.get());
  canRedo ? EnableButton(redoBtn.get()) : DisableButton(redoBtn.get());
}

void History::EnableButton(engine::Button* button) {
  if (button != nullptr) button->interactable = true;
}

void History::DisableButton(engine::Button* button) {
  if (button != nullptr) button->interactable = false;
}

void History::SetSortingOrder(engine::GameObject* target, int order) {
  if (target == nullptr) return;
  // A sprite comes first; the line is tried only on objects without one.
  if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
    sprite->sortingOrder = order;
  } else if (auto* line = target->GetComponent<engine::LineRenderer>()) {
    line->sortingOrder = order;
  }
}

}  // namespace Norvale::Tintcraft::Logic
