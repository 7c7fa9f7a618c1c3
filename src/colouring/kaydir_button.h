// The tool ring: the tool buttons sit in a ring of fixed slots and turn one slot left or right
// on a sideways swipe across the panel, on a tap of the tool beside the middle slot, and three
// times as a show when the colouring screen opens.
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

  std::vector<engine::Ref<engine::GameObject>> konumlar;  // the slots, 0 .. 10
  std::vector<engine::Ref<engine::GameObject>> KMevcutKonumlar;  // the button in each slot
  std::vector<engine::Ref<engine::GameObject>> Degiskenkonumlar;  // the buttons in their new order
  std::vector<engine::Ref<engine::GameObject>> Bulunan;  // the tool buttons
  engine::Vec2 IlkKonum;
  engine::Vec2 SonrakKonum;
  engine::Vec2 currentSwipe;
  engine::Ref<engine::Animator> Animat;
  engine::Ref<engine::GameObject> EventSystemObje;
  engine::Ref<Norvale::Tintcraft::Logic::GameManager> DigerManager;
  std::vector<engine::Ref<engine::GameObject>> GurupObjeleri;
  int randomRenk = 0;

  KaydirButton();
  void Start() override;

  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

  void BaslangicAnimasyonA();
  void BaslangicAnimasyonB();
  void BaslangicAnimasyonC();
  void ManuelSola();
  void ManuelSaga();
  void KonumlariAlgila();
  void AnimasyonEfektAcSol();
  void AnimasyonEfektAcSag();
  void AnimasyonEfecktKapatSol();
  void AnimasyonEfecktKapatSag();
  void SolaHareketEt();
  void SagaHareketEt();

 private:
  enum class Step { A, B, C };
  void ShowStep(Step step);
  void Slide(bool left);
  void PickRandomColour();
  void SetButtonsAlpha(float alpha);
  // Puts each button of Degiskenkonumlar under its new slot, centred, and records the new order.
  void Settle();
  // Whether every slot has a button, so a turn can move them all.
  bool RingComplete() const;
  void TakeButtonsFrom(const std::vector<engine::Ref<engine::GameObject>>& found);
};
