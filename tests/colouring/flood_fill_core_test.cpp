// The scan-line fill paints exactly what a plain per-pixel fill with a first-in-first-out seed
// queue and two row flags paints: on drawn fixtures, on larger drawn shapes, and on many random
// small pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "colouring/flood_fill_core.h"
#include "platform/log.h"

namespace {

using colouring::FillRegion;
using colouring::ScanFill;
using engine::Rgba32;

// The obvious fill, one pixel at a time: walk left from the queued point while pixels match,
// then paint rightwards, queueing one point per run met in the rows below and above. A pixel
// painted by this fill counts as not matching, which only matters when the new colour keeps
// the old channel sum (otherwise painting has already made it differ).
FillRegion ReferenceFill(std::vector<Rgba32>& p, int w, int h, int x0, int y0, Rgba32 oldColor,
                         Rgba32 newColor) {
  // Kept apart from the colours, so the box at the end counts painted pixels even where the paint
  // equals what was there before.
  std::vector<bool> painted(p.size(), false);
  const auto matches = [&](int x, int y) {
    const auto i = static_cast<std::size_t>(y * w + x);
    // The channels are added as ints, so white gives 765 without wrapping, and alpha is left out.
    // There is no bounds check here: callers must test x and y first.
    return !painted[i] && p[i].r + p[i].g + p[i].b == oldColor.r + oldColor.g + oldColor.b;
  };
  std::queue<std::pair<int, int>> queue;
  queue.push({x0, y0});
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop();
    while (x >= 0 && matches(x, y)) --x;
    // The walk stops one pixel left of the run, so this steps back onto it. If the starting pixel
    // itself did not match, the walk made no step and this moves to its right neighbour, which is
    // where such a fill begins.
    ++x;
    // True while the pixel last looked at in that row belongs to a run that already has its point
    // in the queue.
    bool below = false;
    bool above = false;
    while (x < w && matches(x, y)) {
      p[static_cast<std::size_t>(y * w + x)] = newColor;
      // With blue replaced by red the sum stays 255, so without this mark painted pixels would go
      // on matching, neighbouring rows would queue each other again and again, and the loop would
      // not end.
      painted[static_cast<std::size_t>(y * w + x)] = true;
      // Row 0 has nothing below it; the guard keeps the index from going negative.
      if (y > 0) {
        // One point per run: with a row below of match, match, wall, match, points are queued at
        // its first and fourth pixel only.
        if (!below && matches(x, y - 1)) {
          queue.push({x, y - 1});
          below = true;
        } else if (below) {
          // Falls to false at the first pixel that does not match, so that the next run in that
          // row gets a point of its own.
          below = matches(x, y - 1);
        }
      }
      if (y < h - 1) {
        if (!above && matches(x, y + 1)) {
          queue.push({x, y + 1});
          above = true;
        } else if (above) {
          above = matches(x, y + 1);
        }
      }
      ++x;
    }
  }
  // The box starts inside out, so the first painted pixel sets all four sides, and maxX stays at
  // -1 if nothing was painted.
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!painted[static_cast<std::size_t>(y * w + x)]) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  // Both ends are inclusive, hence the + 1: columns 4 to 5 give x 4 and width 2.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// What counts in the fills is the sum of the three colour channels: '3' has 764 against the
// paper's 765 and must not match it, while '#' and '_' both have 0 and do match.
const std::map<char, Rgba32>& Legend() {
  static const std::map<char, Rgba32> legend = {
      {'.', {255, 255, 255, 255}},  // white paper
      {'#', {0, 0, 0, 255}},        // black line
      {'_', {0, 0, 0, 0}},          // transparent black
      {'1', {200, 200, 200, 255}},  // anti-aliased greys
      {'2', {128, 128, 128, 255}},
      {'3', {254, 255, 255, 255}},  // one short of white
      {'r', {255, 0, 0, 255}},      // red, blue and green share the sum 255
      {'b', {0, 0, 255, 255}},
      {'g', {0, 255, 0, 128}},
      {'o', {255, 128, 0, 255}},  // the paint
  };
  return legend;
}

