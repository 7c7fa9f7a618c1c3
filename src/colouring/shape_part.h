// A colourable part of a picture: takes its stored colour and order when first shown, and fades
// to its target colour every frame.
#pragma once

#include "platform/rendering.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class ShapePart : public engine::ComponentOf<ShapePart> {
 public:
  static inline float colorLerpSpeed = 7.0f;
  static inline const bool kClassWide = engine::TrackClassWide(colorLerpSpeed);

  int initialSortingOrder = 0;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::RgbaF targetColor = engine::RgbaF::White();

  void Awake() override;
  void Update() override { LerpToColor(); }

  void LerpToColor();
  void SetColor(engine::RgbaF color) { targetColor = color; }
  void ApplyInitialColor() { targetColor = engine::RgbaF::White(); }
  void ApplyInitialSortingOrder();
};

}  // namespace Norvale::Tintcraft::Logic
