// Value types shared by the engine and the game: vectors and the two colour forms.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}
  constexpr Vec2 xy() const { return {x, y}; }

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// A picture pixel: four 8-bit channels.
struct Rgba32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend constexpr bool operator==(Rgba32, Rgba32) = default;
};

// A tint or gradient colour: four float channels in 0..1.
struct RgbaF {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  friend constexpr bool operator==(RgbaF, RgbaF) = default;

  static constexpr RgbaF White() { return {1, 1, 1, 1}; }
  static constexpr RgbaF Black() { return {0, 0, 0, 1}; }
  static constexpr RgbaF Clear() { return {0, 0, 0, 0}; }
  static constexpr RgbaF Lerp(RgbaF a, RgbaF b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
};

// A float as an int, truncated toward zero, only when it is a number inside int's range: a touch
// at 1e20 or a stored NaN would otherwise reach a conversion whose result is undefined.
constexpr std::optional<int> ToIntChecked(float value) {
  // -2^31 and 2^31 are exact floats; NaN fails both comparisons.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return std::nullopt;
  return static_cast<int>(value);
}

// The same, with values past either end held at that end and NaN read as `nan`.
constexpr int ToIntClamped(float value, int nan = 0) {
  if (value != value) return nan;
  if (value <= -2147483648.0f) return INT32_MIN;
  if (value >= 2147483648.0f) return INT32_MAX;
  return static_cast<int>(value);
}

}  // namespace engine
