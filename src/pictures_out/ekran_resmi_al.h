// The screenshot button's component: the whole frame, as drawn, into a time-stamped PNG in the
// app's data folder.
#pragma once

#include "platform/scene.h"

class EkranResmiAl : public engine::ComponentOf<EkranResmiAl> {
 public:
  EkranResmiAl();
  // Captures once the frame is drawn; captures in the same second share a name.
  void ResimCek();  // take a picture
};
