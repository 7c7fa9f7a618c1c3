// Putting a phrase and its translations on a label.
#include "shell/wording.h"

#include "platform/settings_store.h"

namespace shell::wording {

DilOlay& Translate(engine::GameObject& label, const Wording& wording) {
  if (auto* text = label.GetComponent<engine::Text>()) text->text = wording.EN;
  auto* dil = label.GetComponent<DilOlay>();
  if (dil == nullptr) dil = label.AddComponent<DilOlay>();
  dil->EN = wording.EN;
  dil->ES = wording.ES;
  dil->FR = wording.FR;
  dil->GR = wording.GR;
  dil->TR = wording.TR;
  // Outside a build scope the component woke before it had its wording.
  dil->DiliUygula();
  return *dil;
}

const char* InMenuLanguage(const Wording& wording) {
  switch (engine::Settings::GetInt(DilOlay::kDilKey)) {
    case DilOlay::kES: return wording.ES;
    case DilOlay::kFR: return wording.FR;
    case DilOlay::kGR: return wording.GR;
    case DilOlay::kTR: return wording.TR;
    default: return wording.EN;
  }
}

}  // namespace shell::wording
