// Masks: SDL_Renderer has no stencil, so a mask's children are drawn on an offscreen target,
// read back, cut by the mask's alpha on the CPU and laid over the output.
#include "engine/render/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"

namespace engine {
namespace {

// Maps output pixels to the mask texture's coordinates over one triangle of the mask quad.
struct MaskTriangle {
  Vec2 a, ab, ac;
  Vec2 uvA, uvAB, uvAC;
  // One over twice the triangle's signed area. The weights in Map are divided by the same signed
  // quantity, so either winding order of the corners works.
  float inverseArea = 0;
  // Barycentric weights of p; false when p is outside.
  bool Map(Vec2 p, Vec2& uv) const {
    const Vec2 ap = p - a;
    // Each weight is a cross product over the whole triangle's: w1 is the share of corner b, w2
    // that of corner c, and corner a has the rest. At b itself ap equals ab, giving w1 = 1 and w2
    // = 0.
    const float w1 = (ap.x * ac.y - ap.y * ac.x) * inverseArea;
    const float w2 = (ab.x * ap.y - ab.y * ap.x) * inverseArea;
    // The small tolerance keeps rounding from dropping pixel centres on the diagonal that the
    // quad's two triangles share.
    if (w1 < -1e-5f || w2 < -1e-5f || w1 + w2 > 1.0f + 1e-5f) return false;
    uv = uvA + uvAB * w1 + uvAC * w2;
    return true;
  }
  static MaskTriangle Of(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float sx, float sy) {
    MaskTriangle t;
    t.a = {a.position.x * sx, a.position.y * sy};
    const Vec2 pb{b.position.x * sx, b.position.y * sy}, pc{c.position.x * sx, c.position.y * sy};
    t.ab = pb - t.a;
    t.ac = pc - t.a;
    const float area = t.ab.x * t.ac.y - t.ab.y * t.ac.x;
    t.inverseArea = area == 0 ? 0 : 1.0f / area;
    t.uvA = a.uv;
    t.uvAB = b.uv - a.uv;
    t.uvAC = c.uv - a.uv;
    return t;
  }
};

// A pixel centre that falls on the line between two texels takes both halves: nearest sampling
// would take one side upright and the other once the mask is mirrored or turned a quarter, so a
// turned piece would lose or gain a sliver of its edge. "On the line" allows for the rounding a
// turned transform leaves in the mask's corners (thousandths of a pixel).
void NearestTexels(float t, int size, int& a, int& b) {
  constexpr float kOnTheLine = 0.02f;  // of a texel
  const float line = std::round(t);
  if (std::abs(t - line) < kOnTheLine && line > 0 && line < static_cast<float>(size)) {
    b = static_cast<int>(line);
    a = b - 1;
  } else {
    a = b = std::clamp(static_cast<int>(t), 0, size - 1);
  }
}

float MaskAlpha(const Texture* tex, Vec2 uv) {
  if (tex == nullptr) return 1.0f;
  const int w = tex->width(), h = tex->height();
  if (w <= 0 || h <= 0) return 0.0f;
  int x0 = 0, x1 = 0, top0 = 0, top1 = 0;
  NearestTexels(uv.x * static_cast<float>(w), w, x0, x1);
  NearestTexels(uv.y * static_cast<float>(h), h, top0, top1);
  auto at = [&](int x, int fromTop) { return static_cast<float>(tex->GetPixel(x, h - 1 - fromTop).a); };
  if (x0 == x1 && top0 == top1) return at(x0, top0) / 255.0f;
  return (at(x0, top0) + at(x1, top0) + at(x0, top1) + at(x1, top1)) / (4.0f * 255.0f);
}

}  // namespace

// The slot is reused while it is big enough, so the texture returned may be larger than asked for
// and hold old pixels; callers must clear and address just their own part.
SDL_Texture* Painter::Scratch(SDL_Texture*& slot, int& w, int& h, int needW, int needH, int access) {
  if (slot != nullptr && w >= needW && h >= needH) return slot;
  if (slot != nullptr) SDL_DestroyTexture(slot);
  // Neither side shrinks: a 100x50 buffer asked for 60x80 becomes 100x80, so alternating wide and
  // tall requests settle on one size.
  w = std::max(w, needW);
  h = std::max(h, needH);
  slot = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
  if (slot == nullptr) {
    Log::Error(std::string("cannot create a mask buffer: ") + SDL_GetError());
    w = h = 0;
    return nullptr;
  }
  SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
  return slot;
}

// The run must not be empty and its batches must share one mask, since only the first batch's mask
// is looked at.
void Painter::DrawMaskedRun(std::span<const DrawBatch* const> run) {
  const MaskShape& mask = *run.front()->mask;
  float x0 = mask.quad[0].position.x, x1 = x0, y0 = mask.quad[0].position.y, y1 = y0;
  for (const DrawVertex& v : mask.quad) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  SDL_Rect box = ToPixels(x0, y0, x1 - x0, y1 - y0, scaleX_, scaleY_);
  const SDL_Rect whole{0, 0, width_, height_};
  if (!SDL_IntersectRect(&box, &whole, &box)) return;

  SDL_Texture* layer = Scratch(maskTarget_, maskTargetW_, maskTargetH_, width_, height_, SDL_TEXTUREACCESS_TARGET);
  SDL_Texture* result = Scratch(maskResult_, maskResultW_, maskResultH_, box.w, box.h, SDL_TEXTUREACCESS_STREAMING);
  if (layer == nullptr || result == nullptr) return;

  // Children onto a clear layer; only the mask's box is read back.
  FlushDirect();
  SDL_Texture* outputTarget = target_;
  target_ = layer;
  SDL_SetRenderTarget(renderer_, layer);
  SetClip(nullptr);
  // Without blending, the fill overwrites what an earlier run left in the box; blended, a colour
  // of zero alpha would change nothing.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &box);
  for (const DrawBatch* b : run) DrawOne(*b);
  SetClip(nullptr);
  auto pixels = ReadPixels(box.x, box.y, box.w, box.h);
  // The output is made current again before the empty check, so a failed read does not leave later
  // drawing on the layer.
  target_ = outputTarget;
  SDL_SetRenderTarget(renderer_, outputTarget);
  if (pixels.empty()) return;

  // Blending onto a clear layer leaves colours multiplied by their alpha: undo that, then
  // scale alpha by the mask.
  const MaskTriangle t1 = MaskTriangle::Of(mask.quad[0], mask.quad[1], mask.quad[2], scaleX_, scaleY_);
  const MaskTriangle t2 = MaskTriangle::Of(mask.quad[0], mask.quad[2], mask.quad[3], scaleX_, scaleY_);
  const Texture* maskTexture = mask.texture.get();
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      Rgba32& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(box.w) + static_cast<std::size_t>(x)];
      // Nothing was drawn here, and skipping it also keeps the division by alpha below away from
      // zero.
      if (p.a == 0) continue;
      const Vec2 centre{static_cast<float>(box.x + x) + 0.5f, static_cast<float>(box.y + y) + 0.5f};
      Vec2 uv;
      const bool inside = t1.Map(centre, uv) || t2.Map(centre, uv);
      const float coverage = inside ? MaskAlpha(maskTexture, uv) : 0.0f;
      const float a = static_cast<float>(p.a);
      auto straight = [a](std::uint8_t c) {
        // Red 255 drawn at alpha 128 is stored as 128, and 128 * 255 / 128 restores 255. The cap
        // stops rounded values from overflowing the byte.
        return static_cast<std::uint8_t>(std::min(255.0f, std::round(static_cast<float>(c) * 255.0f / a)));
      };
      p = {straight(p.r), straight(p.g), straight(p.b), static_cast<std::uint8_t>(std::lround(a * coverage))};
    }
  }
  const SDL_Rect src{0, 0, box.w, box.h};
  SDL_UpdateTexture(result, &src, pixels.data(), box.w * 4);
  SetClip(nullptr);
  // The blend mode set in Scratch applies here, which is why the colours had to be made straight
  // again.
  SDL_RenderCopy(renderer_, result, &src, &box);
}

}  // namespace engine
