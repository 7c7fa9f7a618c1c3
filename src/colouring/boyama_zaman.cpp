// The colouring-time counter. Ticks short of a point are lost with the object.
#include "colouring/boyama_zaman.h"

#include "platform/settings_store.h"

void BoyamaZaman::Start() { StartSequence(Count()); }

engine::Sequence BoyamaZaman::Count() {
  for (;;) {
    co_await engine::WaitSeconds(kTickSeconds);
    if (++AtmislikZaman < kTicksPerPoint) continue;
    AtmislikZaman = 0;
    ++verilecekExp;
    engine::Settings::SetFloat(kArtiVerilecekExpKey,
                               engine::Settings::GetFloat(kArtiVerilecekExpKey, 0.0f) + static_cast<float>(verilecekExp));
    verilecekExp = 0;
  }
}
