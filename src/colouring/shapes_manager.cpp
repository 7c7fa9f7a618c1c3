// The registry lives once per app run; a later copy removes itself.
#include "colouring/shapes_manager.h"

namespace Norvale::Tintcraft::Logic {

void ShapesManager::Awake() {
  if (!engine::KeepFirstInstance(instance, *this)) return;
  lastSelectedShape = 0;
}

}  // namespace Norvale::Tintcraft::Logic
