// Tap-to-colour on a picture: the release of a press that began with the paint can becomes a
// flood fill at the texture pixel under the pointer.
#pragma once

#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

// BoyanObje: the picture that is coloured by a tap.
class BoyanObje : public engine::ComponentOf<BoyanObje>, public engine::IPointerUpHandler {
 public:
  static constexpr const char* kNoImage = "Image is undefined";
  static constexpr const char* kNoSprite = "Sprite is undefined";
  static constexpr const char* kNoTexture = "Texture is undefined";
  // The tag by which the history finds the picture it undoes fills on.
  static constexpr const char* kTag = "BoyananObje";
  // The mouse button that may colour on a desktop: the primary one.
  static constexpr int kPrimaryPointer = -1;

  void OnPointerUp(const engine::PointerEventData& eventData) override;

  // A tint colour as picture pixel: each channel clamped to 0..1, times 255, rounded to the
  // nearest byte with halves going to the even neighbour.
  static engine::Rgba32 ToRgba32(engine::RgbaF colour);
};
