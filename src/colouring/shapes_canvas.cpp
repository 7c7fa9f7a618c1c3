// Building the live pictures, and keeping one canvas for the whole run.
#include "colouring/shapes_canvas.h"

#include "colouring/colouring_names.h"
#include "colouring/draw_canvas.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/game_manager.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace Norvale::Tintcraft::Logic {

// Replaces the prefab of each catalogue entry with a hidden copy under one container, so code
// reading the manager's list afterwards gets the live pictures. Only the instance that is kept
// builds them. The shapes manager has to exist before this wakes, or no pictures are built.
void ShapesCanvas::Awake() {
  if (GameManager* manager = Manager.get()) manager->ObjeA = &gameObject();
  if (engine::KeepFirstInstance(instance, *this)) {
    InstantiateShapes();
  } else {
    LendTheMiddleCamera(instance->gameObject());
  }
}

void ShapesCanvas::InstantiateShapes() {
  if (!shapesContainer) {
    engine::Log::Error(kMissingContainer);
    return;
  }
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr || manager->shapes.empty()) engine::Log::Line(kEmptyCatalogue);
  for (int i = 0; i < shapesContainer->childCount(); ++i)
    engine::GameObject::Destroy(shapesContainer->GetChild(i));
  if (manager == nullptr) return;
  for (auto& shape : manager->shapes) {
    // An entry without a prefab is skipped but stays in the list, so the picture indexes do not
    // shift.
    if (!shape.gamePrefab) continue;
    // Built hidden: the parts wake when the drawing board first shows their picture.
    engine::BuildScope build;
    auto copy = engine::GameObject::Instantiate(shape.gamePrefab, shapesContainer);
    copy->SetName(shape.gamePrefab->name());
    copy->transform().localPosition = {0, 0, 0};
    copy->transform().localEulerAngles = {0, 0, 0};
    copy->transform().localScale = {1, 1, 1};
    copy->SetActive(false);
    // The entry gives up its prefab here and refers to the copy from now on.
    shape.gamePrefab = copy;
  }
}

}  // namespace Norvale::Tintcraft::Logic
