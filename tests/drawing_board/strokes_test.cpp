// Strokes: the curve builder's counts, the minimum spacing of kept points, the re-smoothing
// after every point, and the drips of dripping tools (how often, how far, how wide).
#include <gtest/gtest.h>

#include "drawing_board/bezier_path.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/line.h"
#include "engine/world.h"
#include "platform/rendering.h"
#include "platform/timing.h"

namespace {

using namespace Norvale::Tintcraft::Logic;
using engine::GameObject;
using engine::Vec3;

TEST(BezierPathTest, ControlPointsAndDrawnPositionsFollowTheSpacing) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    // Each curve has four control points and shares its end with the next one, so n curves need 3n
    // + 1: 4 for one curve, 7 for two. A drawn value of 0 means that the number of positions is
    // not compared.
    int controlPoints, curves, drawn;
  };
  const Case cases[] = {
      {"two points 1 apart: ends and midpoint", {{0, 0}, {1, 0}}, 4, 1, 3},
      {"two points closer than 0.1: just those", {{0, 0}, {0.09f, 0}}, 4, 1, 2},
      {"three points", {{0, 0}, {1, 0}, {2, 1}}, 7, 2, 0},
      {"a single point draws nothing", {{0, 0}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BezierPath path;
    path.Interpolate(c.points, 0.3f);
    EXPECT_EQ(static_cast<int>(path.controlPoints.size()), c.controlPoints);
    EXPECT_EQ(path.curveCount, c.curves);
    const auto drawn = path.GetDrawingPoints2();
    if (c.drawn > 0) {
      EXPECT_EQ(static_cast<int>(drawn.size()), c.drawn);
    }
    // However many positions are put in between, the drawn curve has to start and end exactly on
    // the given points.
    if (c.points.size() >= 2) {
      EXPECT_EQ(drawn.front(), c.points.front());
      EXPECT_EQ(drawn.back(), c.points.back());
    }
  }
}

TEST(BezierPathTest, TangentsAndSharedEndsOfACurveChain) {
  BezierPath path;
  path.Interpolate({{0, 0}, {1, 0}, {2, 1}}, 0.3f);
  const auto& cp = path.controlPoints;
  // At an open end the handle lies on the line to the neighbour, at 0.3 of the distance: from (0,
  // 0) towards (1, 0) that is (0.3, 0).
  EXPECT_EQ(cp[1], Vec3(0.3f, 0, 0));
  // The middle point's tangent runs from the previous to the next point.
  const float k = 0.3f / std::sqrt(5.0f);
  EXPECT_NEAR(cp[2].x, 1.0f - 2.0f * k, 1e-6f);
  EXPECT_NEAR(cp[2].y, -k, 1e-6f);
  EXPECT_EQ(cp[3], Vec3(1, 0, 0));
  // The last handle points back from (2, 1) towards (1, 0) by 0.3 of that step, giving (1.7, 0.7).
  EXPECT_NEAR(cp[5].x, 2.0f - 0.3f, 1e-6f);
  EXPECT_NEAR(cp[5].y, 1.0f - 0.3f, 1e-6f);
  const auto drawn = path.GetDrawingPoints2();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), Vec3(1, 0, 0)), 1) << "the shared end is given once";
  // Curve 1 at t = 0 is control point 3, the end it shares with curve 0.
  EXPECT_EQ(path.CalculateBezierPoint(1, 0.0f), Vec3(1, 0, 0));
  // A bend gets more positions than the straight stretch of the same length.
  BezierPath straight;
  straight.Interpolate({{0, 0}, {1, 0}, {2, 0}}, 0.3f);
  EXPECT_GT(drawn.size(), straight.GetDrawingPoints2().size());
}

class LineTest : public ::testing::Test {
 protected:
  // The controller pointer is static, so it is cleared to make the line run without one. The fixed
  // seed makes the random drips the same on each run.
  void SetUp() override {
    Line::gameManager = nullptr;
    engine::Random::Seed(7);
    stroke = GameObject::Create("Line");
    drawing = stroke->AddComponent<engine::LineRenderer>();
    line = stroke->AddComponent<Line>();
  }
  // Declared before the Ref, so the world exists before SetUp creates objects in it and is
  // destroyed after the Ref is gone.
  engine::World world;
  engine::Ref<GameObject> stroke;
  engine::LineRenderer* drawing = nullptr;
  Line* line = nullptr;
};

