// Lifting, laying down, turning and revealing a piece.
#include "puzzle/surukle_birak.h"

#include <algorithm>
#include <cmath>

#include "platform/settings_store.h"
#include "puzzle/puzzle_names.h"
#include "shell/menu_control.h"

namespace {

// Carries one puzzle piece through being lifted, laid down, shaken, turned and seated by the help,
// while the board keeps track of the table. Lifting swaps SiraNo for the held marker and lets
// pointer hits pass through the piece; letting go undoes both around a call to the board. The
// shake, the reveal and the help's turning are sequences that go on over later frames. Start
// should come before the first hold, since it provides the canvas group, the parent of a held
// piece and the number to put back.
engine::CanvasGroup* GroupOf(engine::GameObject& object) { return object.GetComponent<engine::CanvasGroup>(); }

}  // namespace

float QuarterTurn(float degrees, int quarters) {
  // Rounding to a whole quarter first removes float drift: 89.9 with -1 gives 1 - 1 = 0, an exact
  // 0.
  const int q = static_cast<int>(std::lround(degrees / 90.0f)) + quarters;
  // The second modulo keeps negative counts in range: 0 degrees with -1 gives q = -1, then 3, so
  // 270.
  return static_cast<float>(((q % 4) + 4) % 4) * 90.0f;
}

SurukleBirak::SurukleBirak() {
  RegisterOperation("HareketOnce", &SurukleBirak::HareketOnce);
  RegisterOperation("AnimasyonBitti", &SurukleBirak::AnimasyonBitti);
  RegisterOperation("SayiDus", &SurukleBirak::SayiDus);
  RegisterOperation("Boyutlandir", &SurukleBirak::Boyutlandir);
}

bool SurukleBirak::LiftScale(int difficulty, engine::Vec3& scale) {
  switch (difficulty) {
    case 1: scale = {2.2f, 1.7f, 0.0f}; return true;
    case 2: scale = {1.45f, 1.3f, 0.0f}; return true;
    case 3: scale = {1.1f, 0.85f, 0.0f}; return true;
    default: return false;
  }
}

void SurukleBirak::Start() {
  if (GroupOf(gameObject()) == nullptr) gameObject().AddComponent<engine::CanvasGroup>();
  m_DraggingIcon = &gameObject();
  canvass = engine::GameObject::Find(puzzle::kImageAndMapObject);
  Manager = BoardRef::Find();
  // Only 1 to 3 may index the table of seconds; with another difficulty or no board the delay
  // keeps its value.
  if (Manager && Manager->Difficulty() >= 1 && Manager->Difficulty() <= 3)
    PacaGelSpeed = puzzle::kRevealSeconds[Manager->Difficulty() - 1];
  // A hold puts this copy back, so SiraNo must have its final value before Start runs.
  Hafizasirano = SiraNo;
}

void SurukleBirak::NotHere() {
  // A shake still running is ended first, or its displaced position would be saved as the resting
  // place.
  StopShaking();
  shakeFrom_ = transform().localPosition;
  shakeSequence_ = StartSequence(Shake());
}

// Three swings, dying away, then back exactly where it was laid.
engine::Sequence SurukleBirak::Shake() {
  for (float t = 0.0f; t < kShakeSeconds; t += engine::Time::deltaTime()) {
    // At t = 0.025 the sine is at its first peak of 1 and the fade is 0.917, so the piece stands
    // 11 pixels aside.
    const float swing = std::sin(t / kShakeSeconds * 6.2831853f * 3.0f) * (1.0f - t / kShakeSeconds);
    transform().localPosition = shakeFrom_ + engine::Vec3(kShakePixels * swing, 0.0f, 0.0f);
    co_await engine::NextFrame();
  }
  transform().localPosition = shakeFrom_;
  // Clearing the handle keeps a later StopShaking from pulling a moved piece back to this old
  // place.
  shakeSequence_ = -1;
}

void SurukleBirak::StopShaking() {
  if (shakeSequence_ < 0) return;
  StopSequence(shakeSequence_);
  shakeSequence_ = -1;
  transform().localPosition = shakeFrom_;
}

