// Seating a piece in its own slot: the piece goes, the hole goes, the picture shows through.
#include "puzzle/slot.h"

#include "puzzle/piece_board.h"
#include "puzzle/surukle_birak.h"

namespace {

void DisableImage(engine::GameObject* object) {
  if (object == nullptr) return;
  if (auto* image = object->GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace

engine::GameObject* Slot::ALtObje() const { return gameObject().GetChild(0); }

void Slot::TakeSlotImage() {
  Resim = gameObject().GetComponent<engine::Image>();
  if (Resim) Resim->color.a = 0.0f;
}

void Slot::SlotDoldurYeni(const engine::Ref<engine::GameObject>& GelenObje) {
  if (!GelenObje) return;
  auto* piece = GelenObje->GetComponent<SurukleBirak>();
  if (piece == nullptr || piece->SiraNo != SlotId + 1) return;
  piece->DogruYer = true;
  DisableImage(GelenObje.get());
  DisableImage(GelenObje->GetChild(0));
  TakeSlotImage();
  const BoardRef board = BoardRef::Find();
  if (board) board->Table().Take(GelenObje.get());
  piece->SetEnabled(false);
  GelenObje->SetActive(false);
  if (board) board->OyunKonturolEtT();
  GelenObje->SetParent(&gameObject(), true);
  if (engine::GameObject* cell = gameObject().parent()) cell->SetActive(false);
}

void Slot::SlotTetikleElle(const engine::Ref<engine::GameObject>& Objes) {
  if (!Objes) return;
  Objes->SetActive(false);
  DisableImage(Objes->GetChild(0));
  TakeSlotImage();
  // Only a piece the help took from the table leaves a place free there.
  const BoardRef board = BoardRef::Find();
  if (board) board->Table().Take(Objes.get());
  if (auto* piece = Objes->GetComponent<SurukleBirak>()) piece->SetEnabled(false);
  if (board) board->OyunKonturolEtT();
  if (engine::GameObject* cell = gameObject().parent()) cell->SetActive(false);
}