// Art is drawn as seen: the first string is the top row.
std::vector<Rgba32> FromArt(const std::vector<std::string>& art) {
  const int h = static_cast<int>(art.size());
  // The width comes from the first string, so the strings of one drawing must all have the same
  // length.
  const int w = static_cast<int>(art[0].size());
  std::vector<Rgba32> pixels(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Row 0 of the pixels is the bottom one: with five strings, y = 0 reads string 4 and y = 4
      // reads string 0. A character that the legend lacks makes at() throw.
      pixels[static_cast<std::size_t>(y * w + x)] =
          Legend().at(art[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)]);
    }
  }
  return pixels;
}

struct FixtureCase {
  const char* name;
  std::vector<std::string> before;
  // Counted in pixels, with y upwards, so y = 0 is the last string of the drawing.
  int x, y;  // from the bottom-left
  char oldColor, newColor;
  std::vector<std::string> after;
  // The box around the painted pixels as left, bottom, width and height; it stays empty when
  // nothing is painted.
  FillRegion region;
};

TEST(ScanFill, DrawnFixtures) {
  // In the diagonal case, for example, the pixel at (1, 1) has walls on all four sides and free
  // pixels only at its corners, so the fill ends with a box of 1 by 1. In the red over blue case
  // the greens and the reds already there share the sum 255, so they are painted too and the box
  // spans all six columns.
  const std::vector<FixtureCase> cases = {
      {"white region bounded by black and red lines",
       {"..#.....",
        "..#..r..",
        "###..r..",
        "....#r..",
        "....#..."},
       3, 3, '.', 'o',
       {"..#ooooo",
        "..#ooroo",
        "###ooroo",
        "oooo#roo",
        "oooo#ooo"},
       {0, 0, 8, 5}},
      {"one-pixel diagonal stops at the first corner",
       {"###.",
        "##.#",
        "#.##",
        ".###"},
       1, 1, '.', 'o',
       {"###.",
        "##.#",
        "#o##",
        ".###"},
       {1, 1, 1, 1}},
      {"region at the right edge does not run on into the next row",
       {"..####",
        "####.."},
       5, 0, '.', 'o',
       {"..####",
        "####oo"},
       {4, 0, 2, 1}},
      {"region at the left edge does not run back into the previous row",
       {"..####",
        "####.."},
       0, 1, '.', 'o',
       {"oo####",
        "####.."},
       {0, 1, 2, 1}},
      {"anti-aliased greys stay unpainted and enclose what they ring",
       {".......",
        ".12321.",
        ".2...2.",
        ".12321.",
        "......."},
       0, 0, '.', 'o',
       {"ooooooo",
        "o12321o",
        "o2...2o",
        "o12321o",
        "ooooooo"},
       {0, 0, 7, 5}},
      {"red over blue keeps the sum: every sum-255 pixel painted once",
       {"bbb#rr",
        "b#bgg#",
        "bbb#b."},
       0, 0, 'b', 'r',
       {"rrr#rr",
        "r#rrr#",
        "rrr#r."},
       {0, 0, 6, 3}},
      {"non-matching start pixel: the run begins at its right neighbour",
       {"#....",
        "#.#.."},
       0, 0, '.', 'o',
       {"#oooo",
        "#o#oo"},
       {1, 0, 4, 2}},
      {"non-matching start pixel in the last column paints nothing",
       {"..#"},
       2, 0, '.', 'o',
       {"..#"},
       {}},
      {"non-matching start pixel never looks left",
       {".##."},
       1, 0, '.', 'o',
       {".##."},
       {}},
      {"alpha is ignored: transparent black is filled with opaque black",
       {"#_#",
        "..."},
       1, 1, '#', 'o',
       {"ooo",
        "..."},
       {0, 1, 3, 1}},
  };
  for (const FixtureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // ScanFill paints in place, so it works on pixels made afresh from the drawing.
    std::vector<Rgba32> pixels = FromArt(c.before);
    const int w = static_cast<int>(c.before[0].size());
    const int h = static_cast<int>(c.before.size());
    const FillRegion region =
        ScanFill(pixels, w, h, c.x, c.y, Legend().at(c.oldColor), Legend().at(c.newColor));
    // The whole picture is compared, so a pixel painted outside the region fails just like one
    // left out inside it.
    EXPECT_EQ(pixels, FromArt(c.after));
    EXPECT_EQ(region, c.region);
  }
}

