// The per-picture drawing state: the colour and draw order of each colourable part, and the
// list of every picture's contents in catalogue order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {

class DrawingContents : public engine::ComponentOf<DrawingContents> {
 public:
  std::map<std::string, engine::RgbaF> shapePartsColors;
  std::map<std::string, int> shapePartsSortingOrder;
  int currentSortingOrder = 0;
  int lastPartSortingOrder = 0;
  // Whether the picture's stored colouring has been put on it in this run: the first time it is
  // shown, by whichever way, and again after a no to the save question took this visit back.
  bool restored = false;

  void Awake() override { currentSortingOrder = 0; }
};

class Area : public engine::ComponentOf<Area> {
 public:
  // Entry i holds the drawings of picture i; filled once per app run by the drawing board.
  static inline std::vector<engine::Ref<DrawingContents>> shapesDrawingContents;
  static inline const bool kClassWide = engine::TrackClassWide(shapesDrawingContents);

  // The contents of the picture on screen, or none.
  static DrawingContents* Current();
};

}  // namespace Norvale::Tintcraft::Logic
