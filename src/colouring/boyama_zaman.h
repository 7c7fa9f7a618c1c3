// Colouring time as experience: one point for every 12 seconds of game time the counter's
// object lives, added to the store for the level bar to collect.
#pragma once

#include "colouring/colouring_names.h"
#include "platform/scene.h"
#include "platform/timing.h"

class BoyamaZaman : public engine::ComponentOf<BoyamaZaman> {
 public:
  static constexpr const char* kArtiVerilecekExpKey = Norvale::Tintcraft::Logic::kArtiVerilecekExpKey;
  static constexpr float kTickSeconds = 0.2f;
  static constexpr int kTicksPerPoint = 60;


  void Start() override;

 private:
  int AtmislikZaman = 0;  // "sixty time": ticks counted towards the next point
  int verilecekExp = 0;   // experience to be given

  engine::Sequence Count();
};
