// The headless frame's own triangle filler: triangles sharing edges cover every pixel once, the
// blending matches the renderer's, and the clip box holds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/span_fill.h"

using namespace engine;

namespace {

constexpr std::uint32_t kWhite = 0xffffffffu;

struct Canvas {
  int w = 256, h = 256;
  std::vector<std::uint32_t> px = std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), kWhite);
  PixelBuffer buffer() { return {px.data(), w, h, w}; }
  std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

// A grid of cells with corners moved off the pixel grid by random amounts, each cell two
// triangles, in the order quads are usually sent, alternating with the other diagonal so that
// some pairs are filled as quads and some as triangles.
std::vector<DrawVertex> JitteredMesh(RgbaF colour, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> jitter(-4.3f, 4.3f);
  constexpr int n = 12;
  constexpr float cell = 16, origin = 30;
  Vec2 corner[n + 1][n + 1];
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const bool border = i == 0 || j == 0 || i == n || j == n;
      corner[j][i] = {origin + cell * i + (border ? 0 : jitter(rng)), origin + cell * j + (border ? 0 : jitter(rng))};
    }
  std::vector<DrawVertex> out;
  auto v = [&](int i, int j) { return DrawVertex{corner[j][i], colour, {}}; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if ((i + j) % 2 == 0) {
        out.insert(out.end(), {v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j), v(i + 1, j + 1), v(i, j + 1)});
      } else {
        out.insert(out.end(), {v(i + 1, j), v(i + 1, j + 1), v(i, j + 1), v(i + 1, j), v(i, j + 1), v(i, j)});
      }
    }
  return out;
}

TEST(RenderSpanFillTest, SharedEdgesCoverEveryPixelExactlyOnce) {
  for (unsigned seed : {1u, 2u, 3u}) {
    Canvas c;
    FillTriangles(c.buffer(), {0, 0, c.w, c.h}, JitteredMesh({1, 0, 0, 0.5f}, seed));
    // Half red over white once is (255, 127, 127); twice would be (255, 63, 63); never is white.
    int once = 0, other = 0;
    for (int y = 30; y < 30 + 12 * 16; ++y)
      for (int x = 30; x < 30 + 12 * 16; ++x) {
        const std::uint32_t p = c.at(x, y);
        if ((p & 0xffffff) == 0x7f7fff) {
          ++once;
        } else {
          ++other;
        }
      }
    EXPECT_EQ(other, 0) << "seed " << seed;
    EXPECT_EQ(once, 192 * 192);
    EXPECT_EQ(c.at(29, 100), kWhite);
    EXPECT_EQ(c.at(222, 100), kWhite);
  }
}

TEST(RenderSpanFillTest, ColoursInterpolateAndBlendLikeTheRenderer) {
  Canvas c;
  // A 200 pixel wide band from transparent black on the left to opaque black on the right.
  const DrawVertex tl{{20, 10}, {0, 0, 0, 0}, {}}, tr{{220, 10}, {0, 0, 0, 1}, {}}, br{{220, 30}, {0, 0, 0, 1}, {}},
      bl{{20, 30}, {0, 0, 0, 0}, {}};
  FillTriangles(c.buffer(), {0, 0, c.w, c.h}, std::vector<DrawVertex>{tl, tr, br, tl, br, bl});
  auto red = [&](int x) { return static_cast<int>(c.at(x, 20) & 0xff); };
  EXPECT_NEAR(red(20), 255, 2);
  EXPECT_NEAR(red(120), 127, 2);
  EXPECT_NEAR(red(219), 1, 2);
  for (int x = 21; x < 220; ++x) EXPECT_LE(red(x), red(x - 1)) << x;
}

TEST(RenderSpanFillTest, NothingOutsideTheClipBox) {
  Canvas c;
  const DrawVertex a{{-50, -50}, {0, 0, 1, 1}, {}}, b{{400, -50}, {0, 0, 1, 1}, {}}, d{{-50, 400}, {0, 0, 1, 1}, {}};
  FillTriangles(c.buffer(), {10, 20, 60, 90}, std::vector<DrawVertex>{a, b, d});
  int painted = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const bool inside = x >= 10 && x < 60 && y >= 20 && y < 90;
      if (c.at(x, y) != kWhite) ++painted;
      if (!inside) {
        ASSERT_EQ(c.at(x, y), kWhite) << x << "," << y;
      }
    }
  EXPECT_EQ(painted, 50 * 70);
}

}  // namespace
