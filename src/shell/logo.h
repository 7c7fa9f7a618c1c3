// The start-up screen's timer: after a pause it moves on to the next scene.
#pragma once

#include <string>

#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class Logo : public engine::ComponentOf<Logo> {
 public:
  Logo();

  float sleepTime = 5.0f;      // seconds before moving on
  std::string nextSceneName;   // none: stay on the start-up screen

  void Start() override;
  void LoadScene();
};

}  // namespace Norvale::Tintcraft::Logic
