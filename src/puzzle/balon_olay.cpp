// Balloon requests, the streak and period timer, and hiding a balloon after its flight.
#include "puzzle/balon_olay.h"

#include "platform/animation.h"
#include "puzzle/puzzle_names.h"
#include "shell/shell_names.h"

// Sends balloons off and hides them after the flight. ParcaTamamla feeds the counters that the
// Timer loop, begun in Start, reads once a second, and both the timer and outside requests go
// through BalonGelsin, which picks by scene and game state before Launch plays the animation.
// BalonAnimasyon then switches the balloon off when that state ends.
BalonOlay::BalonOlay() { RegisterOperation(kBalonGelsinOperation, &BalonOlay::BalonGelsin); }

void BalonOlay::Start() {
  OyunZorluk = 1;
  Zaman = 0;
  FastZaman = kStreakTicks;
  StartSequence(Timer());
}

void BalonOlay::ParcaTamamla(int oyunzorluk) {
  ParcaTamamlamaSayisi += 1;
  Zaman = 0;
  OyunZorluk = oyunzorluk;
  if (oyunzorluk == 1) FastZaman = 5;
  if (oyunzorluk == 2) FastZaman = 10;
  if (oyunzorluk == 3) FastZaman = 20;
}

void BalonOlay::Launch(int index) {
  // A request for a balloon the scene does not have lets nothing go.
  if (index < 0 || index >= static_cast<int>(Balonlar.size()) || !Balonlar[static_cast<std::size_t>(index)]) return;
  engine::GameObject& balloon = *Balonlar[static_cast<std::size_t>(index)];
  balloon.SetActive(true);
  if (auto* animator = balloon.GetComponent<engine::Animator>()) animator->Play(puzzle::kBalloonState);
}

void BalonOlay::BalonGelsin(int BalonID) {
  // On this screen one balloon flies at a time, and oyunbitti is not consulted.
  if (engine::SceneManager::ActiveSceneName() == shell::kColoringScene) {
    for (const auto& balloon : Balonlar)
      if (balloon) balloon->SetActive(false);
    Launch(BalonID);
    return;
  }
  if (!oyunbitti) {
    if (BalonID == 0) {
      // The upper bound is excluded, so request 0 lets go balloon 0 or 1.
      Launch(engine::Random::Range(0, 2));
      return;
    }
    Launch(BalonID);
  }
  // Launched just above while oyunbitti was still false; setting the flag only now lets this
  // balloon out and holds back later ones.
  if (BalonID == kEndBalloon) {
    if (Balonlar.size() > static_cast<std::size_t>(kPeriodicBalloon) && Balonlar[kPeriodicBalloon])
      Balonlar[kPeriodicBalloon]->SetActive(false);
    oyunbitti = true;
  }
}

engine::Sequence BalonOlay::Timer() {
  while (true) {
    // Pieces seated at 0, 4 and 8 s make a streak of three; a gap of more than 5 ticks drops the
    // count below.
    if (FastZaman >= Zaman && ParcaTamamlamaSayisi > 2) {
      BalonGelsin(0);
      ParcaTamamlamaSayisi = 0;
    }
    co_await engine::WaitSeconds(1.0f);
    Zaman += 1;
    OylamaZaman += 1;
    if (Zaman > kStreakTicks) {
      Zaman = 0;
      ParcaTamamlamaSayisi = 0;
    }
    if (OylamaZaman >= kPeriodTicks) {
      BalonGelsin(kPeriodicBalloon);
      OylamaZaman = 0;
    }
  }
}

void BalonAnimasyon::Awake() {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  // A second Awake must not add a second listener.
  if (animator == nullptr || listener_ >= 0) return;
  listener_ = animator->AddStateExitListener([](engine::Animator& a, const std::string& state) {
    if (state == puzzle::kBalloonState) a.gameObject().SetActive(false);
  });
}
