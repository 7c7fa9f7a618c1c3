// The curve builder behind pen strokes: a chain of cubic Bézier curves through the kept points,
// sampled adaptively so that straight stretches get few positions and bends get more.
#pragma once

#include <vector>

#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {

class BezierPath {
 public:
  static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
  static constexpr float DIVISION_THRESHOLD = -0.99f;
  static constexpr int SEGMENTS_PER_CURVE = 10;

  // Four control points per curve, neighbouring curves sharing their end point.
  std::vector<engine::Vec3> controlPoints;
  int curveCount = 0;

  // Control points through segmentPoints, tangents `scale` of the neighbouring distances long.
  // Fewer than two points leave no control points (and curveCount as it was).
  void Interpolate(const std::vector<engine::Vec3>& segmentPoints, float scale);
  // Every curve's points in order, the point two curves share given once.
  std::vector<engine::Vec3> GetDrawingPoints2() const;
  std::vector<engine::Vec3> FindDrawingPoints(int curveIndex) const;
  // Inserts into pointList, from insertionIndex on, the points between t0 and t1 that the bend
  // needs; returns how many it inserted.
  int FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<engine::Vec3>& pointList,
                        int insertionIndex) const;
  engine::Vec3 CalculateBezierPoint(int curveIndex, float t) const;
  static engine::Vec3 CalculateBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3);
};

}  // namespace Norvale::Tintcraft::Logic
