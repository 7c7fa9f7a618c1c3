// Panning the drawing camera: one finger or the mouse with the hand tool, the right mouse
// button with any tool on a desktop. The camera moves against the finger, flings on release and
// stays inside the view it shows unzoomed, however far the zoom lets it move.
#pragma once

#include "drawing_board/board_links.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {

class GameManager;

class CameraDrag : public engine::ComponentOf<CameraDrag>, public PanningSwitch {
 public:
  static constexpr float releaseFactor = 5.0f;  // a fling runs this many last moves further
  static constexpr float kFlingSpeedShare = 0.5f;

  engine::Ref<engine::Camera> targetCamera;
  engine::Touch touch;
  // Finger positions in drawing-camera units (see TouchBegan).
  engine::Vec3 firstTouchPosition;
  engine::Vec3 offset;  // first finger position minus the camera position
  float speed = 10.0f;
  float initialOrthographicSize = 0.0f;
  float difference = 0.0f;
  engine::Ref<GameManager> gameManager;  // the board's controller, handed over by the board's builder

  static inline bool touchBegan = false;
  static inline bool isRunning = false;  // panning is on
  static inline bool isCameraDraging = false;
  static inline const bool kClassWide = engine::TrackClassWide(touchBegan, isRunning, isCameraDraging);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The hand tool switches panning on, every other tool off.
  void SetPanning(bool on) override { isRunning = on; }

  void TouchBegan(engine::Vec3 screen);
  void TouchMoved(engine::Vec3 screen);
  void TouchRelease();
  void OnSceeenTouch();
  void LerpToTouchPosition();
  engine::Vec3 GetTargetPosition() const { return targetCameraPosition; }

 private:
  engine::Vec3 currentTouchPosition;
  engine::Vec3 previousTouchPosition;
  engine::Vec3 targetCameraPosition;
  engine::Vec2 xClamp;
  engine::Vec2 yClamp;
  float maxSpeed = 10.0f;
  float xDistance = 0.0f;
  float yDistance = 0.0f;
  float xMirrorPosition = 0.0f;
  float yMirrorPosition = 0.0f;
  bool rightClickBegan = false;

  // The screen point through the main camera, scaled to the drawing camera's zoom.
  engine::Vec3 DragPoint(engine::Vec3 screen) const;
  bool HandSelected() const;
  static bool FingersLead();
  // The release of a drag: a fling, and a right-button pan switched off again.
  void EndDrag(bool finger);
};

}  // namespace Norvale::Tintcraft::Logic
