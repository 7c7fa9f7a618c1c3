// The drag steps and the limits. The easing runs every frame, finger or not, so zooming out
// pulls the camera back inside the shrinking limits.
#include "colouring/camera_drag.h"

#include <algorithm>
#include <cmath>

#include "colouring/camera_zoom.h"
#include "drawing_board/game_manager.h"
#include "platform/app_services.h"
#include "platform/timing.h"

namespace Norvale::Tintcraft::Logic {
namespace {
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
}  // namespace

void CameraDrag::Start() {
  isRunning = false;
  touchBegan = false;
  rightClickBegan = false;
  if (!targetCamera) targetCamera = gameObject().GetComponent<engine::Camera>();
  maxSpeed = speed;
  isCameraDraging = false;
  if (const engine::Camera* camera = targetCamera.get()) initialOrthographicSize = camera->orthographicSize;
}

bool CameraDrag::HandSelected() const {
  const GameManager* manager = gameManager.get();
  return manager != nullptr && manager->currentTool && manager->currentTool->feature == ToolFeature::Hand;
}

void CameraDrag::Update() {
  if (!targetCamera) return;
  if (!GameManager::pointerInDrawArea) {
    // A drag ends where its press ends: a lifted finger has left the picture before this step,
    // and a button may come up off it. Otherwise the view would follow the hovering mouse.
    if (engine::Input::GetMouseButtonUp(kLeftButton) || engine::Input::GetMouseButtonUp(kRightButton))
      EndDrag(FingersLead());
    return;
  }
  const bool mobile = FingersLead();
  const engine::Vec3 mouse = engine::Input::mousePosition();
  // A right-button drag pans with any tool.
  if (!mobile && engine::Input::GetMouseButtonDown(kRightButton)) {
    isRunning = true;
    rightClickBegan = true;
    TouchBegan(mouse);
  }
  if (!isRunning) return;
  if (mobile) {
    OnSceeenTouch();
    return;
  }
  if (engine::Input::GetMouseButtonDown(kLeftButton)) {
    TouchBegan(mouse);
  } else if (engine::Input::GetMouseButtonUp(kLeftButton) || engine::Input::GetMouseButtonUp(kRightButton)) {
    EndDrag(false);
  }
  if (touchBegan || rightClickBegan) TouchMoved(mouse);
}

// Fingers lead on a touch screen while one is down; a mouse beside it works between touches.
bool CameraDrag::FingersLead() { return engine::App::IsMobile() && engine::Input::touchCount() > 0; }

void CameraDrag::EndDrag(bool finger) {
  if (rightClickBegan) {
    TouchRelease();
    if (!HandSelected()) isRunning = false;
  } else if (touchBegan && !(finger && CameraZoom::zoomStartedBefore)) {
    // A finger lifted right after a pinch does not fling.
    TouchRelease();
  }
}

void CameraDrag::OnSceeenTouch() {
  if (engine::Input::touchCount() != 1 || CameraZoom::isCameraZooming) return;
  touch = engine::Input::GetTouch(0);
  const engine::Vec3 at(touch.position);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      TouchBegan(at);
      break;
    case engine::TouchPhase::Moved:
      // The drag starts over from where the finger is after a pinch.
      if (CameraZoom::zoomStartedBefore) {
        CameraZoom::zoomStartedBefore = false;
        TouchBegan(at);
      } else {
        TouchMoved(at);
      }
      break;
    case engine::TouchPhase::Ended:
      if (!CameraZoom::zoomStartedBefore && touchBegan) TouchRelease();
      break;
    default:
      break;
  }
}

engine::Vec3 CameraDrag::DragPoint(engine::Vec3 screen) const {
  const engine::Camera* main = engine::Camera::main();
  const engine::Camera* camera = targetCamera.get();
  if (main == nullptr || camera == nullptr || main->orthographicSize == 0.0f) return {};
  return main->ScreenToWorldPoint(screen) * (camera->orthographicSize / main->orthographicSize);
}

void CameraDrag::TouchBegan(engine::Vec3 screen) {
  touchBegan = true;
  speed = maxSpeed;
  targetCameraPosition = targetCamera ? targetCamera->transform().position() : engine::Vec3{};
  const engine::Vec3 p = DragPoint(screen);
  currentTouchPosition = previousTouchPosition = firstTouchPosition = p;
  offset = p - targetCameraPosition;
}

void CameraDrag::TouchMoved(engine::Vec3 screen) {
  isCameraDraging = true;
  previousTouchPosition = currentTouchPosition;
  currentTouchPosition = DragPoint(screen);
}

void CameraDrag::TouchRelease() {
  speed = maxSpeed * kFlingSpeedShare;
  currentTouchPosition.x += (currentTouchPosition.x - previousTouchPosition.x) * releaseFactor;
  currentTouchPosition.y += (currentTouchPosition.y - previousTouchPosition.y) * releaseFactor;
  isCameraDraging = false;
  touchBegan = false;
  rightClickBegan = false;
}

void CameraDrag::LateUpdate() {
  const engine::Camera* camera = targetCamera.get();
  if (camera == nullptr) return;
  // Zoomed in by d, the view may move d up or down and d x aspect sideways: it stays inside
  // what the camera shows unzoomed.
  difference = initialOrthographicSize - CameraZoom::currentOrthographicSize;
  const float reach = std::abs(difference);
  xClamp = {-reach * camera->aspect, reach * camera->aspect};
  yClamp = {-reach, reach};
  LerpToTouchPosition();
}

void CameraDrag::LerpToTouchPosition() {
  engine::Transform& cameraTransform = targetCamera->transform();
  targetCameraPosition = cameraTransform.position();
  xDistance = currentTouchPosition.x - firstTouchPosition.x;
  yDistance = currentTouchPosition.y - firstTouchPosition.y;
  // The camera moves against the finger, so the picture follows it.
  xMirrorPosition = firstTouchPosition.x - xDistance - offset.x;
  yMirrorPosition = firstTouchPosition.y - yDistance - offset.y;
  const float t = std::clamp(speed * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
  float x = targetCameraPosition.x + (xMirrorPosition - targetCameraPosition.x) * t;
  float y = targetCameraPosition.y + (yMirrorPosition - targetCameraPosition.y) * t;
  x = std::clamp(x, xClamp.x, xClamp.y);
  y = std::clamp(y, yClamp.x, yClamp.y);
  // Held at a limit, the drag re-anchors there, so moving back moves the camera at once.
  if (x == xClamp.x || x == xClamp.y) {
    firstTouchPosition.x = currentTouchPosition.x;
    offset.x = currentTouchPosition.x - x;
  }
  if (y == yClamp.x || y == yClamp.y) {
    firstTouchPosition.y = currentTouchPosition.y;
    offset.y = currentTouchPosition.y - y;
  }
  cameraTransform.SetPosition({x, y, targetCameraPosition.z});
}

}  // namespace Norvale::Tintcraft::Logic
