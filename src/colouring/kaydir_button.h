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

  std::vector<engine::Ref<engine::GameObject>> konumlar;  // positions: the slots, 0 .. 10
  std::vector<engine::Ref<engine::GameObject>> KMevcutKonumlar;  // current positions: the button in each slot
  std::vector<engine::Ref<engine::GameObject>> Degiskenkonumlar;  // changing positions: the buttons in their new order
  std::vector<engine::Ref<engine::GameObject>> Bulunan;  // the ones found: the tool buttons
  engine::Vec2 IlkKonum;     // first position of a swipe
  engine::Vec2 SonrakKonum;  // next position of a swipe
  engine::Vec2 currentSwipe;
  engine::Ref<engine::Animator> Animat;
  engine::Ref<engine::GameObject> EventSystemObje;  // the event system's object
  engine::Ref<Norvale::Tintcraft::Logic::GameManager> DigerManager;  // the other manager: the board's controller
  std::vector<engine::Ref<engine::GameObject>> GurupObjeleri;  // group objects
  int randomRenk = 0;  // random colour

  KaydirButton();
  void Start() override;
  void Update() override;

  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

  void BaslangicAnimasyonA();  // start-up animation, step A
  void BaslangicAnimasyonB();  // step B
  void BaslangicAnimasyonC();  // step C
  void ManuelSola();           // by hand to the left
  void ManuelSaga();           // by hand to the right
  void KonumlariAlgila();      // detect the positions
  void AnimasyonEfektAcSol();  // animation effect on, left
  void AnimasyonEfektAcSag();  // animation effect on, right
  void AnimasyonEfecktKapatSol();  // animation effect off, left
  void AnimasyonEfecktKapatSag();  // animation effect off, right
  void SolaHareketEt();  // move to the left
  void SagaHareketEt();  // move to the right

 private:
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
