// The tool ring: the tool buttons sit in a ring of fixed slots and turn one slot left or right
// on a sideways swipe across the panel, on a tap of the tool beside the middle slot, and three
// times as a show when the colouring screen opens. The child's first press ends the show, so
// the tool or colour the child picks is the one that stays.
#pragma once

#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {
class GameManager;
}

class KaydirButton : public engine::ComponentOf<KaydirButton>,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  static constexpr int kSlotCount = 11;  // the slots the scene gives the ring
  static constexpr int kSelectedSlot = 3;
  static constexpr const char* kToolTag = "Tool";
  static constexpr const char* kColourTag = "Group";
  static constexpr const char* kLeftState = "Sol";
  static constexpr const char* kRightState = "Sag";
  static constexpr float kShowStepSeconds = 0.7f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kRevealSeconds = 0.02f;
  static constexpr float kHiddenAlpha = 5.0f / 255.0f;
  // A swipe turns the ring when its direction lies within 30 degrees of horizontal.
  static constexpr float kSwipeMaxY = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> konumlar;  // the ring's fixed slots, 0 .. 10; slot 3 holds the chosen tool
  std::vector<engine::Ref<engine::GameObject>> Bulunan;  // the tool buttons as first taken in; each closes its colours after a turn
  engine::Ref<engine::Animator> Animat;
  engine::Ref<engine::GameObject> EventSystemObje;  // carries the screen's UIEvents, through which the show selects the middle tool
  engine::Ref<Norvale::Tintcraft::Logic::GameManager> DigerManager;  // the board's controller, given the show's random colour

  KaydirButton();
  void Start() override;
  void Update() override;

  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

  void BaslangicAnimasyonA();  // the opening show's first turn; hands the ring to the screen's events
  void BaslangicAnimasyonB();  // its second turn, 0.7 s later
  void BaslangicAnimasyonC();  // its last turn, after which a chosen tool turns the ring again
  void ManuelSola();           // a turn asked for by the left arrow or a tap beside the middle slot
  void ManuelSaga();           // the same, to the right
  void KonumlariAlgila();      // takes the buttons tagged "Tool" into the slots, if none were given
  void AnimasyonEfektAcSol();  // mid-turn: the buttons fade and move one slot left
  void AnimasyonEfektAcSag();  // the same, right
  void AnimasyonEfecktKapatSol();  // end of a turn: the buttons show again
  void AnimasyonEfecktKapatSag();  // the same after a turn to the right
  void SolaHareketEt();  // every button one slot left at once, the first round to the last slot
  void SagaHareketEt();  // every button one slot right, the last round to the first slot

 private:
  std::vector<engine::Ref<engine::GameObject>> KMevcutKonumlar;  // the button now in each slot; empty until the buttons are taken in
  std::vector<engine::Ref<engine::GameObject>> Degiskenkonumlar;  // the buttons in the order the last turn gave them; these fade during a turn
  engine::Vec2 IlkKonum;     // where the swiping finger went down
  engine::Vec2 SonrakKonum;  // where it came up: the two decide the turn
  engine::Vec2 currentSwipe;
  std::vector<engine::Ref<engine::GameObject>> GurupObjeleri;  // the colour buttons (tagged "Group") the show picks its colour from
  int randomRenk = 0;  // index in GurupObjeleri of the colour picked last

  enum class Step { A, B, C };
  void ShowStep(Step step);
  // The steps not yet begun are dropped; a turn under way still lands.
  void EndShow();
  bool showRunning = false;
  void Slide(bool left);
  void PickRandomColour();
  void SetButtonsAlpha(float alpha);
  // Puts each button of Degiskenkonumlar under its new slot, centred, and records the new order.
  void Settle();
  // Whether every slot has a button, so a turn can move them all.
  bool RingComplete() const;
  void TakeButtonsFrom(const std::vector<engine::Ref<engine::GameObject>>& found);
};
