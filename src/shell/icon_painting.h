// The painter behind the menus' pictures: shapes as signed distances (negative inside) of
// circles, boxes, segments and polygons, combined and turned, and a picture that paints them
// anti-aliased over one pixel in its own small design space (y down), scaled to its texture.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rendering.h"
#include "platform/types.h"

namespace shell::icons {

using engine::RgbaF;
using engine::Vec2;

// Distance from a point to a shape's edge: negative inside.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 c, float r);
Shape Box(Vec2 c, Vec2 half, float radius = 0.0f);
Shape Segment(Vec2 a, Vec2 b, float halfWidth);
Shape Ring(Vec2 c, float r, float halfWidth);
Shape Polygon(std::vector<Vec2> v);
// Inside where the point lies on the side `inward` points to, seen from `through`.
Shape HalfPlane(Vec2 through, Vec2 inward);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape a, float by);
Shape Rotated(Shape a, Vec2 centre, float degrees);
// The point at `degrees` on the circle (y down, so positive degrees turn clockwise).
Vec2 OnCircle(Vec2 c, float r, float degrees);
// A five-pointed star, its first point at `firstPointDegrees`.
Shape Star(Vec2 c, float outer, float inner, float firstPointDegrees);
Shape Tick(Vec2 c, float size, float halfWidth);
Shape Cross(Vec2 c, float size, float halfWidth);

inline constexpr RgbaF kInk{0.16f, 0.20f, 0.35f, 1.0f};
inline constexpr RgbaF kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr RgbaF kRed{0.94f, 0.30f, 0.30f, 1.0f};
inline constexpr RgbaF kOrange{1.0f, 0.60f, 0.12f, 1.0f};
inline constexpr RgbaF kYellow{1.0f, 0.84f, 0.20f, 1.0f};
inline constexpr RgbaF kGreen{0.30f, 0.78f, 0.35f, 1.0f};
inline constexpr RgbaF kBlue{0.22f, 0.55f, 0.95f, 1.0f};
inline constexpr RgbaF kPurple{0.62f, 0.40f, 0.90f, 1.0f};
inline constexpr RgbaF kGrey{0.62f, 0.65f, 0.72f, 1.0f};
inline constexpr RgbaF kGold{1.0f, 0.78f, 0.15f, 1.0f};

inline RgbaF WithAlpha(RgbaF c, float a) { return {c.r, c.g, c.b, a}; }
// A colour from its 0xRRGGBB number.
RgbaF Hex(unsigned rgb);

// Straight-alpha pixels, painted front over back.
class Picture {
 public:
  Picture(int width, int height, float designWidth)
      : width_(width), height_(height), scale_(static_cast<float>(width) / designWidth),
        pixels_(static_cast<std::size_t>(width * height), RgbaF::Clear()) {}

  void Fill(const Shape& shape, RgbaF colour) {
    ForEach([&](Vec2 p, RgbaF& px) { Over(px, colour, Coverage(shape, p)); });
  }
  void Outlined(const Shape& shape, RgbaF colour, float outline = 3.0f, RgbaF outlineColour = kInk) {
    Fill(Grow(shape, outline), outlineColour);
    Fill(shape, colour);
  }
  void VerticalGradient(RgbaF top, RgbaF bottom) {
    ForEach([&](Vec2 p, RgbaF& px) {
      px = RgbaF::Lerp(top, bottom, p.y * scale_ / static_cast<float>(height_));
    });
  }
  // Keeps only what lies inside the shape.
  void Clip(const Shape& shape) {
    ForEach([&](Vec2 p, RgbaF& px) { px.a *= Coverage(shape, p); });
  }

  std::shared_ptr<engine::Sprite> ToSprite(std::string_view name) const {
    auto texture = std::make_shared<engine::Texture>(width_, height_, std::string(name));
    std::vector<engine::Rgba32> out(pixels_.size());
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const RgbaF& c = pixels_[static_cast<std::size_t>(y * width_ + x)];
        // Texture rows count from the bottom.
        out[static_cast<std::size_t>((height_ - 1 - y) * width_ + x)] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
      }
    }
    texture->SetPixels32(std::move(out));
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    sprite->name = std::string(name);
    return sprite;
  }

 private:
  static std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

  float Coverage(const Shape& shape, Vec2 p) const { return std::clamp(0.5f - shape(p) * scale_, 0.0f, 1.0f); }

  static void Over(RgbaF& dst, RgbaF src, float coverage) {
    const float a = src.a * coverage;
    if (a <= 0.0f) return;
    const float outA = a + dst.a * (1.0f - a);
    const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / outA; };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
  }

  template <class F>
  void ForEach(F&& f) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        f(Vec2{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_},
          pixels_[static_cast<std::size_t>(y * width_ + x)]);
  }

  int width_;
  int height_;
  float scale_;
  std::vector<RgbaF> pixels_;
};

}  // namespace shell::icons
