// Looking up the contents of the picture on screen.
#include "colouring/drawing_contents.h"

#include "colouring/shapes_manager.h"

namespace Norvale::Tintcraft::Logic {

DrawingContents* Area::Current() {
  if (!ShapesManager::instance) return nullptr;
  const int i = ShapesManager::instance->lastSelectedShape;
  if (i < 0 || i >= static_cast<int>(shapesDrawingContents.size())) return nullptr;
  return shapesDrawingContents[static_cast<std::size_t>(i)].get();
}

}  // namespace Norvale::Tintcraft::Logic
