// Keeping the first carrier and the first screen decorations alive across scene changes.
#include "shell/dont_load.h"

#include "shell/shell_names.h"

void DontLoad::Awake() {
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  Obje = engine::GameObject::FindGameObjectsWithTag(shell::kMusicTag);
  Dontloadobje.clear();
  for (const auto& object : Obje)
    if (object && object->GetComponent<DontLoad>() != nullptr) Dontloadobje.push_back(object);
  for (std::size_t i = 1; i < Dontloadobje.size(); ++i) engine::GameObject::Destroy(Dontloadobje[i]);
}

void DontBack::Awake() {
  const auto decorations = engine::GameObject::FindGameObjectsWithTag(shell::kDontDestroyTag);
  const auto clouds = engine::GameObject::FindGameObjectsWithTag(shell::kScreenCloudsTag);
  if (decorations.size() > 1 && clouds.size() > 1) engine::GameObject::Destroy(&gameObject());
  // Marked in every case; a copy on its way out is still removed at the end of the frame.
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}
