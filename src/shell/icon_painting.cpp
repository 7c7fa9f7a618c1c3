// The painter's shapes.
#include "shell/icon_painting.h"

#include <numbers>
#include <utility>

namespace shell::icons {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }

}  // namespace

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Length(p - c) - r; };
}

Shape Box(Vec2 c, Vec2 half, float radius) {
  return [=](Vec2 p) {
    // q is measured from the corner circle's centre. With half {10, 5} and radius 2, a point 13 to
    // the right gives q = (5, -3) and distance 5 - 2 = 3; the centre gives (-8, -3) and -5.
    const Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    // Clamping keeps the nearest point between the ends, which rounds the caps. The ends must
    // differ, as their squared distance is the divisor.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - halfWidth;
  };
}

Shape Ring(Vec2 c, float r, float halfWidth) {
  return [=](Vec2 p) { return std::abs(Length(p - c) - r) - halfWidth; };
}

Shape Polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    // Holds the squared distance, so one root at the end is enough; needs at least one vertex.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const Vec2 e = v[j] - v[i];
      const Vec2 w = p - v[i];
      const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      // Each edge crossing a ray towards +x flips the sign, whichever way the outline winds.
      // Pairing >= with < counts a vertex shared by two edges once.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

Shape HalfPlane(Vec2 through, Vec2 inward) {
  // Only a unit-length `inward` gives true distances; a longer one narrows the anti-aliased edge.
  return [=](Vec2 p) { return -Dot(p - through, inward); };
}

Shape Union(Shape a, Shape b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside, so max is negative only inside a and outside b.
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape Grow(Shape a, float by) {
  return [=](Vec2 p) { return a(p) - by; };
}
Shape Rotated(Shape a, Vec2 centre, float degrees) {
  // The sample point is turned backwards, which turns the shape forwards: at 90 degrees a point
  // below the centre reads the shape's right side.
  const float r = -degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return [=](Vec2 p) {
    const Vec2 d = p - centre;
    return a(centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c});
  };
}

Vec2 OnCircle(Vec2 c, float r, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Shape Star(Vec2 c, float outer, float inner, float firstPointDegrees) {
  std::vector<Vec2> points;
  // Even steps are tips, odd ones notches; a first angle of -90 points up.
  for (int i = 0; i < 10; ++i) points.push_back(OnCircle(c, i % 2 == 0 ? outer : inner, firstPointDegrees + 36.0f * i));
  return Polygon(std::move(points));
}

Shape Tick(Vec2 c, float size, float halfWidth) {
  return Union(Segment({c.x - size * 0.45f, c.y}, {c.x - size * 0.1f, c.y + size * 0.35f}, halfWidth),
               Segment({c.x - size * 0.1f, c.y + size * 0.35f}, {c.x + size * 0.5f, c.y - size * 0.3f}, halfWidth));
}

Shape Cross(Vec2 c, float size, float halfWidth) {
  return Union(Segment({c.x - size, c.y - size}, {c.x + size, c.y + size}, halfWidth),
               Segment({c.x - size, c.y + size}, {c.x + size, c.y - size}, halfWidth));
}

RgbaF Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace shell::icons
