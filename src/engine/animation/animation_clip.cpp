// Keyframe sampling and the clip builder.
#include <algorithm>

#include "platform/animation.h"

namespace engine {

// Builds clips from typed keys and turns a track and a time back into values. Channels packs each
// value type into the same four floats, so one routine samples every kind of track. Sample needs
// its keys in time order, which Add ensures by sorting. Outside the keys it holds the first or
// last value; between them it blends linearly, except that Active tracks step.
std::array<float, 4> AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  // A step lands on the frame whose summed frame steps reach its key, rounding included.
  if (property == AnimatedProperty::Active) time += kKeyTolerance;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key strictly after `time`; its predecessor is at or before it.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // The two range checks above rule out begin and end, so both `next` and the key before it exist.
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (property == AnimatedProperty::Active || b.time <= a.time) return a.value;
  // With keys of 0 at 0 s and 10 at 2 s, time 0.5 gives f = 0.25 and a value of 2.5.
  const float f = (time - a.time) / (b.time - a.time);
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  return out;
}

namespace {

std::array<float, 4> Channels(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
std::array<float, 4> Channels(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
std::array<float, 4> Channels(bool v) { return {v ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f}; }
std::array<float, 4> Channels(RgbaF c) { return {c.r, c.g, c.b, c.a}; }

template <class V>
AnimationTrack Track(std::string path, AnimatedProperty property, std::initializer_list<Key<V>> keys) {
  AnimationTrack track{std::move(path), property, {}};
  track.keys.reserve(keys.size());
  for (const auto& k : keys) track.keys.push_back({k.time, Channels(k.value)});
  return track;
}

}  // namespace

AnimationClip& AnimationClip::Add(AnimationTrack track) {
  // Stable, so keys sharing a time keep their given order: in mid-track such a pair makes a jump,
  // reaching the second value at that time.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (!track.keys.empty()) duration = std::max(duration, track.keys.back().time);
  tracks.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::initializer_list<Key<Vec3>> keys) {
  return Add(Track(std::move(path), AnimatedProperty::LocalPosition, keys));
}
AnimationClip& AnimationClip::Scale(std::string path, std::initializer_list<Key<Vec3>> keys) {
  return Add(Track(std::move(path), AnimatedProperty::LocalScale, keys));
}
// Angles blend as plain numbers: halfway from 350 to 10 is 180, not 0.
AnimationClip& AnimationClip::Rotation(std::string path, std::initializer_list<Key<float>> keys) {
  return Add(Track(std::move(path), AnimatedProperty::RotationZ, keys));
}
AnimationClip& AnimationClip::Colour(std::string path, std::initializer_list<Key<RgbaF>> keys) {
  return Add(Track(std::move(path), AnimatedProperty::Colour, keys));
}
AnimationClip& AnimationClip::Alpha(std::string path, std::initializer_list<Key<float>> keys) {
  return Add(Track(std::move(path), AnimatedProperty::Alpha, keys));
}
AnimationClip& AnimationClip::Active(std::string path, std::initializer_list<Key<bool>> keys) {
  return Add(Track(std::move(path), AnimatedProperty::Active, keys));
}

// Sets the length outright, even shorter than the last key, but a later Add can raise it again:
// Length(1) and then a key at 2 s gives 2.
AnimationClip& AnimationClip::Length(float seconds) {
  duration = std::max(seconds, 0.0f);
  return *this;
}

AnimationClip& AnimationClip::Looping(bool on) {
  loop = on;
  return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
  conditions.push_back({AnimatorCondition::Kind::BoolIs, std::move(parameter), value});
  return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string parameter) {
  conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(parameter), true});
  return *this;
}

// A fraction of the clip's length, so 0.5 of a 2 s clip is 1 s; values above 1 fall in later
// loops.
AnimatorTransition& AnimatorTransition::AtExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

}  // namespace engine