// Colours in three sum groups; the members of a group match each other.
const std::vector<std::vector<Rgba32>> kGroups = {
    {{10, 20, 30, 255}, {30, 20, 10, 255}, {60, 0, 0, 255}, {0, 0, 60, 255}},
    {{100, 0, 0, 255}, {0, 50, 50, 255}, {20, 40, 40, 255}},
    {{0, 0, 0, 255}, {0, 0, 0, 0}},
};

struct RandomPicture {
  int w, h;
  // Row by row from the bottom, w * h of them; pixel (x, y) is at y * w + x.
  std::vector<Rgba32> pixels;
};

// Either noise, or a background with rectangles and noise over it (long runs and holes); sizes
// include single rows and columns and widths around multiples of 8 and 64.
RandomPicture MakeRandomPicture(std::mt19937& rng, int index) {
  static const std::vector<std::pair<int, int>> kSizes = {
      {1, 1}, {1, 9}, {9, 1}, {7, 5}, {33, 17}, {8, 8}, {63, 3}, {64, 4}, {65, 5}, {130, 7}};
  std::uniform_int_distribution<int> any(0, 1 << 30);
  // Gives 0 to n - 1, so n must be at least 1.
  const auto pick = [&](int n) { return any(rng) % n; };
  const auto colour = [&]() {
    // One time in three the choice is among all three groups, otherwise between the first two. The
    // black group therefore comes up in about one pixel of nine and the other two in four of nine
    // each, which makes matching neighbours common.
    const auto& group = kGroups[static_cast<std::size_t>(pick(3) == 0 ? pick(3) : pick(2))];
    Rgba32 c = group[static_cast<std::size_t>(pick(static_cast<int>(group.size())))];
    // Alpha is random because the match must ignore it; a fill that looked at it would leave holes
    // here.
    c.a = static_cast<std::uint8_t>(pick(256));
    return c;
  };
  RandomPicture pic;
  // The first ten pictures take the listed sizes, so those come up in every run whatever the
  // random numbers are.
  if (index < static_cast<int>(kSizes.size())) {
    pic.w = kSizes[static_cast<std::size_t>(index)].first;
    pic.h = kSizes[static_cast<std::size_t>(index)].second;
  } else {
    pic.w = 1 + pick(140);
    pic.h = 1 + pick(40);
  }
  // colour() is called once here, so the whole background starts as a single colour.
  pic.pixels.assign(static_cast<std::size_t>(pic.w * pic.h), colour());
  const bool rectangles = pick(2) == 0;
  if (rectangles) {
    for (int n = pick(12); n > 0; --n) {
      const int x0 = pick(pic.w), y0 = pick(pic.h);
      // A rectangle is at least one pixel wide and one to five rows high, and is cut off at the
      // picture's edge: from x0 = 3 in a width of 10, a drawn width of 10 ends at 10, not 13.
      const int x1 = std::min(pic.w, x0 + 1 + pick(pic.w)), y1 = std::min(pic.h, y0 + 1 + pick(5));
      const Rgba32 c = colour();
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) pic.pixels[static_cast<std::size_t>(y * pic.w + x)] = c;
      }
    }
  }
  // Up to 19 percent noise over rectangles keeps long runs; without them it is 20 to 69 percent,
  // which breaks the picture into short ones.
  const int noisePercent = rectangles ? pick(20) : 20 + pick(50);
  for (Rgba32& p : pic.pixels) {
    if (pick(100) < noisePercent) p = colour();
  }
  return pic;
}

