// Pinch and wheel are read only while the pointer is over the drawing area; the easing, the
// limits and the held buttons work every frame.
#include "colouring/camera_zoom.h"

#include <algorithm>

#include "colouring/camera_drag.h"
#include "drawing_board/game_manager.h"
#include "platform/input.h"
#include "platform/timing.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

CameraZoom::CameraZoom() {
  // Operations are registered by name with a pointer to a member function. ResetZoomMessage is
  // there because ResetZoom is static and has no such pointer.
  RegisterOperation(kResetZoomOperation, &CameraZoom::ResetZoomMessage);
  RegisterOperation("OnZoomInPress", &CameraZoom::OnZoomInPress);
  RegisterOperation("OnZoomInPressRelease", &CameraZoom::OnZoomInPressRelease);
  RegisterOperation("OnZoomOutPress", &CameraZoom::OnZoomOutPress);
  RegisterOperation("OnZoomOutPressRelease", &CameraZoom::OnZoomOutPressRelease);
}

void CameraZoom::Start() {
  isRunning = true;
  if (!targetCamera) targetCamera = gameObject().GetComponent<engine::Camera>();
  // These flags belong to the class, not the object, so values from an earlier board would carry
  // over without this reset.
  zoomOutPress = zoomInPress = zoomStartedBefore = isCameraZooming = false;
  if (const engine::Camera* camera = targetCamera.get())
    currentOrthographicSize = initialOrthographicSize = camera->orthographicSize;
}

void CameraZoom::Update() {
  if (!isRunning) return;
  if (!GameManager::pointerInDrawArea) {
    // Fingers lifted off the picture still end the pinch, so the next one starts afresh.
    if (engine::Input::touchCount() < 2) twoTouchesOrMoreDetected = isCameraZooming = false;
    return;
  }
  Pinch();
  if (!enableWheelZoom) return;
  // Only the sign of the wheel counts. ZoomIn multiplies by the frame time, so a turn changes the
  // target by 0.01 * 1200 = 12 units per second, or 0.2 in a frame of 1/60 s.
  const float wheel = engine::Input::GetAxis(kWheelAxis);
  if (wheel > 0.0f) {
    ZoomIn(kWheelZoomSpeed);
  } else if (wheel < 0.0f) {
    ZoomOut(kWheelZoomSpeed);
  }
}

void CameraZoom::Pinch() {
  if (engine::Input::touchCount() < 2) {
    twoTouchesOrMoreDetected = false;
    isCameraZooming = false;
    return;
  }
  // A finger resting on a button beside the picture is a tap there, not half of a pinch.
  if (!twoTouchesOrMoreDetected &&
      (!OnThePicture(engine::Input::GetTouch(0).position) || !OnThePicture(engine::Input::GetTouch(1).position)))
    return;
  // This stays set after the fingers lift. CameraDrag clears it on the next one-finger move, where
  // it restarts its drag instead of jumping.
  zoomStartedBefore = true;
  isCameraZooming = true;
  firstTouchPosition = engine::Input::GetTouch(0).position;
  secondTouchPosition = engine::Input::GetTouch(1).position;
  currentDistance = engine::Vec2::Distance(firstTouchPosition, secondTouchPosition);
  // The first frame of a pinch only records the distance, so the offset below is 0 and the view
  // does not jump.
  if (!twoTouchesOrMoreDetected) {
    initialDistance = currentDistance;
    twoTouchesOrMoreDetected = true;
  }
  // Fingers spreading apart make the view smaller: 100 pixels take 1.0 off the size.
  offset = initialDistance - currentDistance;
  if (offset != 0.0f) {
    // The distance is taken anew after each change, so only the movement since the last frame
    // counts: from 300 to 350 pixels the offset is -50 and the target shrinks by 0.5.
    currentOrthographicSize += offset * factor;
    initialDistance = currentDistance;
  }
}

// Only the front hit matters. Walking up its parents lets a part of the picture count as the
// picture, while a panel drawn over it does not.
bool CameraZoom::OnThePicture(engine::Vec2 screenPoint) {
  const engine::GameObject* picture = GameManager::CurrentPicture();
  const auto hits = engine::EventSystem::RaycastAll(screenPoint);
  if (picture == nullptr || hits.empty()) return false;
  for (const engine::GameObject* o = hits.front().gameObject.get(); o != nullptr; o = o->parent())
    if (o == picture) return true;
  return false;
}

void CameraZoom::LateUpdate() {
  currentOrthographicSize = std::clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  if (engine::Camera* camera = targetCamera.get()) {
    // The share is capped at 1 so that a long frame lands on the target instead of overshooting
    // it. At speed 5 a frame of 0.02 s covers a tenth of the gap.
    const float t = std::clamp(speed * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
    camera->orthographicSize += (currentOrthographicSize - camera->orthographicSize) * t;
  }
  // A held button moves the target after this frame's clamp, so a step past the scope is pulled
  // back at the next LateUpdate, before the camera eases. With both buttons held, zooming in wins.
  if (zoomInPress) {
    ZoomIn(kButtonZoomSpeed);
  } else if (zoomOutPress) {
    ZoomOut(kButtonZoomSpeed);
  }
}

// Only the target changes here; LateUpdate eases the camera to it.
void CameraZoom::ResetZoom() { currentOrthographicSize = initialOrthographicSize; }
void CameraZoom::ZoomIn(float value) { currentOrthographicSize -= factor * value * engine::Time::deltaTime(); }
void CameraZoom::ZoomOut(float value) { currentOrthographicSize += factor * value * engine::Time::deltaTime(); }

bool CameraZoom::HandSelected() const {
  const GameManager* manager = gameManager.get();
  return manager != nullptr && manager->currentTool && manager->currentTool->feature == ToolFeature::Hand;
}

void CameraZoom::OnZoomInPress() {
  zoomInPress = true;
  if (HandSelected()) CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomOutPress() {
  zoomOutPress = true;
  CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
  zoomInPress = false;
  // Panning comes back only for the hand tool, because the other tools keep it off.
  if (HandSelected()) CameraDrag::isRunning = true;
}

void CameraZoom::OnZoomOutPressRelease() {
  zoomOutPress = false;
  if (HandSelected()) CameraDrag::isRunning = true;
}

}  // namespace Norvale::Tintcraft::Logic
