// The place of one piece on the board: the first child of a cell, accepting only its own piece.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

class Slot : public engine::ComponentOf<Slot> {
 public:
  engine::Ref<engine::Image> Resim;  // the slot's own image
  int SlotId = 0;  // accepts the piece whose number is SlotId + 1

  // The slot's first child (a seated piece), or none.
  engine::GameObject* ALtObje() const;
  void SlotDoldurYeni(const engine::Ref<engine::GameObject>& GelenObje);  // seat the piece if its number matches
  // Seats a piece brought by the help.
  void SlotTetikleElle(const engine::Ref<engine::GameObject>& Objes);  // seat the help piece

 private:
  void TakeSlotImage();
};
