// The reset of the progress, and the level bar shown afresh.
#include "puzzle/progress_reset.h"

#include <string>

#include "colouring/colouring_names.h"
#include "platform/settings_store.h"
#include "puzzle/item_veri_tabani.h"
#include "puzzle/leve_olay.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/scoreboard_names.h"
#include "shell/menu_control.h"
#include "shell/shell_names.h"

namespace puzzle {

// Writes the fresh values to the settings store and saves them first, then brings the level bar of
// the current scene, if there is one, into line. The bar holds its own Level, MevcutExp and
// HedefExp, so writing the store alone would leave the old figures in it.
void IlerlemeyiSifirla() {
  using engine::Settings;
  ItemVeriTabani::SifirdanYaz();
  for (const char* key : {kKolayKey, kOrtaKey, kZorKey}) Settings::SetInt(key, 0);
  // Levels count from 1, so this is the one whole number here not reset to 0.
  Settings::SetInt(scoreboard::kLevelsKey, 1);
  Settings::SetFloat(scoreboard::kMevcutExpKey, 0.0f);
  Settings::SetFloat(scoreboard::kHedefExpKey, LeveOlay::kFirstHedefExp);
  Settings::SetFloat(scoreboard::kFillAmountKey, 0.0f);
  Settings::SetFloat(MenuControl::kVerilecekPuanKey, 0.0f);
  Settings::SetFloat(Norvale::Tintcraft::Logic::kArtiVerilecekExpKey, 0.0f);
  Settings::Save();
  if (auto bar = engine::GameObject::FindWithTag(shell::kLevelCanvasTag)) {
    if (auto* level = bar->GetComponent<LeveOlay>()) {
      level->Level = 1;
      level->MevcutExp = 0.0f;
      level->HedefExp = LeveOlay::kFirstHedefExp;
      // The text and the bar picture may each be unset.
      if (level->LevelIndDeger) level->LevelIndDeger->text = std::to_string(level->Level);
      if (level->YukleBar) level->YukleBar->fillAmount = 0.0f;
    }
  }
}

}  // namespace puzzle
