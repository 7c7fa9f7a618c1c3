// The palette against colour blindness: the colour maths checked on published reference pairs,
// then every pair of swatches, under each simulated vision, either far enough apart to tell at a
// glance or marked differently, with marks that really differ on the swatch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "colouring/colour_vision.h"
#include "platform/image_io.h"
#include "platform/rendering.h"
#include "scenes/palette.h"

namespace {

using coloring::DeltaE2000;
using coloring::Lab;
using coloring::Rgb8;
using coloring::SeenWith;
using coloring::ToLab;
using coloring::Vision;
using scenes::kPalette;

// Pairs and differences from Sharma, Wu and Dalal's CIEDE2000 test data, chosen to cover the
// hue wrap-round, a grey, and the blue region where the rotation term matters.
TEST(ColourVision, DeltaE2000MatchesTheReferencePairs) {
  struct Case {
    Lab first, second;
    double expected;
  };
  const std::vector<Case> cases{
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DeltaE2000(c.first, c.second), c.expected, 1e-4);
    EXPECT_NEAR(DeltaE2000(c.second, c.first), c.expected, 1e-4) << "the difference is symmetric";
  }
}

TEST(ColourVision, SimulationKeepsGreysAndChangesWhatItShould) {
  for (Vision v : coloring::kVisions)
    for (std::uint8_t g : {0, 128, 255}) {
      const Rgb8 seen = SeenWith({g, g, g}, v);
      EXPECT_NEAR(seen.r, g, 1);
      EXPECT_NEAR(seen.g, g, 1);
      EXPECT_NEAR(seen.b, g, 1);
    }
  // Red and green, far apart to a typical eye, come close for both red-green kinds, not for the
  // blue-yellow one.
  const auto apart = [](Rgb8 a, Rgb8 b, Vision v) { return DeltaE2000(ToLab(SeenWith(a, v)), ToLab(SeenWith(b, v))); };
  const Rgb8 red{200, 90, 40}, green{110, 140, 40};
  EXPECT_GT(apart(red, green, Vision::Typical), 25.0);
  EXPECT_LT(apart(red, green, Vision::Protanopia), 10.0);
  EXPECT_LT(apart(red, green, Vision::Deuteranopia), 10.0);
  EXPECT_GT(apart(red, green, Vision::Tritanopia), 20.0);
}

// The table: every pair, every vision. A pair closer than a glance must differ in mark.
TEST(Palette, EveryPairIsToldApartByColourOrByMark) {
  int close = 0;
  for (Vision v : coloring::kVisions) {
    std::vector<Lab> seen;
    for (const auto& colour : kPalette) seen.push_back(ToLab(SeenWith(colour.rgb, v)));
    for (std::size_t i = 0; i < kPalette.size(); ++i)
      for (std::size_t j = i + 1; j < kPalette.size(); ++j) {
        const double difference = DeltaE2000(seen[i], seen[j]);
        if (difference >= scenes::kGlanceDifference) continue;
        ++close;
        std::printf("%-13s colours %2zu and %2zu: difference %4.1f, marks %d and %d\n",
                    std::string(coloring::VisionName(v)).c_str(), i + 1, j + 1, difference,
                    static_cast<int>(kPalette[i].mark), static_cast<int>(kPalette[j].mark));
        EXPECT_NE(kPalette[i].mark, kPalette[j].mark)
            << "colours " << i + 1 << " and " << j + 1 << " look alike with " << coloring::VisionName(v);
      }
  }
  // Today's palette has close pairs under every kind of colour blindness; if none were left the
  // marks would be checked by nothing above.
  EXPECT_GT(close, 0);
}

// The marks as drawn: a mask per mark at a swatch's scale; any two must differ in a good share
// of their pixels, or a child could not tell them apart either.
TEST(Palette, MarksDifferAsDrawn) {
  constexpr int kSide = 40;
  const std::vector<scenes::SwatchMark> marks{scenes::SwatchMark::Dot, scenes::SwatchMark::Triangle,
                                              scenes::SwatchMark::Square, scenes::SwatchMark::Star};
  std::vector<std::vector<bool>> masks;
  for (auto mark : marks) {
    std::vector<bool> mask;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const float mx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
        const float my = 1.0f - (static_cast<float>(y) + 0.5f) / kSide * 2.0f;
        mask.push_back(scenes::MarkCoverage(mark, mx, my, 2.0f / kSide) >= 0.5f);
      }
    masks.push_back(mask);
  }
  for (std::size_t a = 0; a < masks.size(); ++a) {
    int area = 0;
    for (bool in : masks[a]) area += in ? 1 : 0;
    EXPECT_GT(area, kSide * kSide / 5) << "mark " << a << " is too small to see";
    for (std::size_t b = a + 1; b < masks.size(); ++b) {
      int differ = 0;
      for (std::size_t p = 0; p < masks[a].size(); ++p) differ += masks[a][p] != masks[b][p] ? 1 : 0;
      EXPECT_GT(differ, kSide * kSide / 10) << "marks " << a << " and " << b;
    }
  }
}

// With PICTUREPLAY_WRITE_PALETTE set to a file name, writes the palette as each kind of vision
// sees it (a row each: typical, protanopia, deuteranopia, tritanopia) for the documentation.
TEST(Palette, PictureForTheDocumentation) {
  const char* out = std::getenv("PICTUREPLAY_WRITE_PALETTE");
  if (out == nullptr || *out == '\0') GTEST_SKIP() << "PICTUREPLAY_WRITE_PALETTE not set";
  constexpr int kCell = 64, kGap = 8;
  const int columns = static_cast<int>(kPalette.size());
  const int width = columns * (kCell + kGap) + kGap;
  const int height = static_cast<int>(coloring::kVisions.size()) * (kCell + kGap) + kGap;
  engine::Texture picture(width, height, "palette");
  picture.SetPixels32(std::vector<engine::Rgba32>(static_cast<std::size_t>(width * height), engine::Rgba32{255, 255, 255, 255}));
  for (std::size_t row = 0; row < coloring::kVisions.size(); ++row)
    for (int column = 0; column < columns; ++column) {
      const auto& colour = kPalette[static_cast<std::size_t>(column)];
      const Rgb8 seen = SeenWith(colour.rgb, coloring::kVisions[row]);
      const int left = kGap + column * (kCell + kGap);
      // Texture rows count from the bottom; the first vision is the top row.
      const int top = height - kGap - static_cast<int>(row) * (kCell + kGap);
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const float mx = ((static_cast<float>(x) + 0.5f) / kCell * 2.0f - 1.0f) / 0.45f;
          const float my = (1.0f - (static_cast<float>(y) + 0.5f) / kCell * 2.0f) / 0.45f;
          const float pixel = 2.0f / kCell / 0.45f;
          const float edge = scenes::MarkCoverage(colour.mark, mx, my, pixel, 0.22f);
          const float body = scenes::MarkCoverage(colour.mark, mx, my, pixel);
          const auto blend = [&](std::uint8_t c) {
            const float dark = static_cast<float>(c) * (1.0f - edge) + 26.0f * edge;
            return static_cast<std::uint8_t>(dark * (1.0f - body) + 255.0f * body + 0.5f);
          };
          picture.SetPixel(left + x, top - 1 - y, {blend(seen.r), blend(seen.g), blend(seen.b), 255});
        }
    }
  std::ofstream(out, std::ios::binary) << engine::EncodePng(picture);
}

}  // namespace
