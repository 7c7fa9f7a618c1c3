// Scene registration: build positions follow the road a child takes through the game.
#include "scenes/scene_list.h"

#include "platform/scene.h"

namespace scenes {

void RegisterAll() {
  // The start-up scene; its content comes with the start-up screen.
  engine::SceneManager::Register(kStartScene, 0, [] {});
}

}  // namespace scenes
