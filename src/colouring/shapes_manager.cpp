// The registry lives once per app run; a later copy removes itself.
#include "colouring/shapes_manager.h"

namespace Norvale::Tintcraft::Logic {

void ShapesManager::Awake() {
  if (instance) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  lastSelectedShape = 0;
}

}  // namespace Norvale::Tintcraft::Logic
