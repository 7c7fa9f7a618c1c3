// Input as the game reads it: touches with phases, mouse buttons and position, the wheel, and a
// few keys. Screen positions are screen points as rendering.h defines them (pixels of the
// 1920 x 1080 reference frame, origin bottom-left, y up), the space the UI event system uses too.
//
// The state only changes in the Input phase of a frame: whatever a backend or the automation
// driver feeds between frames becomes visible at the start of the next frame, and the
// "went down / went up this frame" answers hold for exactly that one frame.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // reference pixels, origin bottom-left
  Vec2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { LeftArrow, RightArrow, UpArrow, DownArrow, Space, Escape };

class Input {
 public:
  // Touches in the order their fingers went down. A finger that lifted shows once more with
  // phase Ended (or Canceled), then disappears.
  static int touchCount();
  static Touch GetTouch(int index);  // out of range: a default Touch

  // Mouse buttons: 0 left, 1 right, 2 middle. The first touch also drives button 0 and the
  // position, so code written for the mouse works with a finger too.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();  // z is 0
  // Wheel movement this frame; y > 0 is turning forward (away from the user).
  static Vec2 mouseScrollDelta();
  // Only "Mouse ScrollWheel" (wheel y, a tenth per notch); other names read 0.
  static float GetAxis(std::string_view name);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
};

// How input gets in: the desktop backend turns SDL events into these calls, the automation
// driver its script commands. Positions are reference-frame pixels with the origin at the
// top-left and y pointing down (window and script coordinates); Input reports them y-up.
// Calls queue events in order; they take effect at the next frame's Input phase.
class InputFeed {
 public:
  static void MouseMove(Vec2 topLeftPosition);
  static void MouseButton(int button, bool down, Vec2 topLeftPosition);
  static void Wheel(float dy, float dx = 0.0f);
  static void TouchBegin(int fingerId, Vec2 topLeftPosition);
  static void TouchMove(int fingerId, Vec2 topLeftPosition);
  static void TouchEnd(int fingerId);
  static void TouchCancel(int fingerId);
  static void Key(KeyCode key, bool down);
  // Parses "Left", "Right", "Up", "Down", "Space", "Escape"; false when unknown.
  static bool KeyFromName(std::string_view name, KeyCode& key);
};

}  // namespace engine
