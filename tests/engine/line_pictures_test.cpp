// The shipped colouring pictures as the flood fill and the fill tool meet them: line pictures
// of exactly two colours, with lines thick enough and white regions big enough for a small
// finger; part sprites that tile their picture; model pictures that are really in colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/resources.h"

using namespace engine;

namespace {

constexpr int kPictures = 12;
constexpr int kSide = 1024;
constexpr Rgba32 kInk{0, 0, 0, 255};
constexpr Rgba32 kPaper{255, 255, 255, 255};
// Smallest white region a child can be expected to hit with a finger tap.
constexpr int kSmallestRegion = 400;
// Every black pixel must sit in an all-black square of this side. A line of 6 px holds such
// squares at any angle and up to the tip of a round cap; a hairline of 3 px holds none.
constexpr int kLineSquare = 4;
// Rasterising a curve leaves a few lone corner pixels outside every square; a thin line would
// leave hundreds.
constexpr std::size_t kLoneInkPixels = 32;

// Regions allowed to be smaller than kSmallestRegion, each found by a point inside it
// (picture coordinates, origin top-left) and kept on purpose.
struct Detail {
  int picture;
  int x, y;
  const char* why;
};
const std::vector<Detail> kDetails = {};

std::string LinePath(int n) { return "Resimler/Line/" + std::to_string(n); }

// Row 0 of a texture is the bottom; the art counts from the top.
int Index(int x, int yFromTop) { return (kSide - 1 - yFromTop) * kSide + x; }

struct Region {
  int size = 0;
  int minX = kSide, minY = kSide, maxX = -1, maxY = -1;  // from the top-left
  std::vector<int> pixels;
};

// White regions, 4-connected, as the flood fill sees them.
std::vector<Region> WhiteRegions(const Texture& t) {
  const auto& px = t.GetPixels32();
  std::vector<int> label(px.size(), -1);
  std::vector<Region> regions;
  std::vector<int> stack;
  for (int start = 0; start < static_cast<int>(px.size()); ++start) {
    if (px[static_cast<std::size_t>(start)] != kPaper || label[static_cast<std::size_t>(start)] >= 0) continue;
    Region r;
    const int id = static_cast<int>(regions.size());
    stack.push_back(start);
    label[static_cast<std::size_t>(start)] = id;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % kSide;
      const int y = kSide - 1 - i / kSide;
      ++r.size;
      r.pixels.push_back(i);
      r.minX = std::min(r.minX, x), r.maxX = std::max(r.maxX, x);
      r.minY = std::min(r.minY, y), r.maxY = std::max(r.maxY, y);
      const int next[4] = {x > 0 ? i - 1 : -1, x < kSide - 1 ? i + 1 : -1, i >= kSide ? i - kSide : -1,
                           i + kSide < kSide * kSide ? i + kSide : -1};
      for (int n : next) {
        if (n < 0) continue;
        const auto un = static_cast<std::size_t>(n);
        if (label[un] >= 0 || px[un] != kPaper) continue;
        label[un] = id;
        stack.push_back(n);
      }
    }
    regions.push_back(std::move(r));
  }
  return regions;
}

bool IsDetail(int picture, const Region& r) {
  for (const Detail& d : kDetails) {
    if (d.picture != picture) continue;
    if (std::find(r.pixels.begin(), r.pixels.end(), Index(d.x, d.y)) != r.pixels.end()) return true;
  }
  return false;
}

// Black pixels that no all-black kLineSquare square covers, the thin bits of the lines, as
// points from the top-left.
std::vector<std::pair<int, int>> ThinInk(const Texture& t) {
  const auto& px = t.GetPixels32();
  const int w = t.width(), h = t.height();
  // Summed-area table of black pixels, then of squares that are entirely black.
  const auto sat = [w, h](const std::vector<int>& v) {
    std::vector<int> s(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        s[static_cast<std::size_t>((y + 1) * (w + 1) + x + 1)] = v[static_cast<std::size_t>(y * w + x)] +
                                                                  s[static_cast<std::size_t>(y * (w + 1) + x + 1)] +
                                                                  s[static_cast<std::size_t>((y + 1) * (w + 1) + x)] -
                                                                  s[static_cast<std::size_t>(y * (w + 1) + x)];
    return s;
  };
  const auto box = [w](const std::vector<int>& s, int x0, int y0, int x1, int y1) {  // [x0,x1) x [y0,y1)
    return s[static_cast<std::size_t>(y1 * (w + 1) + x1)] - s[static_cast<std::size_t>(y0 * (w + 1) + x1)] -
           s[static_cast<std::size_t>(y1 * (w + 1) + x0)] + s[static_cast<std::size_t>(y0 * (w + 1) + x0)];
  };
  std::vector<int> ink(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) ink[i] = px[i] == kInk ? 1 : 0;
  const auto inkSum = sat(ink);
  constexpr int k = kLineSquare;
  // full[i] = 1 when the square with its bottom-left corner at pixel i is all black.
  std::vector<int> full(px.size(), 0);
  for (int y = 0; y + k <= h; ++y)
    for (int x = 0; x + k <= w; ++x) full[static_cast<std::size_t>(y * w + x)] = box(inkSum, x, y, x + k, y + k) == k * k;
  const auto fullSum = sat(full);
  std::vector<std::pair<int, int>> thin;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!ink[static_cast<std::size_t>(y * w + x)]) continue;
      // Some full square has its corner within k-1 pixels below-left of this pixel.
      const int x0 = std::max(0, x - k + 1), y0 = std::max(0, y - k + 1);
      if (box(fullSum, x0, y0, x + 1, y + 1) == 0) thin.emplace_back(x, h - 1 - y);
    }
  return thin;
}

