// Press, drag and release on the board overlay.
#include "puzzle/ana_konturol.h"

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
  // A press while a piece is still held keeps that piece and only restarts the hold timer.
  if (!HareketEdecekOBje) {
    // The walk goes on to the end: of several pieces under the finger the last hit is taken.
    for (const auto& hit : RaycastPointer()) {
      if (LoosePiece(hit) != nullptr) {
        HareketEdecekOBje = hit.gameObject;
        IlkKonum = hit.gameObject;
      }
    }
    degerim = 1;
    if (HareketEdecekOBje) HareketEdecekOBje->GetComponent<SurukleBirak>()->HareketOnce();
  }
  zamanlarS = 0.0f;
  // The timer of an earlier press must not run on, or it could mark this press as held too soon.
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
}

void AnaKonturol::Upss() {
  if (degerim == 1 && HareketEdecekOBje) {
    degerim = 2;
    // Cast before the piece is laid down or turned, so the hits are those under the pointer at
    // release; it also refreshes the drop point used below.
    const auto hits = RaycastPointer();
    auto* held = HareketEdecekOBje->GetComponent<SurukleBirak>();
    if (zamanlarS > 0.5f) {
      held->HarekettenSonra(engine::Vec3(m_PointerEventData.position));
    } else {
      held->HarekettenSonra(IlkKonum ? IlkKonum->transform().position() : HareketEdecekOBje->transform().position());
      held->DonElle(HareketEdecekOBje);
    }
    if (holdTimer_ >= 0) StopSequence(holdTimer_);
    holdTimer_ = -1;
    for (const auto& hit : hits) {
      if (!hit.gameObject) continue;
      if (LoosePiece(hit) != nullptr) HareketEdecekOBje = hit.gameObject;
      auto* slot = hit.gameObject->GetComponent<Slot>();
      // Only a slot whose ALtObje is null is tried, and only with an upright piece: one turned by
      // 90 degrees is not offered to it.
      if (slot != nullptr && slot->ALtObje() == nullptr && HareketEdecekOBje &&
          HareketEdecekOBje->transform().rotationZ() == 0.0f)
        slot->SlotDoldurYeni(HareketEdecekOBje);
    }
  }
  // Cleared on every release, whatever happened above, so that the next press can pick a piece.
  HareketEdecekOBje = nullptr;
}

void AnaKonturol::GecAc() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    image->color = {0.0f, 0.0f, 0.0f, 0.1f};
    image->raycastTarget = true;
  }
}