TEST(ScanFill, MatchesPerPixelReferenceOnRandomPictures) {
  // A fixed seed, so a failing picture number can be run again with the same standard library; the
  // distributions may give other numbers in another one.
  std::mt19937 rng(20240605);
  std::uniform_int_distribution<int> any(0, 1 << 30);
  const auto pick = [&](int n) { return any(rng) % n; };
  // These two record that fills with and without a change of the sum really painted something.
  // Without them the test could pass with one of the two kinds not covered.
  bool paintedSameSum = false;
  bool paintedOtherSum = false;
  for (int index = 0; index < 1500; ++index) {
    RandomPicture pic = MakeRandomPicture(rng, index);
    // Several fills on one picture, each seeing the last one's result.
    for (int fill = 0; fill < 4; ++fill) {
      const int x = pick(pic.w), y = pick(pic.h);
      const auto at = [&](int px, int py) {
        return pic.pixels[static_cast<std::size_t>(py * pic.w + px)];
      };
      // A copy, because the fill paints over the pixel it was read from.
      Rgba32 oldColor = at(x, y);
      const int how = pick(10);
      if (how == 0 && x + 1 < pic.w) oldColor = at(x + 1, y);  // start pixel may not match
      // A colour that need not be at the start, or anywhere in the picture, so fills that paint
      // nothing are covered too.
      if (how == 1) oldColor = kGroups[static_cast<std::size_t>(pick(3))][0];
      const auto& group = kGroups[static_cast<std::size_t>(pick(3))];
      Rgba32 newColor = group[static_cast<std::size_t>(pick(static_cast<int>(group.size())))];
      newColor.a = static_cast<std::uint8_t>(pick(256));
      // Paint equal to the old colour: the start pixel may look the same afterwards, but other
      // colours of its group still change and the box still counts all that was painted.
      if (pick(10) == 0) newColor = oldColor;

      // Copied before ScanFill runs, since that paints into the picture itself.
      std::vector<Rgba32> expected = pic.pixels;
      const FillRegion expectedRegion =
          ReferenceFill(expected, pic.w, pic.h, x, y, oldColor, newColor);
      const FillRegion region = ScanFill(pic.pixels, pic.w, pic.h, x, y, oldColor, newColor);
      SCOPED_TRACE("picture " + std::to_string(index) + " (" + std::to_string(pic.w) + "x" +
                   std::to_string(pic.h) + ") fill " + std::to_string(fill) + " at " +
                   std::to_string(x) + "," + std::to_string(y));
      // Stops at the first difference: the next fills build on this picture, so what they reported
      // would only be follow-on errors.
      ASSERT_EQ(region, expectedRegion);
      ASSERT_EQ(pic.pixels, expected);
      if (region.empty()) continue;
      if (colouring::ChannelSum(oldColor) == colouring::ChannelSum(newColor)) {
        paintedSameSum = true;
      } else {
        paintedOtherSum = true;
      }
    }
  }
  // Checked once at the end, over all the pictures.
  EXPECT_TRUE(paintedSameSum);
  EXPECT_TRUE(paintedOtherSum);
}

// Larger drawn shapes than the fixtures above: rows longer than the eight-pixel chunks and the
// 64-pixel bitmap words, and fills that spread both up and down from a start in the middle.
struct ShapeCase {
  const char* name;
  int w, h;
  // Draws into white paper; (x, y) from the bottom-left.
  std::function<Rgba32(int x, int y)> pixel;
  // Each start is filled on a fresh copy of the shape, so their order does not matter.
  std::vector<std::pair<int, int>> starts;
};