void SurukleBirak::HareketOnce() {
  // shakeFrom_ is local to the present parent, so it must be restored before SetParent changes
  // that parent.
  StopShaking();
  if (auto* group = GroupOf(gameObject())) group->blocksRaycasts = false;
  SiraNo = kHeldNumber;
  gameObject().SetParent(canvass, true);
  engine::RectTransform::Require(gameObject()).SetSizeDelta({100.0f, 100.0f});
  engine::Vec3 scale;
  if (Manager && LiftScale(Manager->Difficulty(), scale)) transform().localScale = scale;
}

void SurukleBirak::HarekettenSonra(engine::Vec3 Konum) {
  // A slot compares SiraNo with its own number, so the held marker has to go before the board
  // handles the drop.
  SiraNo = Hafizasirano;
  // The board keeps the table: a piece from a tray joins it (a full table sends its oldest piece
  // home), one moved about on it stays one of its pieces.
  if (PieceBoard* board = Manager.get()) {
    engine::Ref<engine::GameObject> self = &gameObject();
    if (MasaSlot) {
      board->MasadanMasaya(self, Konum, DogruYer);
    } else {
      board->SlottanMasaya(self, Konum, DogruYer);
      // Read after the board call, because seating in a slot sets DogruYer; a seated piece does
      // not count as lying on the table.
      MasaSlot = !DogruYer;
    }
  }
  if (auto* group = GroupOf(gameObject())) group->blocksRaycasts = true;
}

void SurukleBirak::DonElle(const engine::Ref<engine::GameObject>& GelenObje) {
  GelenVeri = engine::Settings::GetInt(MenuControl::kDonmeKey);
  if (GelenVeri != 0) {
    if (GelenObje) GelenObje->transform().localEulerAngles.z = QuarterTurn(GelenObje->transform().localEulerAngles.z, -1);
    if (!HelpObje) return;
    if (Manager) Parcalist = Manager->WaitingPieces();
    revealSequence_ = StartSequence(SayacParcalarGelsin());
  }
}

void SurukleBirak::AnimasyonBitti() {
  if (Manager) Parcalist = Manager->WaitingPieces();
  revealSequence_ = StartSequence(SayacParcalarGelsin());
}

engine::Sequence SurukleBirak::SayacParcalarGelsin() {
  // Each step waits first, and an empty entry costs a wait too. After the last piece, one more
  // wait passes before the number is put back.
  while (true) {
    co_await engine::WaitSeconds(PacaGelSpeed);
    if (HangiID < static_cast<int>(Parcalist.size())) {
      if (auto& next = Parcalist[static_cast<std::size_t>(HangiID)]) next->SetActive(true);
      HangiID += 1;
    } else {
      SiraNo = Hafizasirano;
      co_return;
    }
  }
}

void SurukleBirak::KapatAc(bool gelendeg) {
  if (auto* group = GroupOf(gameObject())) group->blocksRaycasts = gelendeg;
}

void SurukleBirak::SayiDus() {
  if (Manager) Manager->Table().Take(&gameObject());
}

void SurukleBirak::Boyutlandir() {
  if (!m_DraggingIcon || !Manager) return;
  engine::Vec3 scale;
  if (LiftScale(Manager->Difficulty(), scale)) m_DraggingIcon->transform().localScale = scale;
}

void SurukleBirak::Donder(const engine::Ref<engine::GameObject>& DigerObtrans) { StartSequence(SayacA(DigerObtrans)); }

engine::Sequence SurukleBirak::SayacA(engine::Ref<engine::GameObject> DigerObtrans) {
  while (true) {
    if (transform().rotationZ() != 0.0f) {
      // One quarter per half second: from 180 the piece goes to 90, then 0, and is seated on the
      // third pass.
      transform().localEulerAngles.z = QuarterTurn(transform().localEulerAngles.z, -1);
    } else {
      gameObject().SetParent(DigerObtrans, true);
      if (Manager) Manager->Oturdu();
    }
    co_await engine::WaitSeconds(0.5f);
  }
}

void SurukleBirak::SetDraggedPosition(const engine::PointerEventData& data) {
  if (dragOnSurfaces && data.pointerEnter) {
    if (auto* rect = data.pointerEnter->GetComponent<engine::RectTransform>()) m_DraggingPlane = rect->rect();
    auto* rect = data.pointerEnter->GetComponent<engine::RectTransform>();
    engine::Vec3 world;
    // If the screen point cannot be mapped onto the surface under the pointer, the piece stays
    // where it was.
    if (rect != nullptr && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, data.position, world)) {
      globalMousePos = world;
      transform().SetPosition(globalMousePos);
    }
  }
}
