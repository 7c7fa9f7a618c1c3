// Lines in the world: positions kept here, triangulated into smooth strokes per camera.
#include <algorithm>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/stroke_mesh.h"
#include "platform/rendering.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
  return out;
}

namespace {

Bounds BoundsOf(const std::vector<Vec2>& points, float startWidth, float endWidth, Vec3 fallback) {
  if (points.empty()) return {fallback, {}};
  Vec2 lo = points.front(), hi = points.front();
  for (const Vec2& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const float r = 0.5f * std::max({startWidth, endWidth, 0.0f});
  return Bounds::FromMinMax({lo.x - r, lo.y - r, 0}, {hi.x + r, hi.y + r, 0});
}

}  // namespace

Bounds LineRenderer::WorldBounds() const {
  return BoundsOf(WorldPoints(), startWidth, endWidth, transform().position());
}

void LineRenderer::AppendBatches(DrawList& out, const CameraView& view) const {
  if (positions_.empty()) return;
  const auto points = WorldPoints();
  // The soft edge adds a pixel all round.
  Bounds b = BoundsOf(points, startWidth, endWidth, {});
  b.extents = b.extents + Vec3(view.worldPerPixel, view.worldPerPixel, 0);
  if (!b.Intersects(view.Visible())) return;

  StrokeStyle style;
  style.startWidth = startWidth;
  style.endWidth = endWidth;
  style.gradient = &colorGradient;
  const RgbaF m = material ? material->color : RgbaF::White();
  style.multiply = {tint.r * m.r, tint.g * m.g, tint.b * m.b, tint.a * m.a};
  style.capVertices = numCapVertices;
  style.cornerVertices = numCornerVertices;
  style.textureMode = textureMode;
  style.feather = view.worldPerPixel;

  DrawBatch& batch = out.Next();
  const std::uint64_t sequence = batch.key.sequence;
  batch.key = {0, SortingLayer::Index(sortingLayerName), sortingOrder, sequence};
  batch.texture = material ? material->mainTexture : nullptr;
  batch.camera = view.camera;
  BuildStroke(points, style, batch.vertices);
  for (DrawVertex& v : batch.vertices) v.position = view.ToFrame(v.position);
}

}  // namespace engine
