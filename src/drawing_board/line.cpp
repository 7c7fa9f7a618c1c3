// Strokes: thinning, smoothing and drips.
#include "drawing_board/line.h"

#include <algorithm>

#include "drawing_board/bezier_path.h"
#include "drawing_board/board_names.h"
#include "drawing_board/game_manager.h"
#include "platform/timing.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// Ranges of a drip's random shape; widths are fractions of the stroke's start width.
constexpr float kDropMin = 0.2f, kDropMax = 1.3f;
constexpr float kDripStartMin = 0.2f, kDripStartMax = 0.7f;
constexpr float kDripEndMin = 0.1f, kDripEndMax = 0.4f;
// The speed is a rate per second: Update multiplies it by the frame time to get the share of the
// remaining way covered in that frame.
constexpr float kDripSpeedMin = 0.1f, kDripSpeedMax = 6.0f;

void AnchorAtOrigin(engine::GameObject& object) {
  if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

void Line::Awake() {
  if (!gameManager) gameManager = engine::GameObject::FindObjectOfType<GameManager>();
  // The drip clock starts now, so the first drip comes after a full interval and not with the
  // first point.
  previousTime = engine::Time::time();
  Init();
}

void Line::Init() {
  // A material that is already set is kept; the default one only fills a gap.
  if (!material) material = engine::Material::Create(engine::Material::kDefaultShader);
  points.clear();
  lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
  AnchorAtOrigin(gameObject());
  if (auto* lr = lineRenderer.get()) {
    lr->material = material;
    lr->SetWidth(startWidth, endWidth);
  }
}

void Line::AddPoint(engine::Vec3 point) {
  engine::LineRenderer* lr = lineRenderer.get();
  if (lr == nullptr) return;
  // Depth is set before the distance check, so the spacing is measured against the point as it
  // will be kept.
  point.z = pointZPosition;
  // The first two points always stay, so a tap held for two frames has two.
  if (points.size() >= 2 && engine::Vec3::Distance(points.back(), point) < offsetBetweenPoints) return;
  points.push_back(point);
  // Reached only for points that were kept, so a finger at rest makes no drips however long it
  // stays down.
  if (createPaintLines && engine::Time::time() - previousTime >= kDripInterval) {
    previousTime = engine::Time::time();
    CreatePaintLine(point);
  }
  // The count grows first, so that the last index exists when its position is set.
  lr->SetPositionCount(GetPointsCount());
  lr->SetPosition(GetPointsCount() - 1, point);
  if (useBezier) BezierInterpolate();
}

void Line::SetMaterial(std::shared_ptr<engine::Material> value) {
  // The setters keep the value in the Line as well as in the renderer, because NewDrip copies
  // material, colour and order from these fields. Drips that exist already are not changed.
  material = std::move(value);
  if (auto* lr = lineRenderer.get()) lr->material = material;
}

void Line::SetWidth(float start, float end) {
  startWidth = start;
  endWidth = end;
  if (auto* lr = lineRenderer.get()) lr->SetWidth(start, end);
}

void Line::SetColor(const engine::Gradient& gradient) {
  color = gradient;
  if (auto* lr = lineRenderer.get()) lr->colorGradient = gradient;
}

void Line::SetSortingOrder(int order) {
  sortingOrder = order;
  if (auto* lr = lineRenderer.get()) lr->sortingOrder = order;
}

void Line::BezierInterpolate() {
  BezierPath path;
  // The curve is worked out anew from all raw points and replaces what the renderer shows. points
  // itself stays unsmoothed, so no smoothing is piled on smoothing.
  path.Interpolate(points, kBezierScale);
  bezierDrawingPoints = path.GetDrawingPoints2();
  if (auto* lr = lineRenderer.get()) lr->SetPositions(bezierDrawingPoints);
}

// Shared by live and stored drips: makes the child and gives it the stroke's present look, but no
// shape or movement. It returns null without a prefab or a PaintLine on it, so callers must check.
PaintLine* Line::NewDrip(bool roundCaps) {
  if (!paintLinePrefab) return nullptr;
  auto drip = engine::GameObject::Instantiate(paintLinePrefab, {0.0f, 0.0f, 0.0f}, &gameObject());
  drip->SetName(kDripName);
  AnchorAtOrigin(*drip);
  auto* paintLine = drip->GetComponent<PaintLine>();
  if (paintLine == nullptr) return nullptr;
  if (engine::LineRenderer* lr = paintLine->GetLineRenderer()) {
    lr->material = material;
    lr->colorGradient = color;
    lr->sortingOrder = sortingOrder;
    lr->sortingLayerName = kDrawingLayer;
    if (!roundCaps) lr->numCapVertices = 0;
  }
  return paintLine;
}

void Line::CreatePaintLine(engine::Vec3 position) {
  GameManager* manager = gameManager.get();
  // Without a manager or a current tool the drip keeps its round caps.
  PaintLine* paintLine = NewDrip(manager == nullptr || !manager->currentTool || manager->currentTool->roundedEdges);
  if (paintLine == nullptr) return;
  const float s = startWidth;
  const float drop = engine::Random::Range(kDropMin, kDropMax);
  // Widths scale with the stroke, while the drop does not. At a start width of 0.5 the drip begins
  // 0.1 to 0.35 wide and ends 0.05 to 0.2 wide, so a thin one may also grow wider on its way.
  const float width = engine::Random::Range(kDripStartMin * s, kDripStartMax * s);
  const float target = engine::Random::Range(kDripEndMin * s, kDripEndMax * s);
  const float speed = engine::Random::Range(kDripSpeedMin, kDripSpeedMax);
  paintLine->SetWidthDetails(width, target);
  paintLine->SetPointsDetails(position, {position.x, position.y - drop, position.z});
  // Both speeds are the same, so length and width approach their targets at the same pace.
  paintLine->SetMoveLerpSpeed(speed);
  paintLine->SetWidthLerpSpeed(speed);
  paintLine->Begin();
}

void Line::SetPoints(const std::vector<engine::Vec3>& kept) {
  engine::LineRenderer* lr = lineRenderer.get();
  if (lr == nullptr) return;
  // The raw points are taken over whole, without the spacing check of AddPoint and without new
  // drips; stored drips come through AddDrip.
  points = kept;
  lr->SetPositions(points);
  if (useBezier) BezierInterpolate();
}

void Line::AddDrip(const StoredDrip& stored, bool roundCaps) {
  PaintLine* paintLine = NewDrip(roundCaps);
  if (paintLine == nullptr) return;
  const engine::Vec3 end{stored.x, stored.targetY, pointZPosition};
  paintLine->SetWidthDetails(stored.startWidth, stored.targetWidth);
  // Must follow SetWidthDetails, which sets both ends to the start width; the drip would otherwise
  // come back untapered.
  paintLine->endWidth = stored.targetWidth;
  paintLine->SetPointsDetails({stored.x, stored.y, pointZPosition}, end);
  // Likewise after SetPointsDetails, which puts the second point back on the first, and before
  // Begin, which hands points and widths to the renderer.
  paintLine->secondPoint = end;
  paintLine->Begin();
  // Begin switches the movement on; a stored drip is already at its end, so it is stopped again.
  paintLine->isLerping = false;
}

void PaintLine::Awake() {
  if (!lineRenderer) lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
}

void PaintLine::SetWidthDetails(float start, float target) {
  // A new drip has the same width at both ends and, in SetPointsDetails, no length; Update then
  // draws it out and changes only the lower end.
  startWidth = endWidth = start;
  targetWidth = target;
}

void PaintLine::SetPointsDetails(engine::Vec3 first, engine::Vec3 target) {
  firstPoint = secondPoint = first;
  targetPoint = target;
}

void PaintLine::Begin() {
  if (auto* lr = lineRenderer.get()) {
    lr->SetPositions({firstPoint, secondPoint});
    lr->SetWidth(startWidth, endWidth);
  }
  isLerping = true;
}

void PaintLine::Update() {
  if (!isLerping) return;
  const float dt = engine::Time::smoothDeltaTime();
  // Covers a share of what is left, so the drip slows down as it nears its target. With speed 6
  // and a frame of 0.05 the share is 0.3: a remaining 1.0 becomes 0.7, then 0.49. The clamp keeps
  // a long frame from overshooting.
  const float f = std::clamp(moveLerpSpeed * dt, 0.0f, 1.0f);
  secondPoint.x += (targetPoint.x - secondPoint.x) * f;
  secondPoint.y += (targetPoint.y - secondPoint.y) * f;
  engine::LineRenderer* lr = lineRenderer.get();
  // Point 1 is the moving end; point 0 stays where the drip began.
  if (lr != nullptr) lr->SetPosition(1, secondPoint);
  const float g = std::clamp(widthLerpSpeed * dt, 0.0f, 1.0f);
  endWidth += (targetWidth - endWidth) * g;
  if (lr != nullptr) lr->SetWidth(startWidth, endWidth);
}

}  // namespace Norvale::Tintcraft::Logic
