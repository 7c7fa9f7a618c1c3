// Scanline filling of convex polygons: each row is one span, so long thin shapes (soft edges)
// cost their area, not their bounding box. Pairs of triangles that make a convex quad with one
// colour plane (what strokes and rectangles are made of) are filled as that quad, which halves
// the rows to walk.
//
// A pixel belongs to a shape when its centre is inside, counting top edges in and bottom edges
// out, right edges in and left edges out. An edge's crossing of a row is computed from its end points in one fixed
// order (top first), so two shapes sharing an edge agree to the last bit: no gaps, no pixel
// blended twice.
#include "engine/render/span_fill.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Rows per band: 32 rows of a 1920-pixel frame are 240 KB, which stays in a core's own cache.
constexpr int kBandRows = 32;

struct P {
  float x, y;
  float c[4];  // 0..255
};

// Pixels are RGBA bytes in memory, so on a little-endian machine red is the lowest byte.
static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian words");
inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Rounded division by 255 of values up to 255 * 255 + 255.
inline std::uint32_t Div255(std::uint32_t v) {
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// The software renderer's blending: colour over, alpha added.
inline void Blend(std::uint32_t& d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  const std::uint32_t ia = 255 - a;
  d = Pack(Div255(r * a + (d & 0xff) * ia), Div255(g * a + ((d >> 8) & 0xff) * ia),
           Div255(b * a + ((d >> 16) & 0xff) * ia), a + Div255((d >> 24) * ia));
}

// ceil for the small magnitudes of pixel coordinates, without a library call.
inline int Ceil(float v) {
  const int i = static_cast<int>(v);
  return i + static_cast<int>(static_cast<float>(i) < v);
}

// Two pixels per store: the plain loop would write one word at a time.
inline void FillSpan(std::uint32_t* p, int n, std::uint32_t value) {
  if ((reinterpret_cast<std::uintptr_t>(p) & 7) != 0 && n > 0) {
    *p++ = value;
    --n;
  }
  const std::uint64_t two = (static_cast<std::uint64_t>(value) << 32) | value;
  for (; n >= 8; n -= 8, p += 8) {
    std::memcpy(p, &two, 8);
    std::memcpy(p + 2, &two, 8);
    std::memcpy(p + 4, &two, 8);
    std::memcpy(p + 6, &two, 8);
  }
  for (; n >= 2; n -= 2, p += 2) std::memcpy(p, &two, 8);
  if (n > 0) *p = value;
}

inline std::uint32_t Byte(float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f); }

using Shape = SpanFiller::Shape;
using Line = SpanFiller::Line;

inline float At(const Line& l, float y) { return l.xTop + (y - l.yTop) * l.slope; }
inline float PlaneAt(const Shape& s, int k, float x, float y) { return s.c0[k] + s.dx[k] * (x - s.ox) + s.dy[k] * (y - s.oy); }

// Colour planes from three corners; false for a shape without area.
bool SetPlanes(Shape& s, const P& a, const P& b, const P& c) {
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::abs(area) < 1e-6f) return false;
  const float inv = 1.0f / area;
  s.ox = a.x;
  s.oy = a.y;
  s.uniform = true;
  s.rgbUniform = true;
  for (int k = 0; k < 4; ++k) {
    const float d1 = b.c[k] - a.c[k], d2 = c.c[k] - a.c[k];
    s.c0[k] = a.c[k];
    s.dx[k] = (d1 * (c.y - a.y) - d2 * (b.y - a.y)) * inv;
    s.dy[k] = (d2 * (b.x - a.x) - d1 * (c.x - a.x)) * inv;
    s.uniform = s.uniform && d1 == 0 && d2 == 0;
    if (k < 3) s.rgbUniform = s.rgbUniform && d1 == 0 && d2 == 0;
  }
  return true;
}

// Whether a fourth corner's colour lies on the planes (to within a quarter of a step).
bool OnPlanes(const Shape& s, const P& p) {
  for (int k = 0; k < 4; ++k)
    if (std::abs(PlaneAt(s, k, p.x, p.y) - p.c[k]) > 0.25f) return false;
  return true;
}

