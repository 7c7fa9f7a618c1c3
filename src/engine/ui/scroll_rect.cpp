// Scroll views: the content follows the finger, flies on with decaying speed after a fling,
// springs back or stops at the edges, and keeps its scroll bars in step.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/ui_service.h"
#include "platform/timing.h"

namespace engine {
namespace {

// Measures content and view as boxes in the view's own space and turns the gap between them into a
// correction, a 0..1 position or a bar size. Drag handlers place the content directly; LateUpdate
// then derives velocity_ from that movement, and once the drag ends uses it to drive the fling or
// the spring. CalculateOffset is shared by both paths, so dragging and free flight agree on where
// the edges are. Each frame scroll bars are read before they are written, with
// writtenScrollbarValue_ telling an outside change from the view's own.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content shows when pulled `overStretch` past an edge: less and less the further.
float RubberDelta(float overStretch, float viewSize) {
  // The result approaches viewSize but never passes it: with a view of 100, a pull of 100 gives (1
  // - 1/1.55) * 100, about 35.5. The sign follows overStretch.
  if (viewSize <= 0.0f) return 0.0f;
  const float pulled = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
  return pulled * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
  // make the spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Landing exactly on the target also clears the velocity, so the spring does not swing back and
  // forth around the edge.
  if ((target - current > 0.0f) == (output > target)) {  // overshot
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

// Falls back to the object's own rect when no viewport is set. The result can still be null, which
// callers have to check.
RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  const RectTransform* view = ViewRect();
  if (view == nullptr) return {};
  const Rect r = view->rect();
  return {r.min(), r.max()};
}

// The content's corners in the viewport's space; a content smaller than the view counts as the
// view's size (placed by the content's pivot), so that it has nowhere to scroll.
ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  const RectTransform* view = ViewRect();
  const RectTransform* c = content.get();
  if (view == nullptr || c == nullptr) return {};
  // Starts inside out so that the first corner replaces both limits.
  Bounds2 b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
            {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (const Vec3& w : c->GetWorldCorners()) {
    const Vec2 p = view->gameObject().transform().InverseTransformPoint(w).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  const Bounds2 v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(v.size(), axis) - At(b.size(), axis);
    if (excess <= 0.0f) continue;
    // The pivot decides which side takes the padding. Content at 60..100 in a view of 0..100 with
    // pivot 1 has an excess of 60: the centre moves from 80 to 50 and the box becomes 0..100, its
    // top edge unmoved.
    const float centre = (At(b.min, axis) + At(b.max, axis)) * 0.5f - excess * (At(c->pivot(), axis) - 0.5f);
    const float half = At(v.size(), axis) * 0.5f;
    At(b.min, axis) = centre - half;
    At(b.max, axis) = centre + half;
  }
  return b;
}

// How far the content, moved by delta, would have to move back to sit inside the view.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  // Positive values move the content right or up. For a view of 0..100 and content that would lie
  // at -150..50, maxOffset is 50, the gap at the upper end. The 0.001 tolerance keeps rounding
  // noise from counting as a gap.
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds2 v = ViewBounds();
  const Bounds2 c = ContentBounds();
  const bool enabled[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!enabled[axis]) continue;
    const float lo = At(c.min, axis) + At(delta, axis);
    const float hi = At(c.max, axis) + At(delta, axis);
    const float minOffset = At(v.min, axis) - lo;
    const float maxOffset = At(v.max, axis) - hi;
    if (axis == 0) {
      if (minOffset < -0.001f) At(offset, axis) = minOffset;
      else if (maxOffset > 0.001f) At(offset, axis) = maxOffset;
    } else {
      if (maxOffset > 0.001f) At(offset, axis) = maxOffset;
      else if (minOffset < -0.001f) At(offset, axis) = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  const Vec2 now = c->anchoredPosition();
  // A locked axis keeps its present coordinate, whatever the caller computed.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() const {
  const Bounds2 v = ViewBounds();
  const Bounds2 c = ContentBounds();
  Vec2 out{};
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = At(c.size(), axis) - At(v.size(), axis);
    if (hidden <= 0.001f) {
      At(out, axis) = At(v.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
    } else {
      // 0 aligns the lower or left edges, 1 the upper or right ones. View 0..100 with content
      // -150..150 hides 200 and gives 150 / 200 = 0.75. Nothing clamps it, so overstretched
      // content reads below 0 or above 1.
      At(out, axis) = (At(v.min, axis) - At(c.min, axis)) / hidden;
    }
  }
  return out;
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  const Bounds2 v = ViewBounds();
  const Bounds2 b = ContentBounds();
  const float hidden = At(b.size(), axis) - At(v.size(), axis);
  // Inverse of normalizedPosition: with 200 hidden and the view starting at 0, a value of 0.25
  // wants the content's minimum at -50; content now at -150 shifts by 100.
  const float wantedMin = At(v.min, axis) - value * hidden;
  Vec2 position = c->anchoredPosition();
  const float shift = wantedMin - At(b.min, axis);
  if (std::fabs(shift) <= 0.01f) return;
  At(position, axis) += shift;
  c->SetAnchoredPosition(position);
  // Ends any fling on this axis, which would otherwise carry the content away from the requested
  // place.
  At(velocity_, axis) = 0.0f;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalized(position.x, 0);
  SetNormalized(position.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

// A scroll bar moved by someone else (a drag, game code) moves the content.
void ScrollRect::FollowScrollbars() {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    // A negative record means this bar has not been written yet, so its value says nothing about
    // the content.
    if (bars[axis] == nullptr || writtenScrollbarValue_[axis] < 0.0f) continue;
    if (bars[axis]->value() != writtenScrollbarValue_[axis]) {
      SetNormalized(bars[axis]->value(), axis);
      writtenScrollbarValue_[axis] = bars[axis]->value();
    }
  }
}

void ScrollRect::UpdateScrollbars() {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  const Bounds2 v = ViewBounds();
  const Bounds2 c = ContentBounds();
  const Vec2 offset = CalculateOffset({});
  const Vec2 normalized = normalizedPosition();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (bar == nullptr) continue;
    const float contentSize = At(c.size(), axis);
    // The handle shrinks while overstretched: view 100 and content 300 give 0.33, but 20 past the
    // edge gives 80 / 300, about 0.27.
    bar->size = contentSize > 0 ? std::clamp((At(v.size(), axis) - std::fabs(At(offset, axis))) / contentSize, 0.0f, 1.0f) : 1.0f;
    bar->SetValueWithoutNotify(At(normalized, axis));
    // Reads the value back from the bar, so an adjustment made by the bar itself is not taken for
    // an outside move next frame.
    writtenScrollbarValue_[axis] = bar->value();
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (c == nullptr) return;
  // Must come before UpdateScrollbars, which would overwrite a value set from outside.
  FollowScrollbars();
  const float dt = Time::unscaledDeltaTime();
  // Also protects the division by dt below.
  if (dt <= 0.0f) return;
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = At(velocity_, axis);
      if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        const float from = At(position, axis);
        // The spring shares velocity_ with the fling, so content flying past an edge enters it at
        // its current speed.
        At(position, axis) = SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
      } else if (inertia) {
        // decelerationRate is the share of speed kept per second, whatever the frame rate: at
        // 0.25, a speed of 1000 falls to 500 after half a second and 250 after one.
        speed *= std::pow(decelerationRate, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        At(position, axis) += speed * dt;
      } else {
        speed = 0.0f;
      }
    }
    // Corrects the planned move before it is applied, so clamped content is never placed beyond
    // the edge here.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  const Vec2 now = c->anchoredPosition();
  // Without this, the first frame would measure a jump from an unset position as fling speed.
  if (!hasPrev_) prevPosition_ = now;
  if (dragging_ && inertia) {
    // The fling speed: recent movement, smoothed over a few frames.
    const Vec2 fresh = (now - prevPosition_) / dt;
    // At dt 0.02 the new speed weighs 0.2. A finger held still feeds in zeros, so pausing before
    // release fades the fling.
    velocity_ = Vec2::Lerp(velocity_, fresh, std::min(dt * 10.0f, 1.0f));
  }
  const bool barsUnset = (horizontalScrollbar && writtenScrollbarValue_[0] < 0.0f) ||
                         (verticalScrollbar && writtenScrollbarValue_[1] < 0.0f);
  if (now != prevPosition_ || !hasPrev_ || barsUnset) {
    UpdateScrollbars();
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
  }
  // Stores the position read before listeners ran, so content moved by a listener counts as
  // movement next frame.
  prevPosition_ = now;
  hasPrev_ = true;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& eventData) {
  // Catches flying content on the press, before a drag has begun.
  if (eventData.button == PointerButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || view == nullptr || !content) return;
  pointerStartLocal_ = {};
  // Measured in the view's space, which stays put while the content moves under the finger.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, pointerStartLocal_);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || view == nullptr || !content) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local)) return;
  // Works from the drag's start rather than adding up steps, so bringing the finger back undoes
  // any rubber stretch exactly.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    const Bounds2 v = ViewBounds();
    // Position now sits at the edge; this lets part of the pull show again. An offset of -100 in a
    // view of 100 leaves the content about 35.5 past it.
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0.0f) At(position, axis) -= RubberDelta(At(offset, axis), At(v.size(), axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  // velocity_ is kept for LateUpdate to continue as a fling. There is no active check, so a drag
  // can end on a disabled view.
  if (eventData.button == PointerButton::Left) dragging_ = false;
}

}  // namespace engine
