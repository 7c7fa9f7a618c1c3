// Keeping the first carrier alive across scene changes.
#include "shell/dont_load.h"

#include "shell/shell_names.h"

// Keeps the first "Music" object that carries a DontLoad and destroys the rest, so it relies on
// the tag search listing the survivor first.
void DontLoad::Awake() {
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  Obje = engine::GameObject::FindGameObjectsWithTag(shell::kMusicTag);
  Dontloadobje.clear();
  for (const auto& object : Obje)
    if (object && object->GetComponent<DontLoad>() != nullptr) Dontloadobje.push_back(object);
  for (std::size_t i = 1; i < Dontloadobje.size(); ++i) engine::GameObject::Destroy(Dontloadobje[i]);
}
