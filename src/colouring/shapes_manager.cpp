// The registry lives once per app run; a later copy removes itself. It starts on the picture
// whose draft the last run kept, if any, and keeps the drafts when the app leaves.
#include "colouring/shapes_manager.h"

#include "colouring/data_manager.h"

namespace Norvale::Tintcraft::Logic {

void ShapesManager::Awake() {
  if (!engine::KeepFirstInstance(instance, *this)) return;
  // A run that starts after the game was closed mid-colouring starts on that picture.
  lastSelectedShape = DataManager::DraftShape(static_cast<int>(shapes.size())).value_or(0);
}

}  // namespace Norvale::Tintcraft::Logic

namespace Norvale::Tintcraft::Logic {

void ShapesManager::OnAppLeaving(engine::AppLeaving) {
  if (instance.get() == this) DataManager::KeepDrafts();
}

}  // namespace Norvale::Tintcraft::Logic
