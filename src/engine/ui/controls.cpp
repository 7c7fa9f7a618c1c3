// Controls: the interactable state and colour tint shared by buttons and scroll bars, button
// clicks, and the scroll bar's value and handle.
#include <algorithm>

#include "engine/ui/ui_service.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Selectable

bool Selectable::IsInteractable() const {
  // The control's own flag is tested first; the groups found below can only take interactability
  // away, never give it back.
  if (!interactable) return false;
  // The walk starts at the control's own object, so a CanvasGroup beside the control counts as
  // much as one on a parent.
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      // An interactable group with ignoreParentGroups ends the walk, so a blocking group higher up
      // no longer matters.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

// The states have a fixed rank: disabled beats pressed, and pressed beats hovered. A control that
// is switched off under a held finger therefore turns to the disabled colour at once.
RgbaF Selectable::StateColor() const {
  if (transition == Transition::None) return RgbaF::White();
  RgbaF c = colors.normalColor;
  if (!IsInteractable()) {
    c = colors.disabledColor;
  } else if (isPressed()) {
    c = colors.pressedColor;
  } else if (inside_) {
    c = colors.highlightedColor;
  }
  const float m = colors.colorMultiplier;
  // Each channel, alpha included, is capped at 1 after scaling. With a multiplier of 2, a channel
  // of 0.4 becomes 0.8 and one of 0.6 becomes 1.
  return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ui::EnsureHooked();
}

// The event system delivers only to active, enabled components, so a release or exit that happens
// while this one is disabled never arrives. Without the reset it would come back still pressed or
// highlighted.
void Selectable::OnDisable() { pressed_ = inside_ = false; }

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left) pressed_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { inside_ = false; }

// ---------------------------------------------------------------------------------------------
// Button

void Button::OnPointerClick(const PointerEventData& eventData) {
  // The event system checks that a component is live but not that it is interactable, so a
  // greyed-out button still receives the click and drops it here.
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---------------------------------------------------------------------------------------------
// Scrollbar

void Scrollbar::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // The comparison follows the clamp, so dragging past the end, say from 1 to 1.3, raises no
  // further events.
  if (v == value_) return;
  value_ = v;
  // The handle is moved before listeners run, so they see it already in its new place.
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

// Unlike SetValue this has no early return, so passing the current value still places the handle
// anew, for instance after size has changed.
void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (handle == nullptr) return;
  const float s = std::clamp(size, 0.0f, 1.0f);
  const float v = Reversed() ? 1.0f - value_ : value_;
  // The value covers only the travel the handle leaves free. With size 0.2, value 0.5 gives
  // anchors 0.4 to 0.6, and value 1 gives 0.8 to 1.
  const float start = v * (1.0f - s);
  Vec2 min{0, 0}, max{1, 1};
  (Horizontal() ? min.x : min.y) = start;
  (Horizontal() ? max.x : max.y) = start + s;
  handle->SetAnchors(min, max);
}

void Scrollbar::OnInitializePotentialDrag(const PointerEventData&) {}

void Scrollbar::OnBeginDrag(const PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left && IsInteractable()) DragTo(eventData.position);
}

void Scrollbar::OnDrag(const PointerEventData& eventData) {
  if (eventData.button == PointerButton::Left && IsInteractable()) DragTo(eventData.position);
}

// The handle's centre follows the pointer along the sliding area.
void Scrollbar::DragTo(Vec2 screenPoint) {
  const RectTransform* handle = handleRect.get();
  // The handle's anchors are fractions of its parent's rect, so that parent is the sliding area
  // the pointer must be measured in.
  const GameObject* area = handle != nullptr ? handle->gameObject().parent() : nullptr;
  const RectTransform* areaRect = area != nullptr ? area->GetComponent<RectTransform>() : nullptr;
  Vec2 local;
  if (areaRect == nullptr || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*areaRect, screenPoint, local)) return;
  const Rect r = areaRect->rect();
  const float length = Horizontal() ? r.width : r.height;
  const float handleLength = length * std::clamp(size, 0.0f, 1.0f);
  // A handle as long as its area has no travel, and the division below would be by zero.
  if (length - handleLength <= 0.0f) return;
  const float along = Horizontal() ? local.x - r.x : local.y - r.y;
  // Half a handle is taken off because the value describes the handle's near edge. In an area of
  // 200 with size 0.2, a pointer at 120 gives (120 - 20) / 160 = 0.625. SetValue clamps what lies
  // beyond the ends.
  const float v = (along - handleLength * 0.5f) / (length - handleLength);
  SetValue(Reversed() ? 1.0f - v : v);
}

}  // namespace engine
