// Showing the stored language on a text element.
#include "shell/dil_olay.h"

#include "platform/settings_store.h"

// Fills a label from the stored language number. Creation and each enabling fetch the text
// component again before the setting is read, so a changed choice shows on the next enabling.
DilOlay::DilOlay() { RegisterOperation("DiliUygula", &DilOlay::DiliUygula); }

void DilOlay::Awake() { TakeTextAndApply(); }

void DilOlay::OnEnable() { TakeTextAndApply(); }

void DilOlay::TakeTextAndApply() {
  DilText = gameObject().GetComponent<engine::Text>();
  DiliUygula();
}

const std::string* DilOlay::Ceviri(int dil) const {
  switch (dil) {
    case kEN: return &EN;
    case kES: return &ES;
    case kFR: return &FR;
    case kGR: return &GR;
    case kTR: return &TR;
    default: return nullptr;
  }
}

void DilOlay::DiliUygula() {
  DilDeger = engine::Settings::GetInt(kDilKey);
  const std::string* ceviri = Ceviri(DilDeger);
  // An unknown number still lands in DilDeger; only the label is left alone.
  if (ceviri != nullptr && DilText) DilText->text = *ceviri;
}
