// The picture registry: the catalogue of colouring pictures and the one chosen last.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class ShapesManager : public engine::ComponentOf<ShapesManager> {
 public:
  struct Shape {
    // The picture's template at first; its live instance once the shapes canvas built it.
    engine::Ref<engine::GameObject> gamePrefab;
  };

  static inline engine::Ref<ShapesManager> instance;
  static inline const bool kClassWide = engine::TrackClassWide(instance);

  // Catalogue order: entry i is picture i everywhere (stored fills, album files).
  std::vector<Shape> shapes;
  int lastSelectedShape = 0;

  void Awake() override;
  // Whatever scene is on: the pictures changed in this run and not saved are kept as drafts.
  void OnAppLeaving(engine::AppLeaving how) override;
};

}  // namespace Norvale::Tintcraft::Logic
