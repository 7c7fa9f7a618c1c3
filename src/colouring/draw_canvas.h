// The drawing canvas that outlives scenes: the drawing area, each picture's drawing contents
// and their histories hang under it, so they last for the whole app run.
#pragma once

#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class GameManager;

class DrawCanvas : public engine::ComponentOf<DrawCanvas> {
 public:

  static inline engine::Ref<DrawCanvas> instance;
  static inline const bool kClassWide = engine::TrackClassWide(instance);
  // The drawing board's controller, told which object holds the drawings.
  engine::Ref<GameManager> Manager;

  void Awake() override;
};

// A later visit's canvas hands its camera duty to the one that stays: the surviving canvas
// without a camera takes this scene's middle camera.
void LendTheMiddleCamera(engine::GameObject& survivor);

}  // namespace Norvale::Tintcraft::Logic
