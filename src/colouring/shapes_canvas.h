// The canvas of live pictures: one hidden instance of every catalogue picture, built once per
// app run, so colouring stays on a picture for the whole run.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

class GameManager;

class ShapesCanvas : public engine::ComponentOf<ShapesCanvas> {
 public:
  static constexpr const char* kMissingContainer = "Shapes Container is undefined";
  static constexpr const char* kEmptyCatalogue = "No Shapes Found in the list";

  static inline engine::Ref<ShapesCanvas> instance;
  // The picture-number label of the drawing board.
  static inline engine::Ref<engine::Text> shapeOrder;
  static inline const bool kClassWide = engine::TrackClassWide(instance, shapeOrder);

  engine::Ref<engine::GameObject> shapesContainer;
  // The drawing board's controller, told which canvas holds the pictures.
  engine::Ref<GameManager> Manager;

  void Awake() override;
  void InstantiateShapes();
};

}  // namespace Norvale::Tintcraft::Logic
