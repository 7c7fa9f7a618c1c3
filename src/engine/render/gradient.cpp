// Colour gradients and materials.
#include <algorithm>

#include "platform/rendering.h"

namespace engine {
namespace {

// Keys need not be sorted: the neighbours of t are found by time, so the order of the lists
// never changes the colour.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get get) {
  if (keys.empty()) return none;
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const Key& k : keys) {
    // Of keys sharing a time, the last listed becomes `before` and the first listed `after`, so
    // two keys at 0.5 make a hard step from the first to the second.
    if (k.time <= t && (before == nullptr || k.time >= before->time)) before = &k;
    if (k.time >= t && (after == nullptr || k.time < after->time)) after = &k;
  }
  if (before == nullptr) return get(*after);
  // Past the last key its value holds. Fixed takes the next key's value, not the previous one's:
  // with keys at 0 and 1, t = 0.25 gives the key at 1.
  if (after == nullptr || mode == Gradient::Mode::Fixed) return get(after != nullptr ? *after : *before);
  const float span = after->time - before->time;
  // The span is zero when t falls exactly on a key, which would divide 0 by 0. Otherwise keys at
  // 0.2 and 0.6 with t = 0.3 give f = 0.25.
  const float f = span <= 0.0f ? 0.0f : (t - before->time) / span;
  return get(*before) + (get(*after) - get(*before)) * f;
}

// Carries just the operators Sample blends with; alpha is sampled from its own keys.
struct Rgb {
  float r, g, b;
  friend Rgb operator+(Rgb x, Rgb y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }
  friend Rgb operator-(Rgb x, Rgb y) { return {x.r - y.r, x.g - y.g, x.b - y.b}; }
  friend Rgb operator*(Rgb x, float s) { return {x.r * s, x.g * s, x.b * s}; }
};

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colours);
  alphaKeys = std::move(alphas);
}

RgbaF Gradient::Evaluate(float time) const {
  const float t = std::clamp(time, 0.0f, 1.0f);
  // A colour key's own alpha is ignored here. Without keys the result is opaque white.
  const Rgb c = Sample(colorKeys, t, mode, Rgb{1, 1, 1},
                       [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
  const float a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {c.r, c.g, c.b, a};
}

Gradient Gradient::Solid(RgbaF colour) { return Between(colour, colour); }

Gradient Gradient::Between(RgbaF start, RgbaF end) {
  Gradient g;
  // Alpha must be repeated in the alpha keys, since Evaluate reads it only there.
  g.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
  return g;
}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
  return std::make_shared<Material>(std::move(shaderName));
}

}  // namespace engine
