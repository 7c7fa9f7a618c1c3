// The menu's language flags: the current flag, the flag row and the language choice.
#include "shell/menu_control.h"

#include "platform/settings_store.h"
#include "shell/dil_olay.h"

int MenuControl::BayrakIndex(int dil) {
  // The flag row runs FR, GR, ES, TR, EN.
  switch (dil) {
    case DilOlay::kEN: return 4;
    case DilOlay::kES: return 2;
    case DilOlay::kFR: return 0;
    case DilOlay::kGR: return 1;
    case DilOlay::kTR: return 3;
    default: return -1;
  }
}

void MenuControl::DiliUygula() {
  const int index = BayrakIndex(engine::Settings::GetInt(DilOlay::kDilKey));
  if (index < 0 || !SeciliDilresmi || index >= static_cast<int>(BayrakImageList.size())) return;
  if (const engine::Image* flag = BayrakImageList[static_cast<std::size_t>(index)].get())
    SeciliDilresmi->sprite = flag->sprite;
}

void MenuControl::DilDegistir(int DilID) {
  engine::Settings::SetInt(DilOlay::kDilKey, DilID);
  // Hidden texts catch up by themselves when they are shown.
  for (DilOlay* text : engine::GameObject::FindObjectsOfType<DilOlay>())
    if (text->isActiveAndEnabled()) text->DiliUygula();
  DiliUygula();
  ResimBayraklariAcKapat(false);
}

void MenuControl::ResimBayraklariAcKapat(bool GelenBool) {
  for (const auto& flag : BayrakImageList)
    if (flag) flag->gameObject().SetActive(GelenBool);
}
