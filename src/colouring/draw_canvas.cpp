// One drawing canvas per app run; a later visit's copy hands over its camera and goes.
#include "colouring/draw_canvas.h"

#include "colouring/colouring_names.h"
#include "drawing_board/game_manager.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

void DrawCanvas::Awake() {
  if (GameManager* manager = Manager.get()) manager->ObjeB = &gameObject();
  if (!engine::KeepFirstInstance(instance, *this)) LendTheMiddleCamera(instance->gameObject());
}

void LendTheMiddleCamera(engine::GameObject& survivor) {
  auto* canvas = survivor.GetComponent<engine::Canvas>();
  if (canvas == nullptr || canvas->worldCamera) return;
  if (auto cameraObject = engine::GameObject::Find(kMiddleCameraObject))
    canvas->worldCamera = cameraObject->GetComponent<engine::Camera>();
}

}  // namespace Norvale::Tintcraft::Logic
