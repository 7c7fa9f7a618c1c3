// What the engine (the UI event system) reads of input beyond the game's facade: the mouse as
// it really moved, without the movements a finger lends it, so one gesture is not seen twice.
#pragma once

#include "platform/input.h"
#include "platform/rendering.h"

namespace engine::input {

struct MouseButtons {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
};

struct RealMouse {
  bool present = false;  // a mouse event has come in this World: hovering means something
  Vec2 position;  // reference pixels, y up
  Vec2 delta;     // movement this frame
  MouseButtons buttons[3];
};

// Hooks the input step into the current World's Input phase, once per World; a World seen for
// the first time starts with no touches, keys or buttons held. Every facade call does this.
void EnsureFrameHook();

const RealMouse& Mouse();

// Converts between the top-left (feed, draw list) and bottom-left (Input, UI) conventions.
constexpr Vec2 FlipY(Vec2 p) { return {p.x, Screen::FlipY(p.y)}; }

}  // namespace engine::input
