// Strokes become round-ended pieces between their points, as the line drawer joins them; drips
// are taken as they end, so that a fill sees the same lines whenever it runs; stamps are read
// pixel for pixel from the part of their texture the sprite shows.
#include "colouring/fill_marks.h"

#include <algorithm>
#include <cmath>

#include "drawing_board/line.h"
#include "platform/ui.h"

namespace colouring {
namespace {

using engine::Vec2;

// A stroke's lines hold the paint this far inside its drawn edge, so the paint runs under the
// edge the drawer blends with what lies beneath, and no pale seam shows between the two. The
// eraser opens all it covers.
constexpr float kUnderEdge = 1.5f;
constexpr float kThinnest = 0.5f;

float HoldingRadius(float pixels, bool erases) {
  return erases ? pixels * 0.5f : std::max(pixels * 0.5f - kUnderEdge, kThinnest);
}

void DrawStroke(FillBarrier& barrier, const engine::LineRenderer& line, bool erases, const PictureFrame& frame) {
  const auto& positions = line.GetPositions();
  if (positions.empty()) return;
  const auto world = [&](std::size_t i) {
    const engine::Vec3 p = positions[i];
    return line.useWorldSpace ? p.xy() : line.gameObject().transform().TransformPoint(p).xy();
  };
  const std::size_t n = positions.size();
  const auto radius = [&](std::size_t i) {
    const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    return HoldingRadius(frame.ToPixels(line.startWidth + (line.endWidth - line.startWidth) * t), erases);
  };
  if (n == 1) {
    const Vec2 p = frame.ToPixels(world(0));
    barrier.Capsule(p, p, radius(0), radius(0), erases);
    return;
  }
  for (std::size_t i = 0; i + 1 < n; ++i)
    barrier.Capsule(frame.ToPixels(world(i)), frame.ToPixels(world(i + 1)), radius(i), radius(i + 1), erases);
}

void DrawDrip(FillBarrier& barrier, const Norvale::Tintcraft::Logic::PaintLine& drip, bool erases,
              const PictureFrame& frame) {
  barrier.Capsule(frame.ToPixels(drip.firstPoint.xy()), frame.ToPixels(drip.targetPoint.xy()),
                  HoldingRadius(frame.ToPixels(drip.startWidth), erases),
                  HoldingRadius(frame.ToPixels(drip.targetWidth), erases), erases);
}

void DrawStamp(FillBarrier& barrier, const engine::SpriteRenderer& stamp, const PictureFrame& frame) {
  const engine::Sprite* sprite = stamp.sprite.get();
  if (sprite == nullptr || !sprite->texture) return;
  const engine::Texture& texture = *sprite->texture;
  const int x0 = std::clamp(static_cast<int>(sprite->rect.x), 0, texture.width());
  const int y0 = std::clamp(static_cast<int>(sprite->rect.y), 0, texture.height());
  const int w = std::clamp(static_cast<int>(sprite->rect.width), 0, texture.width() - x0);
  const int h = std::clamp(static_cast<int>(sprite->rect.height), 0, texture.height() - y0);
  if (w == 0 || h == 0) return;
  const auto& all = texture.GetPixels32();
  std::vector<engine::Rgba32> shown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(y0 + y) * texture.width() + x0, w,
                shown.begin() + static_cast<std::ptrdiff_t>(y) * w);
  const engine::Bounds bounds = stamp.WorldBounds();
  Vec2 from = frame.ToPixels(bounds.min().xy());
  Vec2 to = frame.ToPixels(bounds.max().xy());
  if (stamp.flipX) std::swap(from.x, to.x);
  if (stamp.flipY) std::swap(from.y, to.y);
  barrier.Picture(shown, w, h, from, to);
}

}  // namespace

Vec2 PictureFrame::ToPixels(Vec2 world) const {
  return {(world.x - origin.x) / size.x * static_cast<float>(width),
          (world.y - origin.y) / size.y * static_cast<float>(height)};
}

float PictureFrame::ToPixels(float world) const { return world / size.x * static_cast<float>(width); }

std::optional<PictureFrame> FrameOf(const engine::GameObject& picture, const engine::Texture& texture) {
  const auto* rect = picture.GetComponent<engine::RectTransform>();
  if (rect == nullptr || texture.width() <= 0 || texture.height() <= 0) return std::nullopt;
  // Bottom-left, top-left, top-right, bottom-right.
  const auto corners = rect->GetWorldCorners();
  const Vec2 origin = corners[0].xy();
  const Vec2 size = corners[2].xy() - origin;
  if (!(size.x > 0.0f) || !(size.y > 0.0f)) return std::nullopt;
  return PictureFrame{origin, size, texture.width(), texture.height()};
}

void DrawMark(FillBarrier& barrier, const BarrierMark& mark, const PictureFrame& frame) {
  const engine::GameObject* object = mark.object.get();
  if (object == nullptr) return;
  if (const auto* line = object->GetComponent<engine::LineRenderer>()) {
    DrawStroke(barrier, *line, mark.erases, frame);
    for (const auto& child : object->children())
      if (const auto* drip = child->GetComponent<Norvale::Tintcraft::Logic::PaintLine>())
        DrawDrip(barrier, *drip, mark.erases, frame);
    return;
  }
  if (const auto* stamp = object->GetComponent<engine::SpriteRenderer>()) DrawStamp(barrier, *stamp, frame);
}

}  // namespace colouring
