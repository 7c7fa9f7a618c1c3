// The ring's turns, its start-up show and the swipe decision. Turns are neither queued nor
// blocked: a swipe during a turn schedules another one.
#include "colouring/kaydir_button.h"

#include <cmath>

#include "drawing_board/game_manager.h"
#include "drawing_board/tool.h"
#include "drawing_board/ui_events.h"
#include "platform/input.h"
#include "platform/timing.h"

using Norvale::Tintcraft::Logic::GameManager;
using Norvale::Tintcraft::Logic::Tool;
using Norvale::Tintcraft::Logic::ToolContent;
using Norvale::Tintcraft::Logic::UIEvents;

KaydirButton::KaydirButton() {
  RegisterOperation("BaslangicAnimasyonA", &KaydirButton::BaslangicAnimasyonA);
  RegisterOperation("BaslangicAnimasyonB", &KaydirButton::BaslangicAnimasyonB);
  RegisterOperation("BaslangicAnimasyonC", &KaydirButton::BaslangicAnimasyonC);
  RegisterOperation(UIEvents::kSlideLeftOperation, &KaydirButton::ManuelSola);
  RegisterOperation(UIEvents::kSlideRightOperation, &KaydirButton::ManuelSaga);
  RegisterOperation("KonumlariAlgila", &KaydirButton::KonumlariAlgila);
  RegisterOperation("AnimasyonEfektAcSol", &KaydirButton::AnimasyonEfektAcSol);
  RegisterOperation("AnimasyonEfektAcSag", &KaydirButton::AnimasyonEfektAcSag);
  RegisterOperation("AnimasyonEfecktKapatSol", &KaydirButton::AnimasyonEfecktKapatSol);
  RegisterOperation("AnimasyonEfecktKapatSag", &KaydirButton::AnimasyonEfecktKapatSag);
  RegisterOperation("SolaHareketEt", &KaydirButton::SolaHareketEt);
  RegisterOperation("SagaHareketEt", &KaydirButton::SagaHareketEt);
}

void KaydirButton::Start() {
  TakeButtonsFrom(Bulunan);
  SagaHareketEt();
  Invoke("BaslangicAnimasyonA", kShowStepSeconds);
  showRunning = true;
  PickRandomColour();
}

// A press anywhere, the mouse's or the first finger's: the show would otherwise choose a tool
// and a colour over the one the child is choosing, and turn the button away from the finger.
void KaydirButton::Update() {
  if (showRunning && engine::Input::GetMouseButtonDown(0)) EndShow();
}

void KaydirButton::EndShow() {
  showRunning = false;
  CancelInvoke("BaslangicAnimasyonA");
  CancelInvoke("BaslangicAnimasyonB");
  CancelInvoke("BaslangicAnimasyonC");
  if (auto* events = EventSystemObje ? EventSystemObje->GetComponent<UIEvents>() : nullptr) {
    events->kaydirButtonObje = this;
    events->Animasyonlami = false;
  }
}

void KaydirButton::TakeButtonsFrom(const std::vector<engine::Ref<engine::GameObject>>& found) {
  KMevcutKonumlar.clear();
  for (std::size_t i = 0; i < konumlar.size() && i < found.size(); ++i) KMevcutKonumlar.push_back(found[i]);
}

void KaydirButton::PickRandomColour() {
  GurupObjeleri = engine::GameObject::FindGameObjectsWithTag(kColourTag);
  if (GurupObjeleri.empty() || !DigerManager) return;
  randomRenk = engine::Random::Range(0, static_cast<int>(GurupObjeleri.size()));
  const auto& chosen = GurupObjeleri[static_cast<std::size_t>(randomRenk)];
  DigerManager->SelectToolContent(chosen ? chosen->GetComponent<ToolContent>() : nullptr);
}

// ---------------------------------------------------------------------------------------------
// The start-up show: three turns to the left, 0.7 s apart, each selecting the middle tool.

void KaydirButton::BaslangicAnimasyonA() { ShowStep(Step::A); }
void KaydirButton::BaslangicAnimasyonB() { ShowStep(Step::B); }
void KaydirButton::BaslangicAnimasyonC() { ShowStep(Step::C); }

