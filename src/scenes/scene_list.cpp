// Scene registration: build positions follow the road a child takes through the game.
#include "scenes/scene_list.h"

#include "platform/scene.h"
#include "scenes/demo_scene.h"

namespace scenes {

void RegisterAll() {
  // The start-up scene; its content comes with the start-up screen.
  engine::SceneManager::Register(kStartScene, 0, [] {});
  // Developers only: every widget and stroke kind on one screen. Last, after the game's scenes.
  engine::SceneManager::Register(kDemoScene, 100, BuildDemo);
}

}  // namespace scenes
