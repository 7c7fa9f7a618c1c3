// The Animator: state entry and exit, parameters, transitions, and writing the sampled pose.
#include <algorithm>
#include <cmath>

#include "platform/animation.h"
#include "platform/log.h"
#include "platform/tint.h"
#include "platform/timing.h"

namespace engine {

// Plays clips as named states: Update advances the clock, writes the sampled pose onto the
// objects, then takes at most one due transition. Play, the default state and transitions all go
// through Enter, which sets the clock, resolves track paths to objects, writes the pose at once
// and tells exit listeners last. The first state added becomes the default. A pose write or a
// listener may itself enter another state, so entries_ counts entries to let a pose in progress
// notice and stop.
AnimatorState& Animator::AddState(std::string name, AnimationClip clip) {
  if (defaultState_.empty()) defaultState_ = name;
  if (clip.name.empty()) clip.name = name;
  states_.push_back({std::move(name), std::move(clip), 1.0f});
  return states_.back();
}

// Neither name is checked here; a transition to an unknown state is simply never due. Among
// several due from the same source, the one added first wins.
AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
  transitions_.push_back({std::move(from), std::move(to), {}, false, 1.0f});
  return transitions_.back();
}

const AnimatorState* Animator::FindState(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

int Animator::AddStateExitListener(ExitListener listener) {
  exitListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

int Animator::AddStateExitListener(std::function<void(const std::string& state)> listener) {
  return AddStateExitListener([fn = std::move(listener)](Animator&, const std::string& state) { fn(state); });
}

void Animator::RemoveStateExitListener(int id) {
  std::erase_if(exitListeners_, [id](const auto& entry) { return entry.first == id; });
}

// Playing the current state again restarts it, but exit listeners hear nothing because the name
// does not change.
void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorState* target = FindState(state);
  if (target == nullptr) {
    Log::Error("Animator on \"" + gameObject().name() + "\" has no state \"" + std::string(state) + "\"");
    return;
  }
  Enter(*target, normalizedTime, true);
}

void Animator::SetBool(std::string_view parameter, bool value) {
  if (auto it = parameters_.find(parameter); it != parameters_.end()) {
    it->second = value;
  } else {
    parameters_.emplace(std::string(parameter), value);
  }
}

bool Animator::GetBool(std::string_view parameter) const {
  const auto it = parameters_.find(parameter);
  return it != parameters_.end() && it->second;
}

// Not wrapped for loops: 5 s into a looping 2 s clip gives 2.5. No state, or a clip without
// length, counts as finished.
float Animator::normalizedTime() const {
  const AnimatorState* s = CurrentState();
  if (s == nullptr || s->clip.duration <= 0.0f) return 1.0f;
  return static_cast<float>(time_ / s->clip.duration);
}

void Animator::OnEnable() {
  if (!wasDisabled_ || keepStateOnDisable) return;
  // Coming back after being hidden: start over, as on the first show.
  wasDisabled_ = false;
  // Cleared first, so a trigger or bool left from before cannot fire a transition out of the
  // default state.
  parameters_.clear();
  EnterDefault();
}

void Animator::OnDisable() { wasDisabled_ = true; }

void Animator::Start() {
  // A Play before the first show wins over the default state.
  if (!hasState_) EnterDefault();
}

void Animator::Update() {
  const AnimatorState* state = CurrentState();
  if (state == nullptr) return;
  // Negative speed runs the clock back to zero and holds it there.
  time_ = std::max(0.0, time_ + static_cast<double>(Time::deltaTime() * speed * state->speed));
  ApplyPose();
  // Checked after the pose, so the old state's last frame is written before the next one takes
  // over. It goes by current_, which ApplyPose may have changed.
  if (const AnimatorTransition* t = DueTransition()) {
    // Used triggers are cleared before Enter, so exit listeners already see them off and may set
    // them again.
    for (const auto& c : t->conditions)
      if (c.kind == AnimatorCondition::Kind::Trigger) SetBool(c.parameter, false);
    Enter(*FindState(t->to), 0.0f, true);
  }
}

void Animator::EnterDefault() {
  if (const AnimatorState* s = FindState(defaultState_)) Enter(*s, 0.0f, false);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime, bool notifyExit) {
  const bool leaving = hasState_ && current_ != state.name;
  const std::string left = current_;
  hasState_ = true;
  current_ = state.name;
  // Raised before the pose is written, so an outer ApplyPose that led here stops its loop.
  ++entries_;
  time_ = static_cast<double>(std::max(0.0f, normalizedTime) * state.clip.duration);

  Bind(state);
  ApplyPose();

  // Listeners run last, on a copy: they may play another state or change the listener list.
  if (leaving && notifyExit) {
    const auto listeners = exitListeners_;
    for (const auto& [id, fn] : listeners) fn(*this, left);
  }
}

namespace {

Tintable* FirstTintable(const GameObject& object) {
  for (const auto& c : object.components())
    if (auto* t = dynamic_cast<Tintable*>(c.get()); t != nullptr && !c->IsDestroyed()) return t;
  return nullptr;
}

void Write(GameObject& target, AnimatedProperty property, const std::array<float, 4>& v) {
  Transform& tr = target.transform();
  switch (property) {
    case AnimatedProperty::LocalPosition:
      tr.localPosition = {v[0], v[1], v[2]};
      break;
    case AnimatedProperty::LocalScale:
      tr.localScale = {v[0], v[1], v[2]};
      break;
    case AnimatedProperty::RotationZ:
      tr.localEulerAngles.z = v[0];
      break;
    case AnimatedProperty::Colour:
      if (Tintable* t = FirstTintable(target)) t->SetTint({v[0], v[1], v[2], v[3]});
      break;
    case AnimatedProperty::Alpha:
      if (Tintable* t = FirstTintable(target)) {
        RgbaF c = t->GetTint();
        c.a = v[0];
        t->SetTint(c);
      }
      break;
    case AnimatedProperty::Active:
      // Called only on a change, as the same sampled value comes back frame after frame.
      if (target.activeSelf() != (v[0] != 0.0f)) target.SetActive(v[0] != 0.0f);
      break;
  }
}

}  // namespace

// Keeps one entry per track in track order, since ApplyPose pairs them by index; a null target is
// skipped there.
void Animator::Bind(const AnimatorState& state) {
  bindings_.targets.clear();
  for (const auto& track : state.clip.tracks)
    bindings_.targets.emplace_back(track.path.empty() ? &gameObject() : gameObject().FindChild(track.path));
}

void Animator::ApplyPose() {
  const AnimatorState* state = CurrentState();
  if (state == nullptr) return;
  // A fresh copy carries no bindings: look its own targets up.
  if (bindings_.targets.size() != state->clip.tracks.size()) Bind(*state);
  const AnimationClip& clip = state->clip;
  const double length = clip.duration;
  // At 5 s a looping 2 s clip samples 1 s, and at exactly 2 s it is back at 0; a clip that does
  // not loop holds its end.
  const auto t = static_cast<float>(clip.loop && length > 0.0 ? std::fmod(time_, length) : std::min(time_, length));
  // An Active key can hide an object whose OnDisable plays another state here; the rest of
  // this pose then no longer applies.
  const int entry = entries_;
  for (std::size_t i = 0; i < clip.tracks.size() && entry == entries_; ++i)
    if (GameObject* target = bindings_.targets[i].get()) Write(*target, clip.tracks[i].property, clip.tracks[i].Sample(t));
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const bool value = GetBool(c.parameter);
    // A bool never set reads as false, so WhenBool with false can hold from the start.
    if (c.kind == AnimatorCondition::Kind::Trigger ? !value : value != c.value) return false;
  }
  // Without conditions a transition waits for the end of its state, exit time or not.
  const bool needsExit = t.hasExitTime || t.conditions.empty();
  if (!needsExit) return true;
  const AnimatorState* s = CurrentState();
  // time_ is not wrapped, so exit time 0.75 on a 2 s clip is reached at 1.5 s and stays reached
  // through later loops.
  const double exitAt = static_cast<double>((t.hasExitTime ? t.exitTime : 1.0f) * (s != nullptr ? s->clip.duration : 0.0f));
  return time_ + static_cast<double>(kKeyTolerance) >= exitAt;
}

// Any-state transitions skip the current state, or a bool that stays set would restart its own
// target every frame. A transition naming the same state at both ends is still allowed by the
// second loop.
const AnimatorTransition* Animator::DueTransition() const {
  // Transitions from any state come first, as they interrupt whatever is playing.
  for (const auto& t : transitions_)
    if (t.from == kAnyState && t.to != current_ && FindState(t.to) != nullptr && ConditionsHold(t)) return &t;
  for (const auto& t : transitions_)
    if (t.from == current_ && FindState(t.to) != nullptr && ConditionsHold(t)) return &t;
  return nullptr;
}

}  // namespace engine
