// One drawing canvas per app run; a later visit's copy hands over its camera and goes.
#include "colouring/draw_canvas.h"

#include "colouring/colouring_names.h"
#include "drawing_board/game_manager.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

void DrawCanvas::Awake() {
  if (GameManager* manager = Manager.get()) manager->ObjeB = &gameObject();
  if (!instance) {
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    return;
  }
  if (auto* canvas = instance->gameObject().GetComponent<engine::Canvas>(); canvas != nullptr && !canvas->worldCamera) {
    if (auto cameraObject = engine::GameObject::Find(kMiddleCameraObject))
      canvas->worldCamera = cameraObject->GetComponent<engine::Camera>();
  }
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace Norvale::Tintcraft::Logic
