// Control points and adaptive subdivision of the stroke curves.
#include "drawing_board/bezier_path.h"

#include <cmath>

namespace Norvale::Tintcraft::Logic {
namespace {

using engine::Vec3;

// Below this length a direction is taken as none, so repeated points give no tangent.
constexpr float kShortestDirection = 1e-5f;

// Returns the zero vector for a length too short to divide by, so callers get no direction instead
// of huge or undefined values.
Vec3 Normalised(Vec3 v) {
  const float length = v.Length();
  return length > kShortestDirection ? v / length : Vec3{};
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Stays squared to spare the root; the limit it is compared with, 0.01, therefore means a distance
// of 0.1.
float SquaredDistance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return Dot(d, d);
}

}  // namespace

// Lays out n points as 3n - 2 control points, each kept point sitting at index 3i with its handles
// beside it. Four points give 10 control points and 3 curves.
void BezierPath::Interpolate(const std::vector<Vec3>& segmentPoints, float scale) {
  controlPoints.clear();
  const std::size_t n = segmentPoints.size();
  if (n < 2) return;
  controlPoints.reserve(3 * n - 2);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 p = segmentPoints[i];
    if (i == 0) {
      controlPoints.push_back(p);
      // An end point has one neighbour only, so its single handle lies on the straight line
      // towards it.
      controlPoints.push_back(p + scale * (segmentPoints[1] - p));
    } else if (i == n - 1) {
      controlPoints.push_back(p - scale * (p - segmentPoints[i - 1]));
      controlPoints.push_back(p);
    } else {
      const Vec3 previous = segmentPoints[i - 1];
      const Vec3 next = segmentPoints[i + 1];
      // The tangent runs parallel to the line between both neighbours, which makes the two curves
      // meet without a corner. Each handle scales with the distance on its own side: for x
      // positions 0, 4, 12 and scale 0.25, the handles of the middle point land at 3 and 6. If
      // both neighbours coincide, the handles collapse onto the point.
      const Vec3 tangent = Normalised(next - previous);
      controlPoints.push_back(p - tangent * (scale * (p - previous).Length()));
      controlPoints.push_back(p);
      controlPoints.push_back(p + tangent * (scale * (next - p).Length()));
    }
  }
  curveCount = static_cast<int>((controlPoints.size() - 1) / 3);
}

std::vector<Vec3> BezierPath::GetDrawingPoints2() const {
  std::vector<Vec3> drawingPoints;
  for (int c = 0; c < curveCount; ++c) {
    const auto curve = FindDrawingPoints(c);
    drawingPoints.insert(drawingPoints.end(), curve.begin() + (c > 0 ? 1 : 0), curve.end());
  }
  return drawingPoints;
}

std::vector<Vec3> BezierPath::FindDrawingPoints(int curveIndex) const {
  // Both ends are in the list before the recursion starts, so index 1 puts everything it finds
  // between them.
  std::vector<Vec3> pointList{CalculateBezierPoint(curveIndex, 0.0f), CalculateBezierPoint(curveIndex, 1.0f)};
  FindDrawingPoints(curveIndex, 0.0f, 1.0f, pointList, 1);
  return pointList;
}

int BezierPath::FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<Vec3>& pointList,
                                  int insertionIndex) const {
  const Vec3 left = CalculateBezierPoint(curveIndex, t0);
  const Vec3 right = CalculateBezierPoint(curveIndex, t1);
  // Ends the recursion on short pieces, however sharply they bend.
  if (SquaredDistance(left, right) < MINIMUM_SQR_DISTANCE) return 0;
  const float tMid = (t0 + t1) / 2.0f;
  const Vec3 mid = CalculateBezierPoint(curveIndex, tMid);
  // Cosine of the angle at the midpoint: -1 when the piece is straight, rising as it bends. Above
  // -0.99, an angle below about 172 degrees, the piece is split.
  const float bend = Dot(Normalised(left - mid), Normalised(right - mid));
  // The first split of every curve always happens, so an S-shaped curve whose midpoint lies on
  // the chord is still followed.
  if (!(bend > DIVISION_THRESHOLD || std::abs(tMid - 0.5f) < 0.0001f)) return 0;
  const int before = FindDrawingPoints(curveIndex, t0, tMid, pointList, insertionIndex);
  // The left half has already shifted the list, so its count moves the insertion place. With
  // insertionIndex 1 and 2 points from the left, mid goes to 3 and the right half starts at 4.
  pointList.insert(pointList.begin() + insertionIndex + before, mid);
  const int after = FindDrawingPoints(curveIndex, tMid, t1, pointList, insertionIndex + before + 1);
  return before + after + 1;
}

Vec3 BezierPath::CalculateBezierPoint(int curveIndex, float t) const {
  // Curves overlap by one control point: curve 0 uses 0 to 3, curve 1 uses 3 to 6.
  const auto k = static_cast<std::size_t>(3 * curveIndex);
  return CalculateBezierPoint(t, controlPoints[k], controlPoints[k + 1], controlPoints[k + 2], controlPoints[k + 3]);
}

// The weights sum to 1; t = 0 gives p0 and t = 1 gives p3, so neighbouring curves meet exactly. At
// t = 0.5 they are 1/8, 3/8, 3/8, 1/8.
Vec3 BezierPath::CalculateBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
  const float u = 1.0f - t;
  const float uu = u * u;
  const float tt = t * t;
  return uu * u * p0 + 3.0f * uu * t * p1 + 3.0f * u * tt * p2 + tt * t * p3;
}

}  // namespace Norvale::Tintcraft::Logic
