// One text element's five translations. The element shows the one picked by the stored language
// "DilDeger" when it is created and every time it is shown, so hidden panels and later scenes
// catch up with a language chosen meanwhile.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class DilOlay : public engine::ComponentOf<DilOlay> {
 public:
  static constexpr const char* kDilKey = "DilDeger";
  // Language numbers as stored in "DilDeger".
  enum Dil : int { kEN = 0, kES = 1, kFR = 2, kGR = 3, kTR = 4, kDilCount = 5 };

  DilOlay();

  engine::Ref<engine::Text> DilText;  // the label it fills, its own object's when the scene gives none
  std::string EN, ES, FR, GR, TR;
  int DilDeger = 0;  // language last applied

  void Awake() override;
  void OnEnable() override;

  // A number outside 0..4 leaves the text as it is.
  void DiliUygula();
  // The translation for a language number, or none outside 0..4.
  const std::string* Ceviri(int dil) const;

 private:
  void TakeTextAndApply();
};
