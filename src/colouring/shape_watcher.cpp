// Following the registry's picture on screen.
#include "colouring/shape_watcher.h"

#include "colouring/shapes_manager.h"

namespace Norvale::Tintcraft::Logic {

// Compares the manager's last selected shape with the one last reported, at start and late in each
// frame, and tells listeners only when they differ.
void ShapeWatcher::Start() { Check(); }
void ShapeWatcher::LateUpdate() { Check(); }

void ShapeWatcher::Check() {
  const ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr || manager->lastSelectedShape == shown_) return;
  shown_ = manager->lastSelectedShape;
  onShapeChanged.Invoke(shown_);
}

}  // namespace Norvale::Tintcraft::Logic
