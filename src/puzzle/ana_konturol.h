// The board's hand: a full-screen overlay whose press, drag and release pick up, move and lay
// down the piece under the finger or the mouse, turn it on a tap, and try the slot beneath.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"

class AnaKonturol : public engine::ComponentOf<AnaKonturol> {
 public:
  static constexpr float kHoldSeconds = 0.25f;

  engine::PointerEventData m_PointerEventData;
  int degerim = 0;
  engine::Ref<engine::GameObject> HareketEdecekOBje;
  engine::Ref<engine::GameObject> IlkKonum;
  float zamanlarS = 0.0f;

  AnaKonturol();
  void DownS();
  void Drags();
  void Upss();
  void GecAc();

  // Binds DownS, Drags and Upss to the overlay's press, drag and release.
  void BindOverlay();

 private:
  engine::Sequence Zamanlik();
  std::vector<engine::RaycastResult> RaycastPointer();
  int holdTimer_ = -1;
};
