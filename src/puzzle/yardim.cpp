// The puzzle help: a rewarded ad (or the space bar) buys one piece that flies from the help
// marker to its cell, speeding up as it goes, turns upright in quarter turns and is seated. The
// help button's re-enable countdown and pulse, and the ad rhythm of a puzzle start.
#include <algorithm>
#include <cmath>

#include "ads/test_reklam.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/slot.h"
#include "puzzle/surukle_birak.h"
#include "shell/shell_names.h"

namespace {

TestReklam* Scheduler() {
  auto music = engine::GameObject::Find(shell::kMusicObject);
  return music ? music->GetComponent<TestReklam>() : nullptr;
}

float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The piece's own number; a piece held by a finger carries a marker instead.
int PieceNumber(const SurukleBirak& piece) {
  return piece.SiraNo == SurukleBirak::kHeldNumber ? piece.Hafizasirano : piece.SiraNo;
}

}  // namespace

void GameManager::ReklamSayaciniYenile() {
  TestReklam* ads = Scheduler();
  if (ads == nullptr) return;
  ads->StopSayacReklam();
  ads->SetReklamZaman(TestReklam::kCountdownSeconds);
  // The first, third, fifth... puzzle start of a run tries an interstitial at once.
  if (ads->TurAt == 1) {
    ads->TurAt = 0;
  } else if (ads->TurAt == 0) {
    ads->GecisReklamiGoster();
    ads->TurAt = 1;
  }
  ads->StartSayacReklam();
}

void GameManager::OdulluReklamGoster() {
  if (Oyunbitti) return;
  if (_ses2) _ses2->Play();
  TestReklam* ads = Scheduler();
  if (ads == nullptr || ads->OdulluReklamGoster(this) != TestReklam::YardimYolu::ReklamYok) return;
  // Nothing came (no ad was ready): the button does not rest, the next tap may find one.
  if (auto* button = OdulButtonu ? OdulButtonu->GetComponent<engine::Button>() : nullptr) button->interactable = true;
}

engine::GameObject* GameManager::HedefHucre() const {
  const auto* piece = Bosta ? Bosta->GetComponent<SurukleBirak>() : nullptr;
  if (piece == nullptr || !MoD || HangiChildID < 0 || HangiChildID >= MoD->childCount()) return nullptr;
  const engine::GameObject* layout = MoD->GetChild(HangiChildID);
  const int number = PieceNumber(*piece);
  return number >= 0 && number < layout->childCount() ? layout->GetChild(number) : nullptr;
}

void GameManager::YardimEt() {
  if (Bosta) return;  // one help at a time
  // The piece in the child's hand stays there: the help takes another.
  auto unseated = [](const engine::Ref<engine::GameObject>& p, bool inTrayOnly) {
    const auto* drag = p ? p->GetComponent<SurukleBirak>() : nullptr;
    return drag != nullptr && !drag->DogruYer && drag->SiraNo != SurukleBirak::kHeldNumber &&
           (!inTrayOnly || !drag->MasaSlot);
  };
  auto chosen = std::find_if(TumParcalar.begin(), TumParcalar.end(), [&](const auto& p) { return unseated(p, true); });
  if (chosen == TumParcalar.end())
    chosen = std::find_if(TumParcalar.begin(), TumParcalar.end(), [&](const auto& p) { return unseated(p, false); });
  if (chosen == TumParcalar.end()) return;

  engine::Ref<engine::GameObject> piece = *chosen;
  TumParcalar.erase(chosen);
  auto* drag = piece->GetComponent<SurukleBirak>();
  // A piece still waiting to be revealed is shown now, with what its first show would set, so
  // that it can fly at once.
  if (!piece->activeSelf()) {
    piece->SetActive(true);
    if (!drag->m_DraggingIcon) drag->m_DraggingIcon = piece;
    if (!drag->canvass) drag->canvass = engine::GameObject::Find(puzzle::kImageAndMapObject);
    if (!drag->Manager) drag->Manager = this;
  }
  // Carried off the table, it leaves its place there free.
  masa_.Take(piece.get());
  drag->MasaSlot = false;
  startTime = engine::Time::time();
  Bosta = piece;
  if (BostaIlkKonumOlsun) {
    piece->SetParent(BostaIlkKonumOlsun, true);
    piece->transform().SetPosition(BostaIlkKonumOlsun->transform().position());
  }
  if (MoD) {
    for (int i = 0; i < std::min(4, MoD->childCount()); ++i) {
      if (MoD->GetChild(i)->activeSelf()) {
        HangiChildID = i;
        break;
      }
    }
  }
  const engine::GameObject* cell = HedefHucre();
  journeyLength = cell != nullptr ? Distance(piece->transform().position(), cell->transform().position()) : 0.0f;
  piece->SetParent(drag->canvass, true);
  drag->Boyutlandir();
  drag->KapatAc(false);  // a finger cannot catch the piece in flight
  YarimHareket = true;
  NabizZaman = kNabizTicks;
}

void GameManager::Update() {
  if (YarimHareket) {
    engine::GameObject* cell = HedefHucre();
    if (cell == nullptr) {
      // The board lost the piece's cell: drop the help rather than fly forever.
      YarimHareket = false;
      Bosta = nullptr;
    } else {
      const engine::Vec3 here = Bosta->transform().position();
      const engine::Vec3 there = cell->transform().position();
      if (Distance(here, there) > kSeatDistance) {
        // Each frame covers a growing share of what is left: slow at first, then faster.
        const float f = journeyLength > 0.0f
                            ? std::clamp((engine::Time::time() - startTime) * speed / journeyLength, 0.0f, 1.0f)
                            : 1.0f;
        Bosta->transform().SetPosition(here + (there - here) * f);
      } else {
        if (auto* drag = Bosta->GetComponent<SurukleBirak>()) drag->Donder(cell);
        YarimHareket = false;
      }
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) YardimEt();
}

void GameManager::Oturdu() {
  YarimHareket = false;
  engine::GameObject* cell = HedefHucre();
  Slot* slot = cell != nullptr && cell->childCount() > 0 ? cell->GetChild(0)->GetComponent<Slot>() : nullptr;
  if (slot != nullptr) slot->SlotTetikleElle(Bosta);
  Bosta = nullptr;
}

void GameManager::YardimButonuTik() {
  if (!OdulButtonu) return;
  if (auto* button = OdulButtonu->GetComponent<engine::Button>(); button != nullptr && !button->interactable) {
    if (--OdulReklamZamani <= 0) {
      button->interactable = true;
      OdulReklamZamani = kOdulReklamTicks;
    }
  }
  NabizZaman -= 1;
  if (auto* animator = OdulButtonu->GetComponent<engine::Animator>()) animator->SetBool(kPulseParameter, NabizZaman <= 0);
}
