// The board's hand: a full-screen overlay whose press, drag and release pick up, move and lay
// down the piece under the finger or the mouse, turn it on a tap, and try the slot beneath.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"

class Slot;
class SurukleBirak;

class AnaKonturol : public engine::ComponentOf<AnaKonturol> {
 public:
  static constexpr float kHoldSeconds = 0.25f;

  engine::PointerEventData m_PointerEventData;
  int degerim = 0;  // 1 after a press with no piece held, 2 after its release
  engine::Ref<engine::GameObject> HareketEdecekOBje;  // the piece held
  engine::Ref<engine::GameObject> IlkKonum;  // the piece pressed, for where it started
  float zamanlarS = 0.0f;  // hold timer: 1 once held 0.25 s

  static constexpr float kWheelStep = 0.1f;  // of a tray's column, per notch of the wheel

  AnaKonturol();
  void Update() override;  // the wheel over a tray scrolls it
  void DownS();  // press
  void Drags();  // drag
  void Upss();  // release
  void GecAc();  // after a capture: the panel takes taps again

  // Binds DownS, Drags and Upss to the overlay's press, drag and release.
  void BindOverlay();

 private:
  engine::Sequence Zamanlik();  // the hold timer
  std::vector<engine::RaycastResult> RaycastPointer();
  static bool EmptySlotUnder(const std::vector<engine::RaycastResult>& hits);
  static Slot* OwnSlotUnder(const std::vector<engine::RaycastResult>& hits, const SurukleBirak& piece);
  int holdTimer_ = -1;
  // A press that lands on a tray between its pieces swipes the tray instead.
  static engine::ScrollRect* TrayUnder(const std::vector<engine::RaycastResult>& hits);
  void SwipeTray(engine::Vec2 pointer);
  engine::Ref<engine::ScrollRect> swiped_;
  engine::Vec2 swipeFrom_;
  float swipeStart_ = 0.0f;
};
