// The colouring screen's sixteen colours, each with the small mark drawn in its swatch. Colours
// that look alike to a colour-blind child (see colouring/colour_vision.h) carry different marks,
// so every swatch can be told from every other without seeing colour.
#pragma once

#include <array>

#include "colouring/colour_vision.h"

namespace scenes {

enum class SwatchMark { Dot, Triangle, Square, Star };

struct PaletteColour {
  ::coloring::Rgb8 rgb;
  SwatchMark mark;
};

// None is black, which the fill keeps for the lines. The marks were chosen so that no two
// neighbours share one and every pair closer than a glance can tell under a simulated
// protanopia, deuteranopia or tritanopia differs in mark; each mark is used four times.
inline constexpr std::array<PaletteColour, 16> kPalette{{
    {{255, 59, 48}, SwatchMark::Dot},        // red
    {{255, 149, 0}, SwatchMark::Triangle},   // orange
    {{255, 214, 10}, SwatchMark::Dot},       // yellow
    {{168, 224, 95}, SwatchMark::Square},    // lime
    {{52, 199, 89}, SwatchMark::Star},       // green
    {{48, 213, 200}, SwatchMark::Dot},       // teal
    {{90, 200, 250}, SwatchMark::Triangle},  // sky blue
    {{0, 122, 255}, SwatchMark::Dot},        // blue
    {{88, 86, 214}, SwatchMark::Triangle},   // indigo
    {{175, 82, 222}, SwatchMark::Square},    // purple
    {{255, 45, 146}, SwatchMark::Star},      // pink
    {{255, 179, 217}, SwatchMark::Square},   // light pink
    {{162, 132, 94}, SwatchMark::Triangle},  // brown
    {{255, 204, 153}, SwatchMark::Star},     // peach
    {{142, 142, 147}, SwatchMark::Square},   // grey
    {{58, 58, 60}, SwatchMark::Star},        // charcoal
}};

// How far apart two swatches must look, as a CIEDE2000 difference, to need no mark between them.
inline constexpr double kGlanceDifference = 10.0;

// How much of a pixel at (x, y) is covered by `mark`, in the mark's own square from -1 to 1
// (y up); `grow` widens the shape by that share of its size, for the dark rim round it.
// `pixel` is the size of one pixel in that square, for the smoothing of the edge.
float MarkCoverage(SwatchMark mark, float x, float y, float pixel, float grow = 0.0f);

}  // namespace scenes
