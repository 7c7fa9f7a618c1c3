// The cursor magnifier's camera: it follows the drawing cursor, mapped into the drawing
// camera's zoom and position, so the magnifier shows what lies under the cursor.
#pragma once

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {

class CursorZoomCamera : public engine::ComponentOf<CursorZoomCamera> {
 public:
  static constexpr const char* kCursorObject = "Cursor";
  static constexpr const char* kMainCameraObject = "MainCamera";

  engine::Ref<engine::GameObject> cursor;
  float speed = 10.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 tempVector;
  engine::Vec2 newPosition;
  engine::Ref<engine::Camera> middleCam;
  engine::Ref<engine::Camera> mainCam;
};

}  // namespace Norvale::Tintcraft::Logic
