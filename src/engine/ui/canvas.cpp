// Canvases: each root canvas placed over the reference frame or its camera's view, the layout
// pass that runs every frame, and the UI's place in the frame (its input step, its draw source,
// its fields in the driver's tree dump).
#include <algorithm>

#include "engine/driver/script_driver.h"
#include "engine/input/input_state.h"
#include "engine/input/world_hook.h"
#include "engine/ui/ui_service.h"

namespace engine {
namespace ui {

// From the event system: the pointer step of a frame, and forgetting pointers of an old World.
void ProcessPointers();
void ResetPointers();

namespace {

float SafeDivide(float v, float d) { return d == 0.0f ? v : v / d; }

const Camera* WorldSpaceCamera(const Canvas& root) {
  return root.renderMode == Canvas::RenderMode::WorldSpace ? root.drawingCamera() : nullptr;
}

}  // namespace

// Overlay: centred on the frame at one world unit per reference pixel. Camera-drawn: in front of
// the camera, scaled so that the reference frame spans its view. World-space: where it was put.
void DriveRoot(Canvas& canvas) {
  GameObject& object = canvas.gameObject();
  RectTransform& rect = RectTransform::Require(object);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(Canvas::kReferenceResolution);
  if (canvas.renderMode == Canvas::RenderMode::WorldSpace) return;
  Vec3 position{Canvas::kReferenceResolution.x * 0.5f, Canvas::kReferenceResolution.y * 0.5f, 0.0f};
  Vec3 scale{1.0f, 1.0f, 1.0f};
  if (const Camera* camera = canvas.drawingCamera()) {
    const Vec3 p = camera->transform().position();
    position = {p.x, p.y, p.z + canvas.planeDistance};
    const float height = 2.0f * camera->orthographicSize;
    scale = {height * camera->aspect / Canvas::kReferenceResolution.x, height / Canvas::kReferenceResolution.y, 1.0f};
  }
  Transform& t = object.transform();
  if (const GameObject* parent = object.parent()) {
    const Vec3 s = parent->transform().lossyScale();
    scale = {SafeDivide(scale.x, s.x), SafeDivide(scale.y, s.y), SafeDivide(scale.z, s.z)};
  }
  t.localScale = scale;
  t.localEulerAngles = {};
  if (t.position() != position) t.SetPosition(position);
}

namespace {

void Fit(const ContentSizeFitter& fitter, const GridLayoutGroup& grid, RectTransform& rect) {
  const Vec2 preferred = grid.preferredSize();
  if (fitter.horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  if (fitter.verticalFit == ContentSizeFitter::FitMode::PreferredSize)
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

// Parents before children: a child's place depends on its parent's final size.
void LayoutTree(GameObject& object, bool active) {
  active = active && object.activeSelf();
  if (auto* rect = object.GetComponent<RectTransform>()) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->isRootCanvas()) DriveRoot(*canvas);
    rect->Sync();
    if (active) {
      auto* grid = object.GetComponent<GridLayoutGroup>();
      const bool gridOn = grid != nullptr && grid->enabled();
      if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->enabled() && gridOn)
        Fit(*fitter, *grid, *rect);
      if (gridOn) grid->SetLayout();
      if (auto* bar = object.GetComponent<Scrollbar>(); bar != nullptr && bar->enabled()) bar->UpdateVisuals();
    }
  }
  for (const auto& child : object.children()) LayoutTree(*child, active);
}

void DecorateTreeEntry(const GameObject& object, nlohmann::json& entry) {
  if (auto box = ScreenRectOf(object)) entry["screen_rect"] = {box->x, box->y, box->width, box->height};
  if (const auto* text = object.GetComponent<Text>()) entry["text"] = text->text;
  if (const auto* button = object.GetComponent<Button>()) entry["interactable"] = button->interactable;
}

}  // namespace

void EnsureHooked() {
  static PerWorldHook hook;
  // Input first, so that the pointer step sees this frame's input.
  input::EnsureFrameHook();
  if (hook.Ensure(FramePhase::Input, [] {
        UpdateLayout();
        ProcessPointers();
      }))
    ResetPointers();
  static const bool registered = [] {
    DrawSources::Add(SubmitCanvases);
    ScriptDriver::RegisterTreeDecorator(DecorateTreeEntry);
    return true;
  }();
  (void)registered;
}

void UpdateLayout() {
  if (!World::HasCurrent()) return;
  const auto roots = World::Current().roots();
  for (const auto& root : roots) LayoutTree(*root, true);
}

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

// A world-space canvas is seen through its camera; the others are laid over the screen, so
// their own rect is the screen.
Vec2 CanvasWorldToScreen(const Canvas& root, Vec3 world) {
  if (const Camera* camera = WorldSpaceCamera(root)) return camera->WorldToScreenPoint(world).xy();
  const GameObject& object = root.gameObject();
  const auto* rect = object.GetComponent<RectTransform>();
  const Vec2 min = rect != nullptr ? rect->rect().min() : Vec2{};
  return object.transform().InverseTransformPoint(world).xy() - min;
}

Vec3 CanvasScreenToWorld(const Canvas& root, Vec2 screen) {
  if (const Camera* camera = WorldSpaceCamera(root)) {
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    world.z = root.gameObject().transform().position().z;  // on the canvas's plane
    return world;
  }
  const GameObject& object = root.gameObject();
  const auto* rect = object.GetComponent<RectTransform>();
  const Vec2 local = screen + (rect != nullptr ? rect->rect().min() : Vec2{});
  return object.transform().TransformPoint({local.x, local.y, 0.0f});
}

ScreenMap ScreenMap::Of(const RectTransform& rect) {
  const Transform& t = rect.gameObject().transform();
  const Canvas* root = RootCanvasOf(rect.gameObject());
  auto toScreen = [&](Vec3 world) { return root != nullptr ? CanvasWorldToScreen(*root, world) : world.xy(); };
  const Vec2 origin = toScreen(t.TransformPoint({0, 0, 0}));
  return {origin, toScreen(t.TransformPoint({1, 0, 0})) - origin, toScreen(t.TransformPoint({0, 1, 0})) - origin};
}

std::optional<ClipRect> ScreenRectOf(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  const Canvas* root = RootCanvasOf(object);
  if (rect == nullptr || root == nullptr || !object.activeInHierarchy() || !root->enabled()) return std::nullopt;
  const auto corners = rect->GetScreenCorners();
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return ClipRect{lo.x, Screen::FlipY(hi.y), hi.x - lo.x, hi.y - lo.y};
}

}  // namespace ui

// ---------------------------------------------------------------------------------------------
// Canvas

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o != nullptr; o = o->parent())
    if (o->GetComponent<Canvas>() != nullptr) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const { return ui::RootCanvasOf(gameObject()); }

Camera* Canvas::drawingCamera() const {
  return renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : worldCamera.get();
}

void Canvas::ForceUpdateCanvases() { ui::UpdateLayout(); }

void Canvas::Awake() {
  RectTransform::Require(gameObject());
  ui::EnsureHooked();
  if (isRootCanvas()) ui::DriveRoot(*this);
}

}  // namespace engine
