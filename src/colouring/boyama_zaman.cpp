// The colouring-time counter. Ticks short of a point are lost with the object.
#include "colouring/boyama_zaman.h"

#include <algorithm>

#include "platform/settings_store.h"

void BoyamaZaman::Start() { StartSequence(Count()); }

engine::Sequence BoyamaZaman::Count() {
  for (;;) {
    co_await engine::WaitSeconds(kTickSeconds);
    if (++AtmislikZaman < kTicksPerPoint) continue;
    AtmislikZaman = 0;
    ++verilecekExp;
    using Norvale::Tintcraft::Logic::kMostExperience;
    const float waiting = engine::Settings::GetFloatIn(kArtiVerilecekExpKey, 0.0f, kMostExperience);
    engine::Settings::SetFloat(kArtiVerilecekExpKey, std::min(waiting + static_cast<float>(verilecekExp), kMostExperience));
    verilecekExp = 0;
  }
}
