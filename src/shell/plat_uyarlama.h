// Shows the objects meant for the device's platform. The app is built for Android only, so the
// Android objects always show and the iOS objects always hide.
#pragma once

#include <vector>

#include "platform/scene.h"

class PlatUyarlama : public engine::ComponentOf<PlatUyarlama> {
 public:
  std::vector<engine::Ref<engine::GameObject>> AndroideOzelObjeler;  // Android-only objects
  std::vector<engine::Ref<engine::GameObject>> IOSaOzelObjeler;     // iOS-only objects

  void Start() override;
};
