// Keeps things that show the picture on screen in step with it: its listeners hear the picture
// index when the component first shows and after every change, whatever made it (the picture
// buttons, the arrow keys, the album's page).
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

class ShapeWatcher : public engine::ComponentOf<ShapeWatcher> {
 public:
  engine::UiEvent<int> onShapeChanged;

  void Start() override;
  // Late, so a change made in any frame step is shown in the same frame.
  void LateUpdate() override;

 private:
  void Check();
  int shown_ = -1;
};

}  // namespace Norvale::Tintcraft::Logic
