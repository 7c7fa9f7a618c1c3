// Animation controllers: clips of keyframed properties, and the Animator component that plays
// them as named states, moved between states by bool parameters, triggers and exit times.
//
// Scenes describe their animations in code:
//
//   AnimationClip slide = AnimationClip().Position("Panel", {{0, {0, 0}}, {0.5f, {-4, 0}}});
//   auto* a = object->AddComponent<Animator>();
//   a->AddState("Idle");
//   a->AddState("Sol", slide);
//   a->AddTransition("Sol", "Idle").AtExitTime();
//   a->AddTransition(Animator::kAnyState, "Sol").WhenTrigger("Left");
//
// Tracks name their target by a path relative to the animated object ("" is the object itself),
// so an Animator copied with a template drives the copy's children, never the original's.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/types.h"

namespace engine {

// What a track writes on its target.
enum class AnimatedProperty {
  LocalPosition,  // Transform::localPosition (x, y, z)
  LocalScale,     // Transform::localScale (x, y, z)
  RotationZ,      // Transform::localEulerAngles.z, degrees
  Colour,         // tint (r, g, b, a) of the target's first Tintable component
  Alpha,          // tint alpha only; red, green and blue are kept
  Active,         // the target's own active flag; steps, never blends (non-zero is active)
};

// One key: a time in seconds from the start of the clip and up to four channels of value.
struct Keyframe {
  float time = 0.0f;
  std::array<float, 4> value{};
};

// Seconds by which a frame may fall short of a key or an exit time and still count as there:
// frame steps summed in floating point drift just below round figures.
inline constexpr float kKeyTolerance = 1e-5f;

struct AnimationTrack {
  std::string path;  // relative to the animated object; "" is the object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // kept sorted by time

  // Linear between neighbouring keys (a step for Active); the first / last value outside them.
  std::array<float, 4> Sample(float time) const;
};

template <class V>
struct Key {
  float time;
  V value;
};

// A short timeline. Each builder call adds one track and stretches the clip to its last key.
class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

  std::string name;
  float duration = 0.0f;  // seconds; grows with the tracks, or set with Length()
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  AnimationClip& Position(std::string path, std::initializer_list<Key<Vec3>> keys);
  AnimationClip& Scale(std::string path, std::initializer_list<Key<Vec3>> keys);
  AnimationClip& Rotation(std::string path, std::initializer_list<Key<float>> keys);
  AnimationClip& Colour(std::string path, std::initializer_list<Key<RgbaF>> keys);
  AnimationClip& Alpha(std::string path, std::initializer_list<Key<float>> keys);
  AnimationClip& Active(std::string path, std::initializer_list<Key<bool>> keys);
  AnimationClip& Length(float seconds);
  AnimationClip& Looping(bool on = true);
  AnimationClip& Add(AnimationTrack track);
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;  // multiplies the Animator's speed while in this state
};

struct AnimatorCondition {
  enum class Kind { BoolIs, Trigger };
  Kind kind = Kind::Trigger;
  std::string parameter;
  bool value = true;  // for BoolIs
};

// Taken when every condition holds and, with an exit time, once the source state's normalized
// time has reached it. A trigger it tests is used up when it is taken.
struct AnimatorTransition {
  std::string from;  // a state name, or Animator::kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state

  AnimatorTransition& WhenBool(std::string parameter, bool value = true);
  AnimatorTransition& WhenTrigger(std::string parameter);
  AnimatorTransition& AtExitTime(float normalizedTime = 1.0f);
};

class Animator : public ComponentOf<Animator> {
 public:
  // Source of transitions that may leave whichever state is current (except into itself).
  static constexpr const char* kAnyState = "Any State";

  using ExitListener = std::function<void(Animator& animator, const std::string& state)>;

  // --- definition (scene data) ---
  // The first state added is the default unless SetDefaultState names another. References
  // returned here stay valid while the Animator lives.
  AnimatorState& AddState(std::string name, AnimationClip clip = {});
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  AnimatorTransition& AddTransition(std::string from, std::string to);
  const AnimatorState* FindState(std::string_view name) const;

  // Called with the state's name whenever a state is left, by a transition or by Play of
  // another state. Listeners are copied with the Animator: one that needs the animated object
  // should reach it through the Animator it is given.
  int AddStateExitListener(ExitListener listener);
  int AddStateExitListener(std::function<void(const std::string& state)> listener);
  void RemoveStateExitListener(int id);

  // --- playing ---
  // Enters the state now at the given normalized time; the current state, if another, exits.
  // Replaying the current state restarts it without an exit. Unknown names are logged.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  // Triggers and bools share one table, so SetBool(name, false) also clears a trigger.
  void SetTrigger(std::string_view parameter) { SetBool(parameter, true); }
  void ResetTrigger(std::string_view parameter) { SetBool(parameter, false); }

  bool IsInState(std::string_view name) const { return hasState_ && current_ == name; }
  const std::string& currentState() const { return current_; }
  // Time in the current state over its clip's length: 1 at the end of the first pass, growing
  // past it (a looping state counts its passes). A clip of no length reads 1.
  float normalizedTime() const;
  float stateTime() const { return static_cast<float>(time_); }

  float speed = 1.0f;
  // Keep state and parameters while the object is inactive; otherwise re-activation restarts
  // in the default state with every parameter cleared.
  bool keepStateOnDisable = false;

  // --- lifecycle ---
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // Targets of the current state's tracks, looked up on entry. A copy starts empty so that a
  // copied Animator looks up its own object's children.
  struct Bindings {
    Bindings() = default;
    Bindings(const Bindings&) {}
    Bindings& operator=(const Bindings&) { return *this; }
    std::vector<Ref<GameObject>> targets;
  };

  const AnimatorState* CurrentState() const { return hasState_ ? FindState(current_) : nullptr; }
  void Enter(const AnimatorState& state, float normalizedTime, bool notifyExit);
  void EnterDefault();
  void Bind(const AnimatorState& state);
  void ApplyPose();
  bool ConditionsHold(const AnimatorTransition& t) const;
  const AnimatorTransition* DueTransition() const;

  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;
  std::string defaultState_;
  std::map<std::string, bool, std::less<>> parameters_;
  std::vector<std::pair<int, ExitListener>> exitListeners_;
  int nextListenerId_ = 1;

  bool hasState_ = false;
  std::string current_;
  double time_ = 0.0;  // seconds in the current state
  bool wasDisabled_ = false;
  int entries_ = 0;  // counts state entries, so a pose write can tell it was overtaken
  Bindings bindings_;
};

}  // namespace engine
