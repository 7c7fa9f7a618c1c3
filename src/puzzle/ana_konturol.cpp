// Press, drag and release on the board overlay.
#include "puzzle/ana_konturol.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "puzzle/slot.h"
#include "puzzle/surukle_birak.h"

namespace {

// The pointer now: the first finger, else the mouse (which a finger also drives).
engine::Vec2 PointerPosition() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  return engine::Input::mousePosition().xy();
}

// Null for a hit without an object, for an object that is no piece, and for a piece with DogruYer
// set, so such a piece cannot be picked up again.
SurukleBirak* LoosePiece(const engine::RaycastResult& hit) {
  auto* piece = hit.gameObject ? hit.gameObject->GetComponent<SurukleBirak>() : nullptr;
  return piece != nullptr && !piece->DogruYer ? piece : nullptr;
}

}  // namespace

AnaKonturol::AnaKonturol() {
  RegisterOperation("DownS", &AnaKonturol::DownS);
  RegisterOperation("Drags", &AnaKonturol::Drags);
  RegisterOperation("Upss", &AnaKonturol::Upss);
  RegisterOperation("GecAc", &AnaKonturol::GecAc);
}

void AnaKonturol::BindOverlay() {
  auto* trigger = gameObject().GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = gameObject().AddComponent<engine::EventTrigger>();
  // Each handler tests this Ref before its call, so an event that finds it empty does nothing.
  // Call BindOverlay once: every call adds three more handlers.
  engine::Ref<AnaKonturol> self = this;
  trigger->Add(engine::EventTriggerType::PointerDown, [self](const engine::PointerEventData&) {
    if (self) self->DownS();
  });
  trigger->Add(engine::EventTriggerType::Drag, [self](const engine::PointerEventData&) {
    if (self) self->Drags();
  });
  trigger->Add(engine::EventTriggerType::PointerUp, [self](const engine::PointerEventData&) {
    if (self) self->Upss();
  });
}

std::vector<engine::RaycastResult> AnaKonturol::RaycastPointer() {
  m_PointerEventData = engine::PointerEventData{};
  // Kept in the member because Upss reads the position again as the drop point.
  m_PointerEventData.position = PointerPosition();
  return engine::EventSystem::RaycastAll(m_PointerEventData.position);
}

void AnaKonturol::DownS() {
  if (!HareketEdecekOBje) {
    // The front-most piece under the finger is the one it lands on.
    for (const auto& hit : RaycastPointer()) {
      if (LoosePiece(hit) != nullptr) {
        HareketEdecekOBje = hit.gameObject;
        IlkKonum = hit.gameObject;
        break;
      }
    }
    degerim = 1;
    if (HareketEdecekOBje) {
      HareketEdecekOBje->GetComponent<SurukleBirak>()->HareketOnce();
    } else if (engine::ScrollRect* tray = TrayUnder(RaycastPointer())) {
      swiped_ = tray;
      swipeFrom_ = m_PointerEventData.position;
      swipeStart_ = tray->verticalNormalizedPosition();
    }
  }
  zamanlarS = 0.0f;
  if (holdTimer_ >= 0) StopSequence(holdTimer_);
  holdTimer_ = StartSequence(Zamanlik());
}

engine::Sequence AnaKonturol::Zamanlik() {
  co_await engine::WaitSeconds(kHoldSeconds);
  // Raises the value from 0 to 1, which Upss compares with 0.5: a release after 0.2 s counts as a
  // tap, one after 0.3 s as a hold.
  zamanlarS += 1.0f;
}

void AnaKonturol::Drags() {
  // A finger drags the piece; without one the mouse does, so the desktop plays the same way.
  if (HareketEdecekOBje) HareketEdecekOBje->transform().SetPosition(engine::Vec3(PointerPosition()));
  else if (swiped_) SwipeTray(PointerPosition());
}

engine::ScrollRect* AnaKonturol::TrayUnder(const std::vector<engine::RaycastResult>& hits) {
  for (const auto& hit : hits)
    if (auto* tray = hit.gameObject ? hit.gameObject->GetComponent<engine::ScrollRect>() : nullptr) return tray;
  return nullptr;
}

// The column follows the finger: the part under it stays under it.
void AnaKonturol::SwipeTray(engine::Vec2 pointer) {
  engine::ScrollRect& tray = *swiped_;
  if (!tray.content) return;
  auto height = [](const engine::RectTransform& rect) {
    const auto c = rect.GetScreenCorners();
    return std::abs(c[1].y - c[0].y);
  };
  const float room = height(*tray.content) - height(engine::RectTransform::Require(tray.gameObject()));
  if (room <= 0.0f) return;
  tray.SetVerticalNormalizedPosition(std::clamp(swipeStart_ - (pointer.y - swipeFrom_.y) / room, 0.0f, 1.0f));
}

void AnaKonturol::Update() {
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel == 0.0f) return;
  if (engine::ScrollRect* tray = TrayUnder(engine::EventSystem::RaycastAll(engine::Input::mousePosition().xy())))
    tray->SetVerticalNormalizedPosition(std::clamp(tray->verticalNormalizedPosition() + wheel * kWheelStep, 0.0f, 1.0f));
}

// The empty slot of this very piece under the finger, when the piece is upright; else none.
Slot* AnaKonturol::OwnSlotUnder(const std::vector<engine::RaycastResult>& hits, const SurukleBirak& piece) {
  if (piece.transform().rotationZ() != 0.0f) return nullptr;
  for (const auto& hit : hits) {
    auto* slot = hit.gameObject ? hit.gameObject->GetComponent<Slot>() : nullptr;
    if (slot != nullptr && slot->ALtObje() == nullptr && slot->SlotId + 1 == piece.Hafizasirano) return slot;
  }
  return nullptr;
}

bool AnaKonturol::EmptySlotUnder(const std::vector<engine::RaycastResult>& hits) {
  for (const auto& hit : hits) {
    auto* slot = hit.gameObject ? hit.gameObject->GetComponent<Slot>() : nullptr;
    if (slot != nullptr && slot->ALtObje() == nullptr) return true;
  }
  return false;
}

void AnaKonturol::Upss() {
  if (degerim == 1 && HareketEdecekOBje) {
    degerim = 2;
    const auto hits = RaycastPointer();
    auto* held = HareketEdecekOBje->GetComponent<SurukleBirak>();
    Slot* home = nullptr;
    if (zamanlarS > 0.5f) {
      // Carried to its own place, the piece goes straight in: laid on the table first, it could
      // send a table piece home for nothing.
      home = OwnSlotUnder(hits, *held);
      if (home != nullptr) {
        held->SiraNo = held->Hafizasirano;
      } else {
        held->HarekettenSonra(engine::Vec3(m_PointerEventData.position));
        if (EmptySlotUnder(hits)) held->NotHere();
      }
    } else {
      // Turned first, so that it is laid down as it will lie.
      held->DonElle(HareketEdecekOBje);
      held->HarekettenSonra(IlkKonum ? IlkKonum->transform().position() : HareketEdecekOBje->transform().position());
      home = OwnSlotUnder(hits, *held);
    }
    if (holdTimer_ >= 0) StopSequence(holdTimer_);
    holdTimer_ = -1;
    if (home != nullptr) home->SlotDoldurYeni(HareketEdecekOBje);
  }
  HareketEdecekOBje = nullptr;
  swiped_ = nullptr;
}

void AnaKonturol::GecAc() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    image->color = {0.0f, 0.0f, 0.0f, 0.1f};
    image->raycastTarget = true;
  }
}
