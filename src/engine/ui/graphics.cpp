// Graphics and their meshes: images (plain, aspect-kept, filled), raw images, and the shadow and
// outline effects that copy a graphic's triangles.
#include <algorithm>

#include "engine/ui/ui_service.h"

namespace engine {
namespace ui {

Rect SpriteUvRect(const Sprite& sprite) {
  // Without a usable texture the whole unit square is returned, which also keeps the divisions
  // below away from zero.
  if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return {0, 0, 1, 1};
  const auto w = static_cast<float>(sprite.texture->width());
  const auto h = static_cast<float>(sprite.texture->height());
  // Pixels become fractions of the texture: a sprite at x 64 and 32 wide in a texture of 256 gets
  // x 0.25 and width 0.125.
  return {sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h};
}

void AddQuad(std::vector<UiVertex>& out, const Rect& a, const Rect& uv, RgbaF colour) {
  const UiVertex bl{{a.x, a.y}, colour, {uv.x, uv.y}};
  const UiVertex tl{{a.x, a.y + a.height}, colour, {uv.x, uv.y + uv.height}};
  const UiVertex tr{{a.x + a.width, a.y + a.height}, colour, {uv.x + uv.width, uv.y + uv.height}};
  const UiVertex br{{a.x + a.width, a.y}, colour, {uv.x + uv.width, uv.y}};
  // Two triangles share the diagonal from bottom left to top right. There is no index list, so
  // each quad appends six vertices and those two corners appear twice.
  out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

}  // namespace ui

// ---------------------------------------------------------------------------------------------
// Graphic

RectTransform& Graphic::rectTransform() const { return RectTransform::Require(gameObject()); }

Canvas* Graphic::canvas() const { return ui::RootCanvasOf(gameObject()); }

void Graphic::Awake() {
  // The rect transform is added here if the object has none, so layout and mesh code find one
  // later.
  RectTransform::Require(gameObject());
  ui::EnsureHooked();
}

// ---------------------------------------------------------------------------------------------
// Image

std::shared_ptr<Texture> Image::mainTexture() const { return sprite ? sprite->texture : nullptr; }

void Image::SetNativeSize() {
  if (!sprite || sprite->pixelsPerUnit <= 0) return;
  // A canvas counts 100 reference pixels per world unit of a sprite.
  const float scale = 100.0f / sprite->pixelsPerUnit;
  RectTransform& rect = rectTransform();
  // Both anchors go to one point, so the parent adds nothing to the size and the size delta set
  // next is the full size. A sprite 64 pixels wide at 50 pixels per unit comes out 128 wide.
  rect.SetAnchors(rect.anchorMin(), rect.anchorMin());
  rect.SetSizeDelta({sprite->rect.width * scale, sprite->rect.height * scale});
}

void Image::BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const {
  Rect area = rectTransform().rect();
  Rect uv = sprite ? ui::SpriteUvRect(*sprite) : Rect{0, 0, 1, 1};
  // Both heights are divisors in the two ratios, so a flat sprite or area skips the fitting.
  if (preserveAspect && sprite && sprite->rect.height > 0 && area.height > 0) {
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const Vec2 pivot = rectTransform().pivot();
    // A sprite relatively wider than the area keeps the width and loses height. A 2:1 sprite in
    // 100 by 100 becomes 50 high, and the 50 left over is split by the pivot: 0.5 centres it, 0
    // keeps it at the bottom.
    if (spriteRatio > area.width / area.height) {
      const float old = area.height;
      area.height = area.width / spriteRatio;
      area.y += (old - area.height) * pivot.y;
    } else {
      const float old = area.width;
      area.width = area.height * spriteRatio;
      area.x += (old - area.width) * pivot.x;
    }
  }
  // Filling works on the area as already fitted above, so a half-filled image shows half of the
  // visible picture and not half of the rect.
  if (type == Type::Filled) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const bool vertical = fillMethod == FillMethod::Vertical;
    // These references pick the axis once, so the steps below serve both fill directions.
    float& pos = vertical ? area.y : area.x;
    float& size = vertical ? area.height : area.width;
    float& uvPos = vertical ? uv.y : uv.x;
    float& uvSize = vertical ? uv.height : uv.width;
    if (fillOrigin == 1) {  // from the right or the top: the far part stays
      // The shift needs the full size, so it must come before the size is scaled. Filling 0.25 of
      // a width of 200 moves the start by 150 and then leaves 50. The texture rect changes alike,
      // which cuts the picture instead of squeezing it.
      pos += size * (1.0f - fill);
      uvPos += uvSize * (1.0f - fill);
    }
    size *= fill;
    uvSize *= fill;
  }
  ui::AddQuad(out, area, uv, colour);
}

// ---------------------------------------------------------------------------------------------
// RawImage

void RawImage::BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const {
  ui::AddQuad(out, rectTransform().rect(), uvRect, colour);
}

// ---------------------------------------------------------------------------------------------
// Effects

void Shadow::AddCopy(std::vector<UiVertex>& mesh, std::size_t count, Vec2 offset) const {
  // The graphic's own triangles are the last `count` vertices; copies go before them so the
  // graphic stays on top.
  const auto start = static_cast<std::ptrdiff_t>(mesh.size() - count);
  // The vertices are copied out first, since inserting into the vector while reading from it would
  // invalidate the source range.
  std::vector<UiVertex> copy(mesh.begin() + start, mesh.end());
  for (UiVertex& v : copy) {
    v.position = v.position + offset;
    RgbaF c = effectColor;
    // The effect's colour replaces the vertex colour, and only the alpha carries over: 0.5 on both
    // sides gives 0.25, so a fading graphic takes its shadow along.
    if (useGraphicAlpha) c.a *= v.colour.a;
    v.colour = c;
  }
  mesh.insert(mesh.begin() + start, copy.begin(), copy.end());
}

// The whole mesh counts as the graphic here, so copies made by an effect that ran earlier get a
// shadow too.
void Shadow::ModifyMesh(std::vector<UiVertex>& mesh) const { AddCopy(mesh, mesh.size(), effectDistance); }

void Outline::ModifyMesh(std::vector<UiVertex>& mesh) const {
  // The count is taken before the first copy because the mesh grows with each one. Six vertices
  // end up as 30, the last six still being the originals, so no copy is copied again.
  const std::size_t count = mesh.size();
  const Vec2 d = effectDistance;
  for (const Vec2 offset : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
    AddCopy(mesh, count, offset);
}

}  // namespace engine
