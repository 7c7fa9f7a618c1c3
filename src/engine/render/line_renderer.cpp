// Lines in the world: positions kept here, triangulated into smooth strokes per camera.
#include <algorithm>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/stroke_mesh.h"
#include "engine/world.h"
#include "platform/rendering.h"

namespace engine {

// A negative count empties the line. The count has to be set before the positions, since
// SetPosition ignores an index past the end instead of growing the list.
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
  // Local positions go through the transform on every call, so moving the object changes the
  // points and thereby makes the kept mesh stale. Depth is dropped.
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
  // Half the wider end pads the box on all sides: widths 0.2 and 0.6 give 0.3. Negative widths
  // count as zero.
  const float r = 0.5f * std::max({startWidth, endWidth, 0.0f});
  return Bounds::FromMinMax({lo.x - r, lo.y - r, 0}, {hi.x + r, hi.y + r, 0});
}

// Unique across every line: a stamp seen again means the very same triangles.
std::uint64_t NextMeshStamp() {
  // The first stamp handed out is 1, so the 0 of a fresh LineMesh never equals a real one.
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

Bounds LineRenderer::WorldBounds() const {
  return BoundsOf(WorldPoints(), startWidth, endWidth, transform().position());
}

// What a triangulation was made from, and what it gave (in frame pixels).
struct LineMesh {
  std::vector<Vec2> points;
  StrokeStyle style;
  Gradient gradient;
  Vec2 pictureMin, pictureSize;
  std::shared_ptr<Texture> texture;
  Vec2 centre;
  float halfWidth = 0, halfHeight = 0;
  int outputWidth = 0, outputHeight = 0;
  const Camera* camera = nullptr;
  std::shared_ptr<std::vector<DrawVertex>> vertices;
  std::uint64_t stamp = 0;  // new with every triangulation

  // Whether it was made from `p` (world points, or positions in world space read as such).
  template <class Points>
  bool From(const Points& p) const {
    return points.size() == p.size() &&
           std::equal(p.begin(), p.end(), points.begin(), [](const auto& a, Vec2 b) { return a.x == b.x && a.y == b.y; });
  }
  bool Matches(const StrokeStyle& s, const Gradient& g, const CameraView& v, const LineRenderer& line) const {
    return style.startWidth == s.startWidth && style.endWidth == s.endWidth &&
           pictureMin == line.pictureMin && pictureSize == line.pictureSize &&
           style.multiply == s.multiply && style.capVertices == s.capVertices &&
           style.cornerVertices == s.cornerVertices && style.textureMode == s.textureMode && gradient == g &&
           centre == v.centre && halfWidth == v.halfWidth && halfHeight == v.halfHeight &&
           outputWidth == v.outputWidth && outputHeight == v.outputHeight;
  }
};

void LineRenderer::AppendBatches(DrawList& out, const CameraView& view) const {
  if (positions_.empty()) return;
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

  // This camera's mesh, else the one asked for longest ago gives way.
  constexpr int kSlots = MeshSlot::kSlots;
  int slot = 0;
  while (slot < kSlots && !(mesh_.mesh[slot] && mesh_.mesh[slot]->camera == view.camera)) ++slot;
  if (slot == kSlots)
    slot = static_cast<int>(std::min_element(mesh_.usedInFrame, mesh_.usedInFrame + kSlots) - mesh_.usedInFrame);
  LineMesh* mesh = mesh_.mesh[slot].get();
  // A finished stroke seen again as before is most of what a frame holds: its mesh, made only
  // where the view saw it, answers without a copy of its points.
  const bool same = mesh != nullptr && mesh->camera == view.camera && mesh->Matches(style, colorGradient, view, *this) &&
                    (useWorldSpace ? mesh->From(positions_) : mesh->From(WorldPoints()));
  if (!same) {
    auto points = WorldPoints();
    // The soft edge adds a pixel all round.
    Bounds b = BoundsOf(points, startWidth, endWidth, {});
    b.extents = b.extents + Vec3(view.worldPerPixel, view.worldPerPixel, 0);
    if (!b.Intersects(view.Visible())) return;
    if (mesh == nullptr) {
      mesh_.mesh[slot] = std::make_shared<LineMesh>();
      mesh = mesh_.mesh[slot].get();
    }
    // A new vector: last frame's batches may still hold the old one.
    auto vertices = std::make_shared<std::vector<DrawVertex>>();
    BuildStroke(points, style, *vertices);
    if (textureMode == LineTextureMode::World && pictureSize.x > 0 && pictureSize.y > 0)
      for (DrawVertex& v : *vertices)
        v.uv = {(v.position.x - pictureMin.x) / pictureSize.x, 1.0f - (v.position.y - pictureMin.y) / pictureSize.y};
    for (DrawVertex& v : *vertices) v.position = view.ToFrame(v.position);
    mesh->vertices = std::move(vertices);
    mesh->camera = view.camera;
    mesh->points = std::move(points);
    mesh->style = style;
    mesh->gradient = colorGradient;
    mesh->pictureMin = pictureMin;
    mesh->pictureSize = pictureSize;
    mesh->centre = view.centre;
    mesh->halfWidth = view.halfWidth;
    mesh->halfHeight = view.halfHeight;
    mesh->outputWidth = view.outputWidth;
    mesh->outputHeight = view.outputHeight;
    mesh->stamp = NextMeshStamp();
  }
  const std::int64_t frame = World::Current().frameCount();
  mesh_.usedInFrame[slot] = frame;
  for (int other = 0; other < kSlots; ++other)
    if (other != slot && mesh_.mesh[other] && mesh_.usedInFrame[other] < frame - 1) mesh_.mesh[other].reset();
  if (mesh->vertices->empty()) return;

  DrawBatch& batch = out.Next();
  const std::uint64_t sequence = batch.key.sequence;
  batch.key = {0, SortingLayer::Index(sortingLayerName), sortingOrder, sequence};
  batch.texture = material ? material->mainTexture : nullptr;
  batch.camera = view.camera;
  batch.vertices.clear();
  batch.keptVertices = mesh->vertices;
  batch.contentStamp = mesh->stamp;
}

}  // namespace engine

namespace engine {

// A null texture matches a material that has no main texture, but never a line without a material.
bool LineRenderer::Shows(const Texture* texture) const { return material && material->mainTexture.get() == texture; }

}  // namespace engine
