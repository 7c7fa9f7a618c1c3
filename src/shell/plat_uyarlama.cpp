// Platform-specific objects on and off.
#include "shell/plat_uyarlama.h"

void PlatUyarlama::Start() {
  for (const auto& object : AndroideOzelObjeler)
    if (object) object->SetActive(true);
  for (const auto& object : IOSaOzelObjeler)
    if (object) object->SetActive(false);
}