TEST_F(LineTest, TheFirstTwoPointsStayAndCloserPointsAfterThemAreDropped) {
  // The line puts its own z on the points it is given: {1, 1, 9} is kept as {1, 1, 2}.
  line->pointZPosition = 2.0f;
  line->AddPoint({1, 1, 9});
  EXPECT_EQ(drawing->positionCount(), 0) << "one point draws nothing yet";
  line->AddPoint({1, 1, 0});
  // The second point was kept although it equals the first. From the third on, distance to the
  // last kept point counts: 0.04 is dropped here, while the 0.06 step below is kept.
  line->AddPoint({1.04f, 1, 0});
  EXPECT_EQ(line->points, (std::vector<Vec3>{{1, 1, 2}, {1, 1, 2}}));
  line->AddPoint({1.06f, 1, 0});
  EXPECT_EQ(line->GetPointsCount(), 3);
  // The smoothed positions sit in a static buffer shared by the lines, so it matches this renderer
  // only because this line was the last to smooth.
  EXPECT_EQ(drawing->GetPositions(), Line::bezierDrawingPoints);

  line->useBezier = false;
  line->AddPoint({2, 1, 0});
  EXPECT_EQ(drawing->positionCount(), 4) << "one position per kept point";
  EXPECT_EQ(drawing->GetPosition(3), Vec3(2, 1, 2));
}

TEST_F(LineTest, DripsComeAtMostEveryFifteenHundredthsAndHangBelowTheirPoint) {
  line->createPaintLines = true;
  line->SetWidth(0.4f, 0.4f);
  // The template needs both a renderer and a PaintLine, since the checks below read both from each
  // copy.
  auto drip = GameObject::CreateTemplate("PaintLine");
  drip->AddComponent<engine::LineRenderer>()->numCapVertices = 5;
  drip->AddComponent<PaintLine>();
  line->paintLinePrefab = drip;
  // One point a frame for a second, 0.1 apart: at 60 frames a second that is a drip every
  // ninth frame at most.
  for (int i = 0; i < 60; ++i) {
    // A drip in the first frame and then one every ninth gives frames 1, 10, 19 and so on up to
    // 55, which is 7 in 60 frames. The lower bound of 5 leaves room for a timer that fires a frame
    // late.
    line->AddPoint({0.1f * static_cast<float>(i), 0, 0});
    world.Frame();
  }
  std::vector<PaintLine*> drips;
  for (const auto& child : stroke->children()) drips.push_back(child->GetComponent<PaintLine>());
  ASSERT_GE(drips.size(), 5u);
  ASSERT_LE(drips.size(), 7u);
  for (const PaintLine* d : drips) {
    // Length and widths are random, so only their ranges can be checked. The widths scale with the
    // line: at 0.4 a drip starts 0.08 to 0.28 wide and aims for 0.04 to 0.16.
    const float drop = d->firstPoint.y - d->targetPoint.y;
    EXPECT_GE(drop, 0.2f);
    EXPECT_LE(drop, 1.3f);
    EXPECT_EQ(d->targetPoint.x, d->firstPoint.x);
    EXPECT_GE(d->startWidth, 0.2f * 0.4f);
    EXPECT_LE(d->startWidth, 0.7f * 0.4f);
    EXPECT_GE(d->targetWidth, 0.1f * 0.4f);
    EXPECT_LE(d->targetWidth, 0.4f * 0.4f);
    // Sharing one speed makes the drip reach its final width as it reaches its final length.
    EXPECT_EQ(d->moveLerpSpeed, d->widthLerpSpeed);
    EXPECT_TRUE(d->isLerping);
    EXPECT_EQ(d->GetLineRenderer()->positionCount(), 2);
    EXPECT_EQ(d->GetLineRenderer()->sortingLayerName, "Background");
    EXPECT_EQ(d->GetLineRenderer()->numCapVertices, 5) << "no controller: the template's caps stay";
  }
  // A drip eases towards its end: after a while its lower end has nearly arrived.
  const PaintLine& first = *drips.front();
  // Easing covers a share of what is left and so only comes close to the target. That is why there
  // is a long run and a tolerance of 0.01.
  world.RunSeconds(10.0);
  EXPECT_NEAR(first.GetLineRenderer()->GetPosition(1).y, first.targetPoint.y, 0.01f);
  EXPECT_NEAR(first.endWidth, first.targetWidth, 0.01f);
}

}  // namespace
