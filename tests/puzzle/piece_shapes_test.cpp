// The cuttings: pieces that tile the board exactly, a tab or a blank on every inner edge,
// four different cuttings per difficulty, and smooth mask edges.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/piece_shapes.h"
#include "puzzle/piece_templates.h"
#include "engine/world.h"
#include "puzzle/surukle_birak.h"

namespace puzzletest {
namespace {

using engine::Vec2;
using puzzle::BoardGeometry;

bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

TEST(PieceShapesTest, EveryPointOfTheBoardBelongsToExactlyOnePiece) {
  for (int difficulty : {1, 2, 3}) {
    const BoardGeometry g = BoardGeometry::For(difficulty);
    for (int layout = 0; layout < BoardGeometry::kLayouts; ++layout) {
      SCOPED_TRACE(difficulty * 10 + layout);
      const auto outlines = puzzle::CutOutlines(g, layout);
      ASSERT_EQ(static_cast<int>(outlines.size()), g.count());
      int misses = 0;
      // A fine grid of points, set off so that none falls on a straight edge.
      for (float y = 0.37f; y < g.boardSize.y; y += 1.9f)
        for (float x = 0.41f; x < g.boardSize.x; x += 1.9f) {
          int owners = 0;
          for (int n = 1; n <= g.count(); ++n) {
            // Board point in piece n's own rectangle, whose body starts `margin` in from its corner.
            const float left = static_cast<float>(g.Column(n)) * g.cellSize.x - g.margin.x;
            const float bottom = g.boardSize.y - static_cast<float>(g.Row(n) + 1) * g.cellSize.y - g.margin.y;
            owners += Inside(outlines[static_cast<std::size_t>(n - 1)], {x - left, y - bottom}) ? 1 : 0;
          }
          misses += owners == 1 ? 0 : 1;
        }
      EXPECT_EQ(misses, 0);
    }
  }
}

TEST(PieceShapesTest, InnerEdgesHaveTabsOrBlanksAndTheFourCuttingsDiffer) {
  const BoardGeometry g = BoardGeometry::For(2);
  std::vector<std::vector<std::vector<Vec2>>> cuttings;
  for (int layout = 0; layout < BoardGeometry::kLayouts; ++layout) cuttings.push_back(puzzle::CutOutlines(g, layout));
  EXPECT_EQ(puzzle::CutOutlines(g, 1), cuttings[1]);  // the same seed, the same pieces
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(cuttings[a], cuttings[b]);
  // A middle piece reaches out of its body, or into it, in the middle of each of its sides.
  const int n = g.columns + 3;
  const auto& outline = cuttings[0][static_cast<std::size_t>(n - 1)];
  const Vec2 m = g.margin;
  const float shorter = std::min(g.cellSize.x, g.cellSize.y);
  struct Side {
    Vec2 start, along, outward;
    float length, room;
  };
  const Side sides[] = {{{m.x, m.y}, {1, 0}, {0, -1}, g.cellSize.x, m.y},
                        {{m.x + g.cellSize.x, m.y}, {0, 1}, {1, 0}, g.cellSize.y, m.x},
                        {{m.x, m.y + g.cellSize.y}, {1, 0}, {0, 1}, g.cellSize.x, m.y},
                        {{m.x, m.y}, {0, 1}, {-1, 0}, g.cellSize.y, m.x}};
  for (const Side& side : sides) {
    float reach = 0;
    for (const Vec2 p : outline) {
      const Vec2 d = p - side.start;
      const float t = d.x * side.along.x + d.y * side.along.y;
      const float out = d.x * side.outward.x + d.y * side.outward.y;
      if (t > side.length * 0.25f && t < side.length * 0.75f && std::abs(out) < shorter * 0.45f)
        reach = std::max(reach, std::abs(out));
    }
    EXPECT_GT(reach, shorter * 0.15f);
    EXPECT_LT(reach, side.room);  // the tabs stay inside the room kept for them
  }
  // Border pieces keep a straight outer edge: the top-left piece never leaves its body upwards or
  // to the left.
  for (const Vec2 p : cuttings[0][0]) {
    EXPECT_GE(p.x, m.x - 0.01f);
    EXPECT_LE(p.y, m.y + g.cellSize.y + 0.01f);
  }
}

TEST(PieceShapesTest, TheMaskEdgeIsSmooth) {
  // A square from 1.5 to 4.5 pixels: whole pixels inside, half-covered ones on its edge.
  const std::vector<Vec2> square{{1.5f, 1.5f}, {4.5f, 1.5f}, {4.5f, 4.5f}, {1.5f, 4.5f}};
  const auto texture = puzzle::RasterizeShape(square, 1.0f, 6, 6);
  EXPECT_EQ(texture->GetPixel(3, 3).a, 255);
  EXPECT_EQ(texture->GetPixel(0, 0).a, 0);
  EXPECT_NEAR(texture->GetPixel(1, 3).a, 128, 2);
  EXPECT_NEAR(texture->GetPixel(3, 1).a, 128, 26);  // scanlines split a pixel's height in five
  EXPECT_NEAR(texture->GetPixel(1, 1).a, 64, 14);
  EXPECT_EQ(texture->GetPixel(3, 3), (engine::Rgba32{255, 255, 255, 255}));
}

TEST(PieceShapesTest, TemplatesAreFoundByTheirPathsAndBuiltOnce) {
  engine::World world;
  auto first = puzzle::LoadPieceTemplate("1/Pefab/Orta/MapC/24");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "Piece 24");
  EXPECT_EQ(first->GetComponent<SurukleBirak>()->SiraNo, 24);
  EXPECT_EQ(puzzle::LoadPieceTemplate("1/Pefab/Orta/MapC/24"), first);
  EXPECT_TRUE(puzzle::LoadPieceTemplate("1/Pefab/Orta/MapC/1"));
  for (const char* wrong : {"1/Pefab/Orta/MapC/25", "1/Pefab/Orta/MapC/0", "1/Pefab/Orta/MapE/3", "1/Pefab/Kolay/MapA/",
                            "1/Pefab/Zor/MapB/x", "1/Pefab/Kolay/MapA/07", "Resimler/Resim3"})
    EXPECT_FALSE(puzzle::LoadPieceTemplate(wrong)) << wrong;
  // Four other cuttings played since: the first one's templates are gone, and come back anew.
  for (const char* layout : {"MapA/", "MapB/", "MapC/", "MapD/"}) puzzle::LoadPieceTemplate(std::string("1/Pefab/Kolay/") + layout + "1");
  EXPECT_FALSE(first);
  EXPECT_TRUE(puzzle::LoadPieceTemplate("1/Pefab/Orta/MapC/24"));
}

}  // namespace
}  // namespace puzzletest
