// Rect transforms: anchors, pivot and size against the parent rect, kept in step with the
// object's local position; and the screen-point conversions built on them.
#include <cmath>

#include "engine/ui/ui_service.h"

namespace engine {
namespace {

constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform* ParentRect(const GameObject& object) {
  GameObject* parent = object.parent();
  // Only the direct parent counts: an object without a rect transform in between breaks the chain,
  // and its children are placed as if they had no parent rect.
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// Re-places every rect below `object` whose parent rect may have changed shape.
void SyncBelow(const GameObject& object) {
  for (const auto& child : object.children()) {
    if (auto* rect = child->GetComponent<RectTransform>()) {
      // The child settles its own position before its children are visited. The descent ends at a
      // child without a rect, since nothing below it is measured against this shape.
      rect->Sync();
      SyncBelow(*child);
    }
  }
}

}  // namespace

RectTransform& RectTransform::Require(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  ui::EnsureHooked();
  Sync();
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect(gameObject());
  // With no parent rect the size is zero, so anchors have no effect on the size and the size delta
  // is all of it.
  return parent != nullptr ? parent->rect().size() : Vec2{};
}

Rect RectTransform::rect() const {
  // The parent's share between the anchors plus the delta: under a parent 800 wide, anchors 0.25
  // to 0.75 and a delta of 20 give 420. The call climbs through all parent rects each time, as no
  // size is stored.
  const Vec2 size = Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  // Coordinates are local with the pivot at zero, so a width of 420 with pivot 0.5 starts at -210.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect(gameObject());
  if (parent == nullptr) return {};
  const Rect p = parent->rect();
  // On stretched anchors the pivot picks the point between them. With anchors 0.25 to 0.75 and
  // pivot 0.5 that is the parent's middle, from which anchoredPosition is then measured.
  const Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return p.min() + Mul(p.size(), anchor);
}

// Keeps the anchored position and the transform's local position in agreement, whichever was
// changed. It is const because getters call it before they answer, so the fields it updates are a
// cache.
void RectTransform::Sync() const {
  const Vec2 local = gameObject().transform().localPosition.xy();
  const Vec2 reference = AnchorReference();
  if (!synced_ || local != writtenLocal_) {
    // Written from outside (or first seen): that position is where the rect now is.
    anchoredPosition_ = local - reference;
    writtenLocal_ = local;
    writtenReference_ = reference;
    synced_ = true;
    return;
  }
  // Here only the parent's shape changed, so the anchored position holds and the object moves: a
  // reference going from 100 to 140 takes the local position from 120 to 160.
  if (reference != writtenReference_) Reposition();
}

void RectTransform::Reposition() const {
  const Vec2 reference = AnchorReference();
  const Vec2 local = reference + anchoredPosition_;
  Vec3& position = gameObject().transform().localPosition;
  // Only x and y belong to the layout; a depth set elsewhere is left alone.
  position.x = local.x;
  position.y = local.y;
  // Recording what was written lets the next Sync tell this class's own write from one made
  // outside.
  writtenLocal_ = local;
  writtenReference_ = reference;
  synced_ = true;
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition) {
  // A position written from outside is taken in first; otherwise the comparison below would use a
  // stale anchored position and could return too early.
  Sync();
  const bool shape = anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_;
  if (!shape && anchoredPosition == anchoredPosition_) return;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  // The fields must be stored before this call, because the reference point is worked out from the
  // new anchors and pivot.
  Reposition();
  // Children hang off this rect's shape, not off its position.
  if (shape) SyncBelow(gameObject());
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

RectTransform& RectTransform::Place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position, std::optional<Vec2> pivot) {
  RectTransform& rect = Require(object);
  // Both anchors are one point, so size is absolute. The pivot follows the anchor unless given:
  // anchor (1, 1) at position (0, 0) puts the rect inside its parent's top right corner.
  rect.Set(anchor, anchor, pivot.value_or(anchor), size, position);
  return rect;
}

// This setter and those after it keep the anchored position, not the place on screen, so changing
// anchors or pivot can move the rect.
void RectTransform::SetAnchorMin(Vec2 v) { Set(v, anchorMax_, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::SetAnchorMax(Vec2 v) { Set(anchorMin_, v, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { Set(min, max, pivot_, sizeDelta_, anchoredPosition()); }
void RectTransform::SetPivot(Vec2 v) { Set(anchorMin_, anchorMax_, v, sizeDelta_, anchoredPosition()); }
void RectTransform::SetSizeDelta(Vec2 v) { Set(anchorMin_, anchorMax_, pivot_, v, anchoredPosition()); }
void RectTransform::SetAnchoredPosition(Vec2 v) { Set(anchorMin_, anchorMax_, pivot_, sizeDelta_, v); }

// The distance of the lower left corner from the anchorMin point in the parent; offsetMax is the
// same for the upper right corner and anchorMax.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 shift = v - offsetMin();
  // The opposite corner has to stay put. Moving the minimum by 10 with pivot 0.5 takes 10 off the
  // size and adds 5 to the position, which leaves offsetMax unchanged.
  Set(anchorMin_, anchorMax_, pivot_, sizeDelta_ - shift, anchoredPosition() + Mul(shift, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 shift = v - offsetMax();
  // The mirror case: the size grows by the shift, and the position moves by the pivot's part of it
  // so that offsetMin holds.
  Set(anchorMin_, anchorMax_, pivot_, sizeDelta_ + shift, anchoredPosition() + Mul(shift, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // What the anchors already contribute is subtracted. Under a parent 800 wide with anchors 0 to
  // 1, a wanted width of 300 needs a delta of -500.
  const Vec2 parent = ParentSize();
  Vec2 delta = sizeDelta_;
  if (axis == Axis::Horizontal)
    delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else
    delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  const float end = (edge == Edge::Top || edge == Edge::Right) ? 1.0f : 0.0f;
  Vec2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition();
  float& minA = vertical ? min.y : min.x;
  float& maxA = vertical ? max.y : max.x;
  float& deltaA = vertical ? delta.y : delta.x;
  float& positionA = vertical ? position.y : position.x;
  const float pivotA = vertical ? pivot_.y : pivot_.x;
  // With both anchors on the chosen edge the size no longer depends on the parent. The other axis
  // keeps its values.
  minA = maxA = end;
  deltaA = size;
  // From the far edges the inset runs backwards. For the right edge, inset 10, size 100 and pivot
  // 0.5 give -60, which puts the right side at -10; from the left the same numbers give 60.
  positionA = end > 0 ? -inset - size * (1.0f - pivotA) : inset + size * pivotA;
  Set(min, max, pivot_, delta, position);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  // The transform is read below, so a pending move after a change of the parent's shape has to be
  // written to it first.
  Sync();
  const Rect r = rect();
  const Transform& t = gameObject().transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
  Sync();
  const ui::ScreenMap map = ui::ScreenMap::Of(*this);
  const Rect r = rect();
  // The corners go round from bottom left by top left and top right to bottom right, the order
  // RaycastAll hands on as a quad.
  return {map({r.x, r.y}), map({r.x, r.y + r.height}), map({r.x + r.width, r.y + r.height}), map({r.x + r.width, r.y})};
}

// ---------------------------------------------------------------------------------------------
// RectTransformUtility

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              Vec2& local) {
  rect.Sync();
  const ui::ScreenMap m = ui::ScreenMap::Of(rect);
  const float det = m.xAxis.x * m.yAxis.y - m.yAxis.x * m.xAxis.y;
  // A rect scaled to nothing or seen edge-on has parallel or zero axes, so no single local point
  // matches the screen point. The output is then left untouched.
  if (std::fabs(det) < 1e-12f) return false;
  const Vec2 d = screenPoint - m.origin;
  // Cramer's rule for d = x * xAxis + y * yAxis. With axes (2, 0) and (0, 2) and d = (10, 6), the
  // determinant is 4 and the result (5, 3).
  local = {(d.x * m.yAxis.y - m.yAxis.x * d.y) / det, (m.xAxis.x * d.y - d.x * m.xAxis.y) / det};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              Vec3& world) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  // The point is taken in the rect's own plane, at local depth 0.
  world = rect.gameObject().transform().TransformPoint({local.x, local.y, 0});
  return true;
}

Vec2 RectTransformUtility::WorldToScreenPoint(const RectTransform& onCanvas, Vec3 world) {
  const Canvas* root = ui::RootCanvasOf(onCanvas.gameObject());
  // Outside a canvas there is no mapping to apply, so the world x and y are returned as the screen
  // point.
  return root != nullptr ? ui::CanvasWorldToScreen(*root, world) : world.xy();
}

}  // namespace engine
