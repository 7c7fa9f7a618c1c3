// The shapes drawn in the colour swatches: smooth-edged by sampling each pixel on a 4 × 4 grid.
#include <array>
#include <cmath>
#include <numbers>

#include "scenes/palette.h"

namespace scenes {
namespace {

// Works out how much of a pixel a swatch's mark covers, from 0 to 1. MarkCoverage spreads sixteen
// samples over the pixel and puts each to Inside, which tests dots and squares by formula and
// triangles and stars through InPolygon. Only the star's corners are kept between calls, computed
// on first use.
struct Point {
  float x, y;
};

// Even-odd test of a point against a closed polygon.
template <std::size_t N>
bool InPolygon(const std::array<Point, N>& corners, float x, float y) {
  bool inside = false;
  for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
    const Point a = corners[i], b = corners[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

std::array<Point, 10> StarCorners() {
  std::array<Point, 10> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const float radius = i % 2 == 0 ? 0.98f : 0.42f;
    const float angle = std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
    // Lowering the star by 0.08 evens out its reach: 0.90 up and about 0.87 down.
    corners[i] = {radius * std::cos(angle), radius * std::sin(angle) - 0.08f};
  }
  return corners;
}

bool Inside(SwatchMark mark, float x, float y, float scale) {
  // Shrinking the point enlarges the mark: a scale of 1.1 widens the dot's radius from 0.55 to
  // 0.605. The scale must not be 0.
  x /= scale;
  y /= scale;
  switch (mark) {
    case SwatchMark::Dot: return x * x + y * y <= 0.55f * 0.55f;
    case SwatchMark::Square: return std::abs(x) <= 0.66f && std::abs(y) <= 0.66f;
    case SwatchMark::Triangle: {
      static constexpr std::array<Point, 3> kCorners{{{0.0f, 0.9f}, {-0.88f, -0.65f}, {0.88f, -0.65f}}};
      return InPolygon(kCorners, x, y);
    }
    case SwatchMark::Star: {
      static const std::array<Point, 10> kCorners = StarCorners();
      return InPolygon(kCorners, x, y);
    }
  }
  return false;
}

}  // namespace

float MarkCoverage(SwatchMark mark, float x, float y, float pixel, float grow) {
  constexpr int kGrid = 4;
  int hits = 0;
  for (int sy = 0; sy < kGrid; ++sy)
    for (int sx = 0; sx < kGrid; ++sx) {
      // The samples sit at -1.5, -0.5, 0.5 and 1.5 quarter pixels from the centre.
      const float px = x + (static_cast<float>(sx) + 0.5f - kGrid / 2.0f) * pixel / kGrid;
      const float py = y + (static_cast<float>(sy) + 0.5f - kGrid / 2.0f) * pixel / kGrid;
      if (Inside(mark, px, py, 1.0f + grow)) ++hits;
    }
  return static_cast<float>(hits) / (kGrid * kGrid);
}

}  // namespace scenes
