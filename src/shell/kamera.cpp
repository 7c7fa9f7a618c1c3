// Fixing the cameras' aspect ratio and wiring the background canvas.
#include "shell/kamera.h"

#include <string>

#include "platform/ui.h"
#include "shell/shell_names.h"

void Kamera::Start() {
  if (engine::Camera* camera = engine::Camera::main()) camera->aspect = kOyunEnBoyOrani;
}

void KameraAyarAta::Start() {
  BuKamera = gameObject().GetComponent<engine::Camera>();
  if (BuKamera) BuKamera->aspect = kOyunEnBoyOrani;
}

void KameraAta::Awake() {
  engine::Camera* own = gameObject().GetComponent<engine::Camera>();
  if (auto background = engine::GameObject::Find(shell::kMainBackgroundObject)) {
    if (auto* canvas = background->GetComponent<engine::Canvas>()) canvas->worldCamera = own;
  }
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  const bool album = scene == shell::kAlbumScene;
  if (!album && scene != shell::kColoringScene) return;
  auto draw = engine::GameObject::Find(shell::kDrawObject);
  if (!draw) return;
  // A canvas group is what lets taps through a whole subtree; without one, taps are taken.
  auto* group = draw->GetComponent<engine::CanvasGroup>();
  if (group == nullptr && album) group = draw->AddComponent<engine::CanvasGroup>();
  if (group != nullptr) group->blocksRaycasts = !album;
}
