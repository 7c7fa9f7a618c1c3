// A control's escape action, whose listeners the scene sets; and the OS cursor's status flag,
// which nothing acts on.
#pragma once

#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

class EscapeEvent : public engine::ComponentOf<EscapeEvent> {
 public:
  engine::UiEvent<> escapeEvent;

  EscapeEvent() { RegisterOperation("OnEscapeClick", &EscapeEvent::OnEscapeClick); }
  void OnEscapeClick() { escapeEvent.Invoke(); }
};

class OSCursorManager : public engine::ComponentOf<OSCursorManager> {
 public:
  enum class CursorStatus : std::int32_t { ENABLED = 0, DISABLED = 1 };
  CursorStatus status = CursorStatus::ENABLED;
};

}  // namespace Norvale::Tintcraft::Logic
