// Dichromat simulation and the CIEDE2000 difference used to check the palette.
#include "colouring/colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace coloring {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. (2009), severity 1.0, for linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
// Each row gives one output channel from linear red, green and blue. The rows sum to 1 within
// rounding, so greys stay grey, but the negative entries can push a channel outside 0..1.
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB curve, which is a straight line near black and a power above it. The matrices
// and the XYZ sums are only valid on linear values.
double ToLinear(std::uint8_t v) {
  const double c = static_cast<double>(v) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t FromLinear(double v) {
  // The clamp must come before the cast to a byte, since a simulated channel may be below 0 or
  // above 1.
  v = std::clamp(v, 0.0, 1.0);
  const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(c * 255.0));
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The hue angle in degrees, 0 for a grey.
double Hue(double a, double b) {
  if (a == 0.0 && b == 0.0) return 0.0;
  const double h = Degrees(std::atan2(b, a));
  // atan2 answers in -180..180, so -90 becomes 270 and hues can be compared on one 0..360 circle.
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

std::string_view VisionName(Vision vision) {
  switch (vision) {
    case Vision::Typical: return "typical";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "typical";
}

Rgb8 SeenWith(Rgb8 colour, Vision vision) {
  const Matrix* m = nullptr;
  switch (vision) {
    // Returned as it is, without a trip through linear light and back.
    case Vision::Typical: return colour;
    case Vision::Protanopia: m = &kProtanopia; break;
    case Vision::Deuteranopia: m = &kDeuteranopia; break;
    case Vision::Tritanopia: m = &kTritanopia; break;
  }
  const std::array<double, 3> in{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
  std::array<std::uint8_t, 3> out{};
  for (std::size_t row = 0; row < 3; ++row)
    out[row] = FromLinear((*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2]);
  return {out[0], out[1], out[2]};
}

Lab ToLab(Rgb8 colour) {
  const double r = ToLinear(colour.r), g = ToLinear(colour.g), b = ToLinear(colour.b);
  // sRGB primaries to XYZ, divided by the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  // Y needs no division because its white is 1. White therefore gives about 1 for x, y and z,
  // which becomes L 100 with a and b near 0.
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const auto f = [](double t) {
    // The two branches meet at the threshold: kKappa * kEpsilon is 8, and (8 + 16) / 116 equals
    // the cube root, 6/29. Black takes the straight branch and comes out as L 0.
    constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const Lab& first, const Lab& second) {
  const double pow25to7 = std::pow(25.0, 7.0);
  // Rises from 0 for a grey towards 1 for strong chroma; at chroma 25 it is the root of one half,
  // about 0.71.
  const auto chromaWeight = [pow25to7](double c) {
    const double c7 = std::pow(c, 7.0);
    return std::sqrt(c7 / (c7 + pow25to7));
  };
  const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
  // Stretches the a axis for weak colours, by up to 1.5 when both chromas are 0, and hardly at all
  // for strong ones.
  const double g = 0.5 * (1.0 - chromaWeight((c1 + c2) / 2.0));
  const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
  const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
  const double hp1 = Hue(a1, first.b), hp2 = Hue(a2, second.b);
  // A grey has no hue, so a pair with a grey in it gets no hue difference.
  const bool grey = cp1 * cp2 == 0.0;

  double dh = 0.0;
  if (!grey) {
    // Takes the short way round the circle: from 350 to 10 the raw difference is -340, which
    // becomes 20.
    dh = hp2 - hp1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dL = second.l - first.l;
  const double dC = cp2 - cp1;
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

  const double meanL = (first.l + second.l) / 2.0;
  const double meanC = (cp1 + cp2) / 2.0;
  // The mean also follows the short way: 350 and 10 sum to 360 and average to 0, not 180. With a
  // grey the sum stays undivided, and as the grey's hue is 0 it is simply the other colour's hue.
  double meanH = hp1 + hp2;
  if (!grey) {
    if (std::abs(hp1 - hp2) <= 180.0)
      meanH /= 2.0;
    else
      meanH = meanH < 360.0 ? (meanH + 360.0) / 2.0 : (meanH - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
                   0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
  const double turn = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
  // Never positive, and strongest around hue 275, where it ties the chroma and hue differences
  // together in the last term of the result.
  const double rotation = -std::sin(Radians(2.0 * turn)) * 2.0 * chromaWeight(meanC);
  const double sl = 1.0 + 0.015 * (meanL - 50.0) * (meanL - 50.0) / std::sqrt(20.0 + (meanL - 50.0) * (meanL - 50.0));
  const double sc = 1.0 + 0.045 * meanC;
  const double sh = 1.0 + 0.015 * meanC * t;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  // Swapping the two colours flips the sign of all three differences, so the result is the same in
  // either order.
  return std::sqrt(l * l + c * c + h * h + rotation * c * h);
}

}  // namespace coloring
