// Counting the stars of the picture list from the progress store.
#include "puzzle/stars.h"

#include <string>

#include "puzzle/item_veri_tabani.h"
#include "puzzle/puzzle_names.h"
#include "shell/shell_names.h"

void Stars::Start() {
  auto scripts = engine::GameObject::Find(shell::kScriptsObject);
  Veritabanim = scripts ? scripts->GetComponent<ItemVeriTabani>() : nullptr;
  GecGel();
}

int Stars::Earned(bool bittiA, bool bittiB, bool bittiC) { return bittiC ? 3 : bittiB ? 2 : bittiA ? 1 : 0; }

void Stars::GecGel() {
  for (int i = 0; i < 12 && i < static_cast<int>(YildizBase.size()); ++i) {
    engine::GameObject* group = YildizBase[static_cast<std::size_t>(i)].get();
    if (group == nullptr) continue;
    const Item* record = Veritabanim ? Veritabanim->IdileSorgula(i + 1) : nullptr;
    const int shown = record != nullptr ? Earned(record->BittiA, record->BittiB, record->BittiC) : 0;
    for (int s = 0; s < 3; ++s)
      if (engine::GameObject* star = group->GetChild(s)) star->SetActive(s < shown);
  }
  YildizlariSay();
}

void Stars::YildizlariSay() {
  // Finding by tag sees only active objects, which are the ones counted; hidden stars in the
  // groups still say that the scene has stars, so a total of 0 is shown too.
  const auto tagged = engine::GameObject::FindGameObjectsWithTag(puzzle::kStarsTag);
  bool any = !tagged.empty();
  for (const auto& group : YildizBase)
    for (int s = 0; group && !any && s < group->childCount(); ++s) any = group->GetChild(s)->CompareTag(puzzle::kStarsTag);
  if (!any) return;
  aktifYildiz = static_cast<int>(tagged.size());
  if (YildizTxt) YildizTxt->text = std::to_string(aktifYildiz) + kTotalSuffix;
}
