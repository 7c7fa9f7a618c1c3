// How a colour looks to a child with one of the three common kinds of colour blindness, and how
// far apart two colours look: the palette is checked with these so that no two swatches a child
// could confuse are told apart by colour alone.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace coloring {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> kVisions{Vision::Typical, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};

std::string_view VisionName(Vision vision);

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

struct Lab {
  double l = 0.0, a = 0.0, b = 0.0;
};

// The sRGB colour as seen with `vision`, after the full-severity dichromat simulation of
// Machado, Oliveira and Fernandes (2009), applied to linear light and clamped to the gamut.
Rgb8 SeenWith(Rgb8 colour, Vision vision);

// CIE L*a*b* under D65 of an sRGB colour.
Lab ToLab(Rgb8 colour);

// The CIEDE2000 colour difference (kL = kC = kH = 1). About 1 is the smallest difference an
// eye notices side by side; 10 and more reads as another colour at a glance.
double DeltaE2000(const Lab& first, const Lab& second);

}  // namespace coloring
