// Tap-to-colour on a picture: a press with the paint can arms the picture, and its release
// becomes a flood fill at the texture pixel under the pointer.
#pragma once

#include "drawing_board/board_links.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {
class GameManager;
}

// BoyanObje: the picture that is coloured by a tap.
class BoyanObje : public engine::ComponentOf<BoyanObje>, public Norvale::Tintcraft::Logic::PaintCanPicture {
 public:
  static constexpr const char* kNoImage = "Image is undefined";
  static constexpr const char* kNoSprite = "Sprite is undefined";
  static constexpr const char* kNoTexture = "Texture is undefined";
  // The tag by which the history finds the picture it undoes fills on.
  static constexpr const char* kTag = "BoyananObje";
  // The mouse button that may colour on a desktop: the primary one.
  static constexpr int kPrimaryPointer = -1;

  // Takes the releases on this picture for `board`, whose paint-can presses arm it.
  void BindBoard(Norvale::Tintcraft::Logic::GameManager& board) override;
  void Arm(bool colours) override { BoyaKovasi = colours; }
  void OnPointerUp(const engine::PointerEventData& eventData);
  // Whether the coming release colours the picture.
  bool armed() const { return BoyaKovasi; }

  // A tint colour as picture pixel: each channel clamped to 0..1, times 255, rounded to the
  // nearest byte with halves going to the even neighbour.
  static engine::Rgba32 ToRgba32(engine::RgbaF colour);

 private:
  engine::Ref<Norvale::Tintcraft::Logic::GameManager> board_;
  bool bound_ = false;
  bool BoyaKovasi = false;  // paint bucket: the press was the paint can's
};
