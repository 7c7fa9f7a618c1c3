// Balloons: a streak of quickly seated pieces, one every 30 seconds and one at the end of a
// puzzle; on the colouring screen the requests of the drawing board and the photo. And the
// callback that hides a balloon when its flight is over.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/timing.h"

class BalonOlay : public engine::ComponentOf<BalonOlay> {
 public:
  static constexpr const char* kBalonGelsinOperation = "BalonGelsin";
  static constexpr int kPeriodTicks = 30;
  static constexpr int kStreakTicks = 5;
  static constexpr int kEndBalloon = 3;
  static constexpr int kPeriodicBalloon = 2;

  std::vector<engine::Ref<engine::GameObject>> Balonlar;  // the balloons
  int FastZaman = 5;  // ticks a quick streak may take
  int ParcaTamamlamaSayisi = 0;  // pieces in the current streak
  bool oyunbitti = false;  // the game is over

  BalonOlay();
  void Start() override;
  void ParcaTamamla(int oyunzorluk);  // a piece is seated
  void BalonGelsin(int BalonID);  // let a balloon go

 private:
  int Zaman = 0;  // ticks since the last seated piece
  int OylamaZaman = 0;  // ticks since the last timed balloon
  int OyunZorluk = 1;  // difficulty of the last seated piece

  engine::Sequence Timer();
  void Launch(int index);
};

// On each balloon: hides it when its "Ballons" state is left.
class BalonAnimasyon : public engine::ComponentOf<BalonAnimasyon> {
 public:
  void Awake() override;

 private:
  int listener_ = -1;
};
