// A smooth stretch of part of a picture computed here, pixel for pixel as the software renderer
// stretches it, so that a stretched copy can be brought up to date only where its picture
// changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace engine {

// Along one side: which two source pixels an output pixel mixes, and the weight of the second
// in 128ths.
struct StretchTap {
  int first = 0, second = 0, weight = 0;
};

// Every output pixel's taps when `from` source pixels are stretched to `to`.
std::vector<StretchTap> StretchTaps(int from, int to);

// The output pixels [first, last) whose taps reach source pixels [changedFirst, changedLast).
struct StretchSpan {
  int first = 0, last = 0;
};
StretchSpan StretchReach(std::span<const StretchTap> taps, int changedFirst, int changedLast);

// Source rows top first, `pitch` pixels apart (negative for rows kept bottom first); writes output columns [x0, x1) of rows [y0, y1),
// `outPitch` pixels apart, starting at `out` (output pixel (x0, y0)).
void StretchPart(const Rgba32* source, std::ptrdiff_t pitch, std::span<const StretchTap> columns, std::span<const StretchTap> rows,
                 int x0, int x1, int y0, int y1, Rgba32* out, int outPitch);

}  // namespace engine
