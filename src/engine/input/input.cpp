// Input state: the queue the feeds fill, and the per-frame step that turns it into what the
// Input facade answers.
#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/input/world_hook.h"

namespace engine {
namespace {

constexpr int kMouseButtons = 3;
constexpr int kKeys = 6;

struct Event {
  enum class Kind { MouseMove, MouseButton, Wheel, TouchBegin, TouchMove, TouchEnd, TouchCancel, Key };
  Kind kind;
  int id = 0;  // button, finger or key
  bool down = false;
  Vec2 position;  // y up
};

struct Finger {
  Touch touch;
  bool changedThisFrame = false;
};

struct State {
  std::deque<Event> queue;
  input::RealMouse mouse;
  std::vector<Finger> fingers;
  // The first finger down stands in for the left mouse button.
  int primaryFinger = -1;
  input::MouseButtons fingerButton;
  bool mouseMoved = false;  // this frame
  Vec2 pointerPosition;  // the mouse or the primary finger, whichever moved last
  Vec2 wheel;
  std::array<input::MouseButtons, kKeys> keys{};
};

State& S() {
  static State state;
  return state;
}

void ClearEdges(input::MouseButtons& b) { b.down = b.up = false; }

Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

bool MouseEdgeThisFrame() {
  for (const auto& b : S().mouse.buttons)
    if (b.down || b.up) return true;
  return false;
}

void MoveMouse(Vec2 position) {
  State& s = S();
  s.mouse.present = true;
  s.pointerPosition = position;
  if (position == s.mouse.position) return;
  s.mouse.delta = s.mouse.delta + (position - s.mouse.position);
  s.mouse.position = position;
  s.mouseMoved = true;
}

bool Ended(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Applies one event; false when it must wait for the next frame because the thing it changes
// already changed this frame (a press and a release of one button are never merged into one
// frame, so every press is seen and the order of events is kept).
bool Apply(const Event& e) {
  State& s = S();
  switch (e.kind) {
    case Event::Kind::MouseMove:
      if (MouseEdgeThisFrame()) return false;
      MoveMouse(e.position);
      return true;
    case Event::Kind::MouseButton: {
      if (MouseEdgeThisFrame()) return false;
      auto& b = s.mouse.buttons[e.id];
      if (!e.down && (s.mouseMoved || e.position != s.mouse.position)) {
        // A release is seen in a frame of its own, after the last movement, so that a drag
        // gets every step of the way before it ends.
        if (!s.mouseMoved) MoveMouse(e.position);
        return false;
      }
      MoveMouse(e.position);
      if (b.held == e.down) return true;
      b.held = e.down;
      (e.down ? b.down : b.up) = true;
      return true;
    }
    case Event::Kind::Wheel:
      s.wheel = s.wheel + e.position;
      return true;
    case Event::Kind::TouchBegin: {
      Finger* f = FindFinger(e.id);
      if (f != nullptr) {
        if (f->changedThisFrame) return false;
        if (!Ended(f->touch)) return true;  // already down: a repeated begin means nothing
        std::erase_if(s.fingers, [&](const Finger& g) { return g.touch.fingerId == e.id; });
      }
      s.fingers.push_back({Touch{e.id, e.position, {}, TouchPhase::Began}, true});
      if (s.primaryFinger < 0 && !s.fingerButton.up) {
        s.primaryFinger = e.id;
        s.fingerButton = {true, true, false};
        s.pointerPosition = e.position;
      }
      return true;
    }
    case Event::Kind::TouchMove: {
      Finger* f = FindFinger(e.id);
      if (f == nullptr || Ended(f->touch)) return true;
      if (f->touch.phase == TouchPhase::Began && f->changedThisFrame) return false;
      f->touch.deltaPosition = f->touch.deltaPosition + (e.position - f->touch.position);
      f->touch.position = e.position;
      f->touch.phase = TouchPhase::Moved;
      f->changedThisFrame = true;
      if (e.id == s.primaryFinger) s.pointerPosition = e.position;
      return true;
    }
    case Event::Kind::TouchEnd:
    case Event::Kind::TouchCancel: {
      Finger* f = FindFinger(e.id);
      if (f == nullptr || Ended(f->touch)) return true;
      if (f->changedThisFrame) return false;  // the end gets a frame of its own, as a release does
      f->touch.phase = e.kind == Event::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      f->changedThisFrame = true;
      if (e.id == s.primaryFinger) {
        s.primaryFinger = -1;
        s.fingerButton.held = false;
        s.fingerButton.up = true;
      }
      return true;
    }
    case Event::Kind::Key: {
      auto& k = s.keys[static_cast<std::size_t>(e.id)];
      if (k.down || k.up) return false;
      if (k.held == e.down) return true;
      k.held = e.down;
      (e.down ? k.down : k.up) = true;
      return true;
    }
  }
  return true;
}

void Advance() {
  State& s = S();
  for (auto& b : s.mouse.buttons) ClearEdges(b);
  s.mouse.delta = {};
  s.mouseMoved = false;
  ClearEdges(s.fingerButton);
  for (auto& k : s.keys) ClearEdges(k);
  s.wheel = {};
  std::erase_if(s.fingers, [](const Finger& f) { return Ended(f.touch); });
  for (auto& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
    f.changedThisFrame = false;
  }
  while (!s.queue.empty() && Apply(s.queue.front())) s.queue.pop_front();
}

PerWorldHook& Hook() {
  static PerWorldHook hook;
  return hook;
}

void Queue(Event e) {
  input::EnsureFrameHook();
  S().queue.push_back(e);
}

const input::MouseButtons& Button(int button) {
  static const input::MouseButtons none;
  input::EnsureFrameHook();
  if (button < 0 || button >= kMouseButtons) return none;
  return S().mouse.buttons[button];
}

const input::MouseButtons& KeyState(KeyCode key) {
  input::EnsureFrameHook();
  return S().keys[static_cast<std::size_t>(key)];
}

bool UsesFinger(int button) { return button == 0; }

}  // namespace

namespace input {

void EnsureFrameHook() {
  if (Hook().Ensure(FramePhase::Input, Advance)) S() = State{};
}

const RealMouse& Mouse() {
  EnsureFrameHook();
  return S().mouse;
}

}  // namespace input

// ---------------------------------------------------------------------------------------------
// The facade

int Input::touchCount() {
  input::EnsureFrameHook();
  return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return {};
  return S().fingers[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButton(int button) {
  return Button(button).held || (UsesFinger(button) && S().fingerButton.held);
}
bool Input::GetMouseButtonDown(int button) {
  return Button(button).down || (UsesFinger(button) && S().fingerButton.down);
}
bool Input::GetMouseButtonUp(int button) { return Button(button).up || (UsesFinger(button) && S().fingerButton.up); }

Vec3 Input::mousePosition() {
  input::EnsureFrameHook();
  return Vec3(S().pointerPosition);
}

Vec2 Input::mouseScrollDelta() {
  input::EnsureFrameHook();
  return S().wheel;
}

float Input::GetAxis(std::string_view name) {
  // A tenth per notch, the scale the wheel axis conventionally has.
  return name == "Mouse ScrollWheel" ? mouseScrollDelta().y * 0.1f : 0.0f;
}

bool Input::GetKey(KeyCode key) { return KeyState(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyState(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyState(key).up; }

// ---------------------------------------------------------------------------------------------
// Feeds

void InputFeed::MouseMove(Vec2 topLeftPosition) {
  Queue({Event::Kind::MouseMove, 0, false, input::FlipY(topLeftPosition)});
}

void InputFeed::MouseButton(int button, bool down, Vec2 topLeftPosition) {
  if (button < 0 || button >= kMouseButtons) return;
  Queue({Event::Kind::MouseButton, button, down, input::FlipY(topLeftPosition)});
}

void InputFeed::Wheel(float dy, float dx) { Queue({Event::Kind::Wheel, 0, false, {dx, dy}}); }

void InputFeed::TouchBegin(int fingerId, Vec2 topLeftPosition) {
  Queue({Event::Kind::TouchBegin, fingerId, true, input::FlipY(topLeftPosition)});
}

void InputFeed::TouchMove(int fingerId, Vec2 topLeftPosition) {
  Queue({Event::Kind::TouchMove, fingerId, true, input::FlipY(topLeftPosition)});
}

void InputFeed::TouchEnd(int fingerId) { Queue({Event::Kind::TouchEnd, fingerId, false, {}}); }
void InputFeed::TouchCancel(int fingerId) { Queue({Event::Kind::TouchCancel, fingerId, false, {}}); }

void InputFeed::Key(KeyCode key, bool down) { Queue({Event::Kind::Key, static_cast<int>(key), down, {}}); }

bool InputFeed::KeyFromName(std::string_view name, KeyCode& key) {
  static constexpr std::pair<std::string_view, KeyCode> kNames[] = {
      {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
      {"Down", KeyCode::DownArrow}, {"Space", KeyCode::Space},      {"Escape", KeyCode::Escape},
  };
  for (const auto& [n, k] : kNames)
    if (n == name) {
      key = k;
      return true;
    }
  return false;
}

}  // namespace engine
