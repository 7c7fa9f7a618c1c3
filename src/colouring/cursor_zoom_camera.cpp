// Following the cursor, eased.
#include "colouring/cursor_zoom_camera.h"

#include <algorithm>

#include "colouring/colouring_names.h"
#include "platform/timing.h"

namespace Norvale::Tintcraft::Logic {
namespace {
// Moves this camera a step each frame towards the point where the cursor falls in the middle
// camera's view. Start looks the three objects up by name, and Update repeats that while one is
// missing, then leaves the camera still if the lookup fails.
engine::Camera* CameraOf(const char* objectName) {
  auto object = engine::GameObject::Find(objectName);
  return object ? object->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

void CursorZoomCamera::Start() {
  cursor = engine::GameObject::Find(kCursorObject);
  middleCam = CameraOf(kMiddleCameraObject);
  mainCam = CameraOf(kMainCameraObject);
}

void CursorZoomCamera::Update() {
  // This camera outlives the scene; the cursor and cameras of a later visit are new objects.
  if (!cursor || !middleCam || !mainCam) Start();
  const engine::Camera* middle = middleCam.get();
  const engine::Camera* main = mainCam.get();
  if (!cursor || middle == nullptr || main == nullptr || main->orthographicSize == 0.0f) return;
  // With sizes 2.5 and 5 the zoom is 0.5, so a cursor at x 4 and a middle camera at x 1 give 3.
  const float zoom = middle->orthographicSize / main->orthographicSize;
  const engine::Vec3 at = cursor->transform().position();
  const engine::Vec3 middleAt = middle->transform().position();
  newPosition = {at.x * zoom + middleAt.x, at.y * zoom + middleAt.y};
  // Starting from the current position keeps z unchanged, as only x and y are eased.
  tempVector = transform().position();
  const float t = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
  tempVector.x += (newPosition.x - tempVector.x) * t;
  tempVector.y += (newPosition.y - tempVector.y) * t;
  transform().SetPosition(tempVector);
}

}  // namespace Norvale::Tintcraft::Logic
