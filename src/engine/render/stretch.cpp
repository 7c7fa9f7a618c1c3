// The software renderer's smooth stretch, done here for a part of the output at a time.
#include "engine/render/stretch.h"

#include <algorithm>

namespace engine {
namespace {

// Positions are 16.16 fixed point; weights keep 7 bits of the fraction, so that two weighted
// sums of 8-bit channels fit in 32 bits.
constexpr int kWeightBits = 7;
constexpr int kWeightOne = 1 << kWeightBits;

}  // namespace

std::vector<StretchTap> StretchTaps(int from, int to) {
  std::vector<StretchTap> taps(static_cast<std::size_t>(std::max(to, 0)));
  if (from <= 0 || to <= 0) return taps;
  const auto step = static_cast<std::int32_t>((static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to));
  // The first output pixel's centre, half a step in, rounded; then back by half a source pixel.
  std::int32_t at = static_cast<std::int32_t>((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  for (StretchTap& tap : taps) {
    const int index = static_cast<int>(static_cast<std::uint32_t>(at) >> 16);
    if (at < 0) {
      tap = {0, std::min(1, from - 1), 0};  // before the first centre: the first pixel alone
    } else if (index > from - 2) {
      tap = {std::max(from - 2, 0), from - 1, kWeightOne};  // past the last centre: the last alone
    } else {
      tap = {index, index + 1, static_cast<int>((static_cast<std::uint32_t>(at) >> (16 - kWeightBits)) & (kWeightOne - 1))};
    }
    at += step;
  }
  return taps;
}

StretchSpan StretchReach(std::span<const StretchTap> taps, int changedFirst, int changedLast) {
  StretchSpan span{static_cast<int>(taps.size()), 0};
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const StretchTap& t = taps[i];
    const bool reaches = (t.first >= changedFirst && t.first < changedLast) || (t.second >= changedFirst && t.second < changedLast);
    if (!reaches) continue;
    span.first = std::min(span.first, static_cast<int>(i));
    span.last = std::max(span.last, static_cast<int>(i) + 1);
  }
  if (span.last <= span.first) return {};
  return span;
}

void StretchPart(const Rgba32* source, std::ptrdiff_t pitch, std::span<const StretchTap> columns,
                 std::span<const StretchTap> rows, int x0, int x1, int y0, int y1, Rgba32* out, int outPitch) {
  for (int y = y0; y < y1; ++y) {
    const StretchTap& r = rows[static_cast<std::size_t>(y)];
    const Rgba32* top = source + static_cast<std::ptrdiff_t>(r.first) * pitch;
    const Rgba32* bottom = source + static_cast<std::ptrdiff_t>(r.second) * pitch;
    const std::uint32_t down = static_cast<std::uint32_t>(r.weight), up = kWeightOne - down;
    Rgba32* line = out + static_cast<std::ptrdiff_t>(y - y0) * outPitch;
    for (int x = x0; x < x1; ++x) {
      const StretchTap& c = columns[static_cast<std::size_t>(x)];
      const std::uint32_t right = static_cast<std::uint32_t>(c.weight), left = kWeightOne - right;
      const Rgba32 a = top[c.first], b = top[c.second], d = bottom[c.first], e = bottom[c.second];
      // Down each column first, the sums kept whole; then across, and the 14 bits of weight
      // dropped at once.
      auto mix = [&](std::uint8_t ta, std::uint8_t tb, std::uint8_t bd, std::uint8_t be) {
        const std::uint32_t l = ta * up + bd * down, rr = tb * up + be * down;
        return static_cast<std::uint8_t>(std::min<std::uint32_t>((l * left + rr * right) >> (2 * kWeightBits), 255));
      };
      line[x - x0] = {mix(a.r, b.r, d.r, e.r), mix(a.g, b.g, d.g, e.g), mix(a.b, b.b, d.b, e.b), mix(a.a, b.a, d.a, e.a)};
    }
  }
}

}  // namespace engine
