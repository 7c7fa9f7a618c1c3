// Shows the objects meant for the device's platform. The app is built for Android only, so the
// Android objects always show and the iOS objects always hide.
#pragma once

#include <vector>

#include "platform/scene.h"

class PlatUyarlama : public engine::ComponentOf<PlatUyarlama> {
 public:
  std::vector<engine::Ref<engine::GameObject>> AndroideOzelObjeler;
  std::vector<engine::Ref<engine::GameObject>> IOSaOzelObjeler;

  void Start() override;
};