float Cross(const P& a, const P& b, const P& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Convex: every turn goes the same way (collinear corners are allowed).
bool Convex(const P* v, int n) {
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const float c = Cross(v[i], v[(i + 1) % n], v[(i + 2) % n]);
    const int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

// A convex polygon is where every edge's half-plane overlaps, so a row's span runs from the
// right-most of the lines bounding it on the left to the left-most of those bounding it on the
// right, with no test of which edges the row actually crosses.
bool SetOutline(Shape& s, const P* v, int n, const PixelBox& clip) {
  float area = 0;
  float yMin = v[0].y, yMax = v[0].y;
  for (int i = 0; i < n; ++i) {
    const P& a = v[i];
    const P& b = v[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
    yMin = std::min(yMin, a.y);
    yMax = std::max(yMax, a.y);
  }
  int nl = 0, nr = 0;
  for (int i = 0; i < n; ++i) {
    P a = v[i], b = v[(i + 1) % n];
    if (a.y == b.y) continue;  // bounds rows only, which the row range does
    // In y-down pixels, edges of a polygon with positive area that run downwards bound it on the
    // right.
    const bool boundsRight = (b.y > a.y) == (area > 0);
    if (b.y < a.y) std::swap(a, b);
    const Line line{a.y, a.x, (b.x - a.x) / (b.y - a.y)};
    if (boundsRight) {
      if (nr < 3) s.right[nr++] = line;
    } else {
      if (nl < 3) s.left[nl++] = line;
    }
  }
  if (nl == 0 || nr == 0) return false;
  for (int e = nl; e < 3; ++e) s.left[e] = s.left[0];
  for (int e = nr; e < 3; ++e) s.right[e] = s.right[0];
  s.rowFirst = std::max(clip.y0, Ceil(yMin - 0.5f));
  s.rowEnd = std::min(clip.y1, Ceil(yMax - 0.5f));
  s.x0 = clip.x0;
  s.x1 = clip.x1;
  return s.rowFirst < s.rowEnd;
}

// Calls fill(row, first, end, y centre) for every row span of the shape from rowFirst to rowEnd.
template <class Fill>
void ForEachSpan(const PixelBuffer& t, const Shape& s, int rowFirst, int rowEnd, Fill fill) {
  const float fx0 = static_cast<float>(s.x0), fx1 = static_cast<float>(s.x1);
  for (int y = rowFirst; y < rowEnd; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xl = std::max(std::max(At(s.left[0], yc), At(s.left[1], yc)), At(s.left[2], yc));
    const float xr = std::min(std::min(At(s.right[0], yc), At(s.right[1], yc)), At(s.right[2], yc));
    // Pixel x is in when its centre x + 0.5 lies in (xl, xr]: a count of centres left of each
    // edge, by one truncation (the clip box starts at 0 or more, so truncating is flooring).
    const int first = static_cast<int>(std::clamp(xl + 0.5f, fx0, fx1));
    const int end = static_cast<int>(std::clamp(xr + 0.5f, fx0, fx1));
    if (first < end) fill(t.pixels + static_cast<std::ptrdiff_t>(y) * t.stride, first, end, yc);
  }
}

void FillRows(const PixelBuffer& t, const Shape& s, int rowFirst, int rowEnd) {
  const std::uint32_t ur = Byte(s.c0[0]), ug = Byte(s.c0[1]), ub = Byte(s.c0[2]), ua = Byte(s.c0[3]);
  if (s.uniform) {
    if (ua == 255) {
      const std::uint32_t packed = Pack(ur, ug, ub, 255);
      ForEachSpan(t, s, rowFirst, rowEnd,
                  [packed](std::uint32_t* row, int first, int end, float) { FillSpan(row + first, end - first, packed); });
    } else if (ua > 0) {
      ForEachSpan(t, s, rowFirst, rowEnd, [&](std::uint32_t* row, int first, int end, float) {
        for (int x = first; x < end; ++x) Blend(row[x], ur, ug, ub, ua);
      });
    }
    return;
  }
  // Colours are stepped across each row in 16.16 fixed point, one variable per channel (an
  // array here would be stored a channel at a time and read back whole, which stalls).
  auto fixed = [](float v) { return static_cast<std::int32_t>(v * 65536.0f); };
  const std::int32_t sr = fixed(s.dx[0]), sg = fixed(s.dx[1]), sb = fixed(s.dx[2]), sa = fixed(s.dx[3]);
  auto byte = [](std::int32_t v) { return static_cast<std::uint32_t>(std::clamp(v >> 16, 0, 255)); };
  if (s.rgbUniform) {
    ForEachSpan(t, s, rowFirst, rowEnd, [&](std::uint32_t* row, int first, int end, float yc) {
      std::int32_t a = fixed(std::clamp(PlaneAt(s, 3, static_cast<float>(first) + 0.5f, yc), 0.0f, 255.0f)) + 32768;
      for (int x = first; x < end; ++x, a += sa) Blend(row[x], ur, ug, ub, byte(a));
    });
    return;
  }
  ForEachSpan(t, s, rowFirst, rowEnd, [&](std::uint32_t* row, int first, int end, float yc) {
    // Held inside 0..255: pixel centres lie inside the shape, so only rounding takes them out.
    const float fx = static_cast<float>(first) + 0.5f;
    auto start = [&](int k) { return fixed(std::clamp(PlaneAt(s, k, fx, yc), 0.0f, 255.0f)) + 32768; };
    std::int32_t r = start(0), g = start(1), b = start(2), a = start(3);
    for (int x = first; x < end; ++x) {
      Blend(row[x], byte(r), byte(g), byte(b), byte(a));
      r += sr;
      g += sg;
      b += sb;
      a += sa;
    }
  });
}

P ToP(const DrawVertex& v) {
  return P{v.position.x, v.position.y, {v.colour.r * 255.0f, v.colour.g * 255.0f, v.colour.b * 255.0f, v.colour.a * 255.0f}};
}

bool SameCorner(const DrawVertex& a, const DrawVertex& b) { return a.position == b.position && a.colour == b.colour; }

}  // namespace

void SpanFiller::Add(std::span<const DrawVertex> vertices, PixelBox clip) {
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  const std::size_t n = vertices.size() / 3 * 3;
  for (std::size_t i = 0; i < n;) {
    const P tri[3] = {ToP(vertices[i]), ToP(vertices[i + 1]), ToP(vertices[i + 2])};
    Shape& s = shapes_.emplace_back();  // built in place; dropped again when it covers nothing
    bool kept = false;
    std::size_t used = 3;
    if (SetPlanes(s, tri[0], tri[1], tri[2])) {
      // (a, b, c) followed by (a, c, d): one quad when it is convex and flat in colour.
      if (i + 6 <= n && SameCorner(vertices[i], vertices[i + 3]) && SameCorner(vertices[i + 2], vertices[i + 4])) {
        const P quad[4] = {tri[0], tri[1], tri[2], ToP(vertices[i + 5])};
        const bool flat = s.uniform ? vertices[i + 5].colour == vertices[i].colour : OnPlanes(s, quad[3]);
        if (flat && Convex(quad, 4)) {
          kept = SetOutline(s, quad, 4, clip);
          used = 6;
        }
      }
      if (used == 3) kept = SetOutline(s, tri, 3, clip);
    }
    if (!kept) shapes_.pop_back();
    i += used;
  }
}

void SpanFiller::Fill(const PixelBuffer& target) {
  const int bandCount = (target.height + kBandRows - 1) / kBandRows;
  if (static_cast<int>(bands_.size()) < bandCount) bands_.resize(static_cast<std::size_t>(bandCount));
  for (auto& b : bands_) b.clear();
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    Shape& s = shapes_[i];
    s.rowFirst = std::max(s.rowFirst, 0);
    s.rowEnd = std::min(s.rowEnd, target.height);
    s.x0 = std::max(s.x0, 0);
    s.x1 = std::min(s.x1, target.width);
    if (s.rowFirst >= s.rowEnd || s.x0 >= s.x1) continue;
    for (int b = s.rowFirst / kBandRows; b <= (s.rowEnd - 1) / kBandRows; ++b)
      bands_[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(i));
  }
  for (int b = 0; b < bandCount; ++b) {
    const int top = b * kBandRows, bottom = top + kBandRows;
    for (std::uint32_t i : bands_[static_cast<std::size_t>(b)]) {
      const Shape& s = shapes_[i];
      FillRows(target, s, std::max(s.rowFirst, top), std::min(s.rowEnd, bottom));
    }
  }
  shapes_.clear();
}

void FillTriangles(const PixelBuffer& target, PixelBox clip, std::span<const DrawVertex> vertices) {
  SpanFiller filler;
  filler.Add(vertices, clip);
  filler.Fill(target);
}

}  // namespace engine
