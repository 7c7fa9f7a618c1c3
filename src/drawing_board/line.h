// A pen stroke while it is drawn: it keeps the points fed to it (thinned to a minimum spacing),
// smooths them into curves after every point, and lets paint drip from dripping tools.
#pragma once

#include <memory>
#include <vector>

#include "colouring/stored_marks.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class GameManager;
class PaintLine;

class Line : public engine::ComponentOf<Line> {
 public:
  static constexpr const char* kDripName = "PaintLine";
  // A new drip at most this often while the pen moves.
  static constexpr float kDripInterval = 0.15f;
  static constexpr float kBezierScale = 0.3f;

  std::shared_ptr<engine::Material> material;
  engine::Gradient color;
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::GameObject> paintLinePrefab;
  float startWidth = 0.2f;
  float endWidth = 0.2f;
  float offsetBetweenPoints = 0.05f;
  float pointZPosition = 0.0f;
  int sortingOrder = 0;
  bool useBezier = true;
  bool createPaintLines = false;
  std::vector<engine::Vec3> points;
  float previousTime = 0.0f;

  // The board's controller, for the current tool's end caps; found again after a scene change.
  static inline engine::Ref<GameManager> gameManager;
  // The latest smoothed positions.
  static inline std::vector<engine::Vec3> bezierDrawingPoints;
  static inline const bool kClassWide = engine::TrackClassWide(gameManager, bezierDrawingPoints);

  void Awake() override;
  void Init();
  void AddPoint(engine::Vec3 point);
  void SetMaterial(std::shared_ptr<engine::Material> value);
  void SetWidth(float start, float end);
  void SetColor(const engine::Gradient& gradient);
  void SetSortingOrder(int order);
  int GetPointsCount() const { return static_cast<int>(points.size()); }
  void BezierInterpolate();
  void CreatePaintLine(engine::Vec3 position);
  // A stroke drawn again from the store: all its points at once, smoothed as AddPoint would
  // leave them, and each drip as it ends.
  void SetPoints(const std::vector<engine::Vec3>& kept);
  void AddDrip(const StoredDrip& drip, bool roundCaps);
  void RunMaterialAnimation() {}

 private:
  PaintLine* NewDrip(bool roundCaps);
};

// A drip: a short two-point line that runs down from a stroke point and narrows as it goes.
class PaintLine : public engine::ComponentOf<PaintLine> {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  bool isLerping = false;
  float startWidth = 0.0f;
  float endWidth = 0.0f;
  float targetWidth = 0.0f;
  float widthLerpSpeed = 0.0f;
  float moveLerpSpeed = 0.0f;
  engine::Vec3 firstPoint{};
  engine::Vec3 secondPoint{};
  engine::Vec3 targetPoint{};

  void Awake() override;
  void Update() override;
  void SetWidthDetails(float start, float target);
  void SetPointsDetails(engine::Vec3 first, engine::Vec3 target);
  void SetMoveLerpSpeed(float v) { moveLerpSpeed = v; }
  void SetWidthLerpSpeed(float v) { widthLerpSpeed = v; }
  engine::LineRenderer* GetLineRenderer() const { return lineRenderer.get(); }
  void Begin();
};

}  // namespace Norvale::Tintcraft::Logic