TEST(ScanFill, MatchesPerPixelReferenceOnDrawnShapes) {
  const Rgba32 white{255, 255, 255, 255};
  const Rgba32 black{0, 0, 0, 255};
  // Turns line cover into a grey: 0 gives white, 1 gives black, and 0.5 gives 127.5, rounded to
  // 128. Values outside 0 to 1 are clamped.
  const auto grey = [](double cover) {
    const auto v = static_cast<std::uint8_t>(std::lround(255 * (1 - std::clamp(cover, 0.0, 1.0))));
    return Rgba32{v, v, v, 255};
  };
  // Some starts lie on the lines, such as (16, 16) in the grid, so that the thin black net is
  // filled as a region of its own. In the last shape (66, 4) would be a black square of the
  // checkerboard; being white, it joins its four white neighbours, and both starts paint the same
  // cross of five pixels.
  const std::vector<ShapeCase> cases = {
      {"the whole picture, one colour", 203, 117, [&](int, int) { return white; },
       {{101, 58}, {0, 0}, {202, 116}}},
      {"thin lines: a one-pixel grid of 15 x 15 cells", 161, 97,
       [&](int x, int y) { return x % 16 == 0 || y % 16 == 0 ? black : white; },
       {{24, 40}, {1, 1}, {159, 95}, {16, 16}}},
      {"diagonal gaps: one-pixel diagonal lines, touching only at corners", 150, 90,
       [&](int x, int y) { return (x + y) % 23 == 0 || (x - y + 900) % 31 == 0 ? black : white; },
       {{75, 45}, {0, 0}, {149, 89}, {5, 60}}},
      {"anti-aliased edges: grey-fringed rings", 190, 130,
       [&](int x, int y) {
         // The distance of the pixel's middle from the rings' centre at (95, 65).
         const double d = std::hypot(x + 0.5 - 95, y + 0.5 - 65);
         double cover = 0;
         // A line is full black up to 0.6 from its radius and fades out at 1.6: a distance of 1.1
         // gives cover 0.5. The nearest ring decides, as it gives the largest cover.
         for (const double r : {20.0, 41.5, 58.25}) cover = std::max(cover, 1.6 - std::abs(d - r));
         return grey(cover);
       },
       {{95, 65}, {95, 95}, {0, 0}, {189, 129}, {95, 106}}},
      {"regions touching every border: a cross of thick bars", 133, 71,
       [&](int x, int y) { return (x >= 60 && x < 64) || (y >= 30 && y < 33) ? black : white; },
       {{0, 0}, {132, 0}, {0, 70}, {132, 70}, {61, 10}}},
      {"a single-pixel picture", 1, 1, [&](int, int) { return white; }, {{0, 0}}},
      {"a single pixel walled in", 70, 9,
       [&](int x, int y) { return x == 66 && y == 4 ? white : (x + y) % 2 == 0 ? black : white; },
       {{66, 4}, {65, 4}}},
  };
  for (const ShapeCase& c : cases) {
    std::vector<Rgba32> picture(static_cast<std::size_t>(c.w * c.h));
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) picture[static_cast<std::size_t>(y * c.w + x)] = c.pixel(x, y);
    }
    for (const auto& [x, y] : c.starts) {
      // Read from the start pixel, so in this test the start matches in every case.
      const Rgba32 oldColor = picture[static_cast<std::size_t>(y * c.w + x)];
      // A colour of another sum, and the old one with its channels turned, of the same sum.
      for (const Rgba32 newColor : {Rgba32{255, 128, 0, 255},
                                    Rgba32{static_cast<std::uint8_t>(oldColor.b),
                                           static_cast<std::uint8_t>(oldColor.r),
                                           static_cast<std::uint8_t>(oldColor.g), 7}}) {
        // The orange sums to 383, which no grey can reach, since a grey's sum is three times one
        // value. The shapes hold only greys, black and white, so turning the channels changes
        // nothing and the alpha of 7 alone shows which pixels were painted.
        const bool sameSum = colouring::ChannelSum(newColor) == colouring::ChannelSum(oldColor);
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(x) + "," + std::to_string(y) +
                     (sameSum ? ", same sum" : ""));
        std::vector<Rgba32> expected = picture;
        const FillRegion expectedRegion =
            ReferenceFill(expected, c.w, c.h, x, y, oldColor, newColor);
        // A second copy, so neither fill sees what the other painted and the shape stays as drawn
        // for the next start.
        std::vector<Rgba32> pixels = picture;
        EXPECT_EQ(ScanFill(pixels, c.w, c.h, x, y, oldColor, newColor), expectedRegion);
        EXPECT_EQ(pixels, expected);
      }
    }
  }
}

TEST(ScanFill, RefusesBadInputWithoutPainting) {
  const Rgba32 white{255, 255, 255, 255};
  const Rgba32 red{255, 0, 0, 255};
  std::vector<Rgba32> pixels(6, white);
  // Six pixels cannot be 3x3, which needs nine; filling anyway would read past the end of the
  // vector.
  EXPECT_EQ(ScanFill(pixels, 3, 3, 0, 0, white, red), FillRegion{});
  EXPECT_TRUE(engine::Log::ContainsError("Flood fill: 6 pixels do not make a 3x3 picture"));
  // One point just outside each side of a 3x2 picture. (3, 0) is the telling one: its index 3 lies
  // inside the vector, as pixel (0, 1), so the coordinates must be checked and not the index.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(ScanFill(pixels, 3, 2, x, y, white, red), FillRegion{});
  }
  EXPECT_EQ(pixels, std::vector<Rgba32>(6, white));
}

}  // namespace