class LinePictures : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    line_ = Resources::LoadTexture(LinePath(GetParam()));
    ASSERT_NE(line_, nullptr) << LinePath(GetParam());
  }
  std::shared_ptr<Texture> line_;
};

TEST_P(LinePictures, AreExactlyBlackAndWhiteAtFullSize) {
  EXPECT_EQ(line_->width(), kSide);
  EXPECT_EQ(line_->height(), kSide);
  int ink = 0, other = 0;
  for (const Rgba32 p : line_->GetPixels32()) {
    if (p == kInk) ++ink;
    else if (p != kPaper) ++other;
  }
  EXPECT_EQ(other, 0) << "pixels neither pure black nor pure white";
  // A picture, not a blank page or a black one.
  EXPECT_GT(ink, kSide * kSide / 50);
  EXPECT_LT(ink, kSide * kSide / 3);
}

TEST_P(LinePictures, EveryWhiteRegionIsBigEnoughToTap) {
  const auto regions = WhiteRegions(*line_);
  EXPECT_GE(regions.size(), 6u) << "too few regions to colour";
  for (const Region& r : regions) {
    if (r.size >= kSmallestRegion || IsDetail(GetParam(), r)) continue;
    ADD_FAILURE() << "picture " << GetParam() << ": a white region of " << r.size << " pixels at x " << r.minX
                  << ".." << r.maxX << ", y " << r.minY << ".." << r.maxY << " (from the top-left)";
  }
}

TEST_P(LinePictures, LinesAreThickEverywhere) {
  const auto thin = ThinInk(*line_);
  std::string where;
  for (std::size_t i = 0; i < std::min<std::size_t>(thin.size(), 8); ++i)
    where += " (" + std::to_string(thin[i].first) + "," + std::to_string(thin[i].second) + ")";
  EXPECT_LE(thin.size(), kLoneInkPixels) << thin.size() << " black pixels in lines thinner than " << kLineSquare << " px, at" << where;
}

TEST_P(LinePictures, ModelAndPuzzlePicturesAreInColour) {
  for (const std::string& path :
       {"Resimler/PNG/" + std::to_string(GetParam()), "Resimler/Resim" + std::to_string(GetParam())}) {
    SCOPED_TRACE(path);
    const auto picture = Resources::LoadTexture(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), kSide);
    EXPECT_EQ(picture->height(), kSide);
    int colourful = 0;
    for (const Rgba32 p : picture->GetPixels32()) {
      const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      if (p.a == 255 && hi - lo >= 16) ++colourful;
    }
    EXPECT_GT(colourful, kSide * kSide / 2) << "mostly grey: rendered without its colours?";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LinePictures, ::testing::Range(1, kPictures + 1));

// The fill tool colours whole parts: the part sprites of a picture must lie on the line picture
// exactly, never overlap (or the draw order would hide one behind another), and be fully
// opaque or fully clear so a tint never shows a half-coloured seam. Every line of the picture
// belongs to a part.
TEST(PictureParts, TileTheirLinePicture) {
  int picturesWithParts = 0;
  for (int n = 1; n <= kPictures; ++n) {
    const auto parts = Resources::List("Resimler/Parts/" + std::to_string(n));
    if (parts.empty()) continue;
    SCOPED_TRACE("picture " + std::to_string(n));
    ++picturesWithParts;
    EXPECT_GE(parts.size(), 3u);
    const auto line = Resources::LoadTexture(LinePath(n));
    ASSERT_NE(line, nullptr);
    std::vector<int> owners(line->GetPixels32().size(), 0);
    for (const std::string& path : parts) {
      SCOPED_TRACE(path);
      const auto part = Resources::LoadTexture(path);
      ASSERT_NE(part, nullptr);
      ASSERT_EQ(part->width(), line->width());
      ASSERT_EQ(part->height(), line->height());
      int opaque = 0, halfway = 0, offLine = 0;
      const auto& px = part->GetPixels32();
      for (std::size_t i = 0; i < px.size(); ++i) {
        if (px[i].a == 0) continue;
        if (px[i].a != 255) ++halfway;
        if (px[i] != line->GetPixels32()[i]) ++offLine;
        ++opaque;
        ++owners[i];
      }
      EXPECT_GT(opaque, kSmallestRegion) << "an empty part";
      EXPECT_EQ(halfway, 0);
      EXPECT_EQ(offLine, 0) << "pixels that differ from the line picture";
    }
    EXPECT_EQ(std::count_if(owners.begin(), owners.end(), [](int o) { return o > 1; }), 0) << "overlapping parts";
    // Shown as parts, the picture still has all its lines.
    int lost = 0;
    for (std::size_t i = 0; i < owners.size(); ++i) lost += line->GetPixels32()[i] == kInk && owners[i] == 0;
    EXPECT_EQ(lost, 0) << "black pixels in no part";
  }
  EXPECT_GE(picturesWithParts, 3);
}

}  // namespace
