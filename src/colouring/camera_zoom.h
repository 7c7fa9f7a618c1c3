// Zooming the drawing camera: two-finger pinch, mouse wheel and held zoom buttons move a target
// size within the allowed scope, and the camera eases to it.
#pragma once

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {

class GameManager;

class CameraZoom : public engine::ComponentOf<CameraZoom> {
 public:
  static constexpr const char* kWheelAxis = "Mouse ScrollWheel";
  static constexpr const char* kResetZoomOperation = "ResetZoom";
  static constexpr float kWheelZoomSpeed = 1200.0f;
  static constexpr float kButtonZoomSpeed = 500.0f;

  engine::Ref<engine::Camera> targetCamera;
  engine::Vec2 cameraScope{2.0f, 5.0f};  // smallest and largest size
  float speed = 5.0f;
  engine::Vec2 firstTouchPosition;
  bool enableWheelZoom = true;
  float offset = 0.0f;
  engine::Ref<GameManager> gameManager;  // the board's controller, handed over by the board's builder

  // A pinch happened since the last one-finger drag start; the drag restarts after it.
  static inline bool zoomStartedBefore = false;
  static inline bool isCameraZooming = false;
  static inline bool isRunning = false;
  static inline float currentOrthographicSize = 0.0f;  // the size the camera eases to
  static inline bool zoomInPress = false;
  static inline bool zoomOutPress = false;
  static inline float initialOrthographicSize = 0.0f;
  static inline float factor = 0.01f;  // size units per pinch pixel and per unit of zoom speed
  static inline const bool kClassWide =
      engine::TrackClassWide(zoomStartedBefore, isCameraZooming, isRunning, currentOrthographicSize,
                             zoomInPress, zoomOutPress, initialOrthographicSize, factor);

  CameraZoom();
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void ResetZoom();
  static void ZoomIn(float value);
  static void ZoomOut(float value);

  void OnZoomInPress();
  void OnZoomInPressRelease();
  void OnZoomOutPress();
  void OnZoomOutPressRelease();

 private:
  engine::Vec2 secondTouchPosition;
  bool twoTouchesOrMoreDetected = false;
  float currentDistance = 0.0f;
  float initialDistance = 0.0f;

  void ResetZoomMessage() { ResetZoom(); }
  bool HandSelected() const;
  void Pinch();
  // Whether a finger there lies on the picture on screen, not on a button or panel over it.
  static bool OnThePicture(engine::Vec2 screenPoint);
};

}  // namespace Norvale::Tintcraft::Logic