void KaydirButton::ShowStep(Step step) {
  if (Animat) Animat->Play(kLeftState);
  KonumlariAlgila();
  Invoke("AnimasyonEfektAcSol", kSlideSeconds);
  if (step == Step::A) Invoke("BaslangicAnimasyonB", kShowStepSeconds);
  if (step == Step::B) Invoke("BaslangicAnimasyonC", kShowStepSeconds);

  auto* events = EventSystemObje ? EventSystemObje->GetComponent<UIEvents>() : nullptr;
  if (step == Step::A && events != nullptr) events->kaydirButtonObje = this;
  // Selecting the middle tool must not turn the ring once more.
  if (events != nullptr) {
    events->Animasyonlami = true;
    const engine::GameObject* slot = kSelectedSlot < static_cast<int>(konumlar.size())
                                         ? konumlar[static_cast<std::size_t>(kSelectedSlot)].get()
                                         : nullptr;
    const engine::GameObject* button = slot != nullptr && slot->childCount() > 0 ? slot->GetChild(0) : nullptr;
    events->ToolClickEvent(button != nullptr ? button->GetComponent<Tool>() : nullptr);
  }
  PickRandomColour();
  if (GameManager* manager = DigerManager.get()) {
    manager->ChangeThicknessSizeColor();
    manager->ChangeCursorToArrow();
    manager->ChangeCursorToCurrentSprite();
  }
  if (step == Step::C) {
    showRunning = false;
    if (events != nullptr) events->Animasyonlami = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Swipes and taps

// From where the finger went down, not where it passed the drag threshold: a drag back to its
// start then has no direction.
void KaydirButton::OnBeginDrag(const engine::PointerEventData& eventData) { IlkKonum = eventData.pressPosition; }
void KaydirButton::OnDrag(const engine::PointerEventData&) {}

void KaydirButton::OnEndDrag(const engine::PointerEventData& eventData) {
  SonrakKonum = eventData.position;
  const engine::Vec2 moved = SonrakKonum - IlkKonum;
  const float length = moved.Length();
  // No minimum length, but a drag back to where it began has no direction.
  currentSwipe = length > 1e-5f ? moved / length : engine::Vec2{};
  if (currentSwipe.y <= -kSwipeMaxY || currentSwipe.y >= kSwipeMaxY) return;
  if (currentSwipe.x < 0.0f) {
    Slide(true);
  } else if (currentSwipe.x > 0.0f) {
    Slide(false);
  }
}

void KaydirButton::ManuelSola() { Slide(true); }
void KaydirButton::ManuelSaga() { Slide(false); }

void KaydirButton::Slide(bool left) {
  KonumlariAlgila();
  if (Animat) Animat->Play(left ? kLeftState : kRightState);
  Invoke(left ? "AnimasyonEfektAcSol" : "AnimasyonEfektAcSag", kSlideSeconds);
}

void KaydirButton::KonumlariAlgila() {
  if (!KMevcutKonumlar.empty()) return;
  Bulunan = engine::GameObject::FindGameObjectsWithTag(kToolTag);
  TakeButtonsFrom(Bulunan);
}

// ---------------------------------------------------------------------------------------------
// A turn: the buttons all but vanish, change slots, and show again a moment later.

void KaydirButton::AnimasyonEfektAcSol() {
  SetButtonsAlpha(kHiddenAlpha);
  SolaHareketEt();
  Invoke("AnimasyonEfecktKapatSol", kRevealSeconds);
}

void KaydirButton::AnimasyonEfektAcSag() {
  SetButtonsAlpha(kHiddenAlpha);
  SagaHareketEt();
  Invoke("AnimasyonEfecktKapatSag", kRevealSeconds);
}

void KaydirButton::AnimasyonEfecktKapatSol() { SetButtonsAlpha(1.0f); }
void KaydirButton::AnimasyonEfecktKapatSag() { SetButtonsAlpha(1.0f); }

void KaydirButton::SetButtonsAlpha(float alpha) {
  for (const auto& button : Degiskenkonumlar)
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->color.a = alpha;
}

bool KaydirButton::RingComplete() const {
  return !konumlar.empty() && KMevcutKonumlar.size() == konumlar.size();
}

void KaydirButton::SolaHareketEt() {
  if (!RingComplete()) return;
  // Button i goes to slot i - 1; the first one comes round to the last slot.
  Degiskenkonumlar.assign(KMevcutKonumlar.begin() + 1, KMevcutKonumlar.end());
  Degiskenkonumlar.push_back(KMevcutKonumlar.front());
  Settle();
}

void KaydirButton::SagaHareketEt() {
  if (!RingComplete()) return;
  // Button i goes to slot i + 1; the last one comes round to the first slot.
  Degiskenkonumlar.assign(1, KMevcutKonumlar.back());
  Degiskenkonumlar.insert(Degiskenkonumlar.end(), KMevcutKonumlar.begin(), KMevcutKonumlar.end() - 1);
  Settle();
}

void KaydirButton::Settle() {
  KMevcutKonumlar.clear();
  for (std::size_t k = 0; k < Degiskenkonumlar.size(); ++k) {
    const auto& button = Degiskenkonumlar[k];
    if (button && konumlar[k]) {
      button->SetParent(konumlar[k], false);
      button->transform().localPosition = {0.0f, 0.0f, 0.0f};
    }
    KMevcutKonumlar.push_back(button);
    if (k < Bulunan.size() && Bulunan[k])
      if (auto* tool = Bulunan[k]->GetComponent<Tool>()) tool->SenBekleGel();
  }
}
