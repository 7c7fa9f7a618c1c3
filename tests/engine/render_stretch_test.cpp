// The stretch done here must give what the software renderer gives, pixel for pixel: a stretched
// copy brought up to date in part must look as if it had been stretched again whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/render/stretch.h"

namespace {

using engine::Rgba32;

TEST(RenderStretch, MatchesTheRenderersOwnStretchWholeAndInPart) {
  struct Case {
    int fromW, fromH, toW, toH;
  };
  // Larger and smaller, odd sizes, the colouring page at its size on screen, a thin strip.
  const Case cases[] = {{7, 5, 23, 17}, {64, 48, 31, 29}, {1024, 1024, 860, 860}, {300, 2, 641, 9}, {33, 40, 33, 81}};
  std::mt19937 rng(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " to " + std::to_string(c.toW) + "x" +
                 std::to_string(c.toH));
    std::vector<Rgba32> source(static_cast<std::size_t>(c.fromW) * c.fromH);
    for (Rgba32& p : source)
      p = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
           static_cast<std::uint8_t>(rng())};
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), c.fromW, c.fromH, 32, c.fromW * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, c.toW, c.toH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(from != nullptr && to != nullptr);
    ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();

    const auto columns = engine::StretchTaps(c.fromW, c.toW), rows = engine::StretchTaps(c.fromH, c.toH);
    std::vector<Rgba32> mine(static_cast<std::size_t>(c.toW) * c.toH);
    // In four parts, as a copy brought up to date piece by piece is.
    const int midX = c.toW / 3, midY = c.toH / 2;
    for (const auto& [x0, x1, y0, y1] : {std::array{0, midX, 0, midY}, std::array{midX, c.toW, 0, midY},
                                         std::array{0, midX, midY, c.toH}, std::array{midX, c.toW, midY, c.toH}})
      engine::StretchPart(source.data(), c.fromW, columns, rows, x0, x1, y0, y1,
                          mine.data() + static_cast<std::size_t>(y0) * c.toW + x0, c.toW);
    int wrong = 0;
    for (int y = 0; y < c.toH; ++y) {
      const auto* theirs = reinterpret_cast<const Rgba32*>(static_cast<const std::uint8_t*>(to->pixels) + y * to->pitch);
      for (int x = 0; x < c.toW; ++x) wrong += theirs[x] == mine[static_cast<std::size_t>(y) * c.toW + x] ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
  }
}

TEST(RenderStretch, AChangeReachesOnlyTheOutputPixelsThatMixIt) {
  const auto taps = engine::StretchTaps(100, 250);
  const engine::StretchSpan span = engine::StretchReach(taps, 40, 42);
  EXPECT_GT(span.first, 0);
  EXPECT_LT(span.last, 250);
  for (int i = 0; i < 250; ++i) {
    const engine::StretchTap& t = taps[static_cast<std::size_t>(i)];
    const bool mixes = (t.first >= 40 && t.first < 42) || (t.second >= 40 && t.second < 42);
    EXPECT_EQ(mixes, i >= span.first && i < span.last) << i;
  }
  EXPECT_EQ(engine::StretchReach(taps, 200, 300).last, 0) << "beyond the picture: nothing";
}

}  // namespace
