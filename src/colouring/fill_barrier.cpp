// Lines as bitmaps: strokes laid down row by row as the span each capsule cuts from a row, stamps
// by their opacity, and the walls made again only around what changed.
#include "colouring/fill_barrier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace colouring {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Both helpers need bit in 0 to 63, since shifting a 64-bit word by 64 or more is undefined.
// BitsFrom(3) & BitsUpTo(5) leaves bits 3, 4 and 5.
std::uint64_t BitsFrom(int bit) { return ~std::uint64_t{0} << bit; }
std::uint64_t BitsUpTo(int bit) { return ~std::uint64_t{0} >> (63 - bit); }

// Narrows [lo, hi] to the x where min <= k * x + c <= max.
void KeepWhere(float k, float c, float min, float max, float& lo, float& hi) {
  // With k at zero the expression is c whatever x is, so the interval either stays whole or is
  // emptied by dropping hi to minus infinity. This also keeps zero out of the divisions below.
  if (k == 0.0f) {
    if (c < min || c > max) hi = -kInfinity;
    return;
  }
  float a = (min - c) / k;
  float b = (max - c) / k;
  // A negative k turns the inequality round, so the two bounds arrive in the wrong order.
  if (a > b) std::swap(a, b);
  lo = std::max(lo, a);
  hi = std::min(hi, b);
}

// Where the line y = yc crosses the points within r of the segment ab: [lo, hi], or false.
bool CapsuleRow(engine::Vec2 a, engine::Vec2 b, float r, float yc, float& lo, float& hi) {
  // Starts inside out, so a row that meets neither end disc nor the band returns false.
  lo = kInfinity;
  hi = -kInfinity;
  for (const engine::Vec2 end : {a, b}) {
    const float dy = yc - end.y;
    const float s = r * r - dy * dy;
    if (s < 0.0f) continue;
    const float h = std::sqrt(s);
    lo = std::min(lo, end.x - h);
    hi = std::max(hi, end.x + h);
  }
  const engine::Vec2 d = b - a;
  const float length2 = d.x * d.x + d.y * d.y;
  if (length2 > 0.0f) {
    // Between the ends: the distance across the segment is at most r, and the point lies
    // beside the segment, not beyond an end.
    float bandLo = -kInfinity;
    float bandHi = kInfinity;
    // The cross product of d with the offset from a is the distance to the line times the length,
    // so r is scaled by the length instead of dividing. For a = (0, 0), b = (4, 0), r = 1, yc =
    // 0.5 the band gives x from 0 to 4, and the end discs widen that to about -0.87 to 4.87.
    const float across = r * std::sqrt(length2);
    KeepWhere(-d.y, d.x * (yc - a.y) + d.y * a.x, -across, across, bandLo, bandHi);
    KeepWhere(d.x, d.y * (yc - a.y) - d.x * a.x, 0.0f, length2, bandLo, bandHi);
    // A capsule is convex, so a row cuts it in a single interval and joining the pieces by min and
    // max adds no false pixels.
    if (bandLo <= bandHi) {
      lo = std::min(lo, bandLo);
      hi = std::max(hi, bandHi);
    }
  }
  return lo <= hi;
}

}  // namespace

// The word count rounds up: 64 pixels take one word, 65 take two. bits_ is sized from words_ and
// height_, which works because the class declares them before it.
PixelMask::PixelMask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      words_((static_cast<std::size_t>(width_) + 63) / 64),
      bits_(words_ * static_cast<std::size_t>(height_), 0) {}

void PixelMask::Span(int y, int left, int right, bool on) {
  if (y < 0 || y >= height_) return;
  left = std::max(left, 0);
  // Stopping at the last pixel keeps the bits past the width clear, which the defaulted equality
  // relies on, as it compares whole words.
  right = std::min(right, width_ - 1);
  if (left > right) return;
  std::uint64_t* row = Row(y);
  const int first = left >> 6;
  const int last = right >> 6;
  for (int w = first; w <= last; ++w) {
    std::uint64_t bits = ~std::uint64_t{0};
    // The end words are trimmed and those between are taken whole. Span 60 to 70 touches bits 60
    // to 63 of word 0 and bits 0 to 6 of word 1; a span within one word gets both trims.
    if (w == first) bits &= BitsFrom(left & 63);
    if (w == last) bits &= BitsUpTo(right & 63);
    row[w] = on ? row[w] | bits : row[w] & ~bits;
  }
}

void PixelMask::Clear() { std::fill(bits_.begin(), bits_.end(), std::uint64_t{0}); }

void PixelBox::Add(const PixelBox& other) {
  // An empty box still holds coordinates, and merging its default x0 = 0 would stretch the result
  // to the left edge.
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

PixelBox PixelBox::Grown(int by, int width, int height) const {
  // Growing the default box by 2 would turn x1 = -1 into 1 and make pixels out of nothing.
  if (empty()) return *this;
  return {std::max(x0 - by, 0), std::max(y0 - by, 0), std::min(x1 + by, width - 1), std::min(y1 + by, height - 1)};
}

FillBarrier::FillBarrier(int width, int height) : ink_(width, height), drawn_(width, height), walls_(width, height) {}

void FillBarrier::SetInk(const std::vector<engine::Rgba32>& pixels) {
  const int w = width();
  const int h = height();
  // A pixel count that doesn't match leaves the old ink and the walls as they were.
  if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
  ink_.Clear();
  for (int y = 0; y < h; ++y) {
    const engine::Rgba32* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    std::uint64_t* bits = ink_.Row(y);
    for (int x = 0; x < w; ++x) {
      const engine::Rgba32 p = row[x];
      if (p.a < kInkAlpha || p.r + p.g + p.b < kInkSum) bits[x >> 6] |= std::uint64_t{1} << (x & 63);
    }
  }
  stale_.Add({0, 0, w - 1, h - 1});
}

void FillBarrier::Capsule(engine::Vec2 a, engine::Vec2 b, float ra, float rb, bool erase) {
  if (width() == 0 || !(ra >= 0.0f) || !(rb >= 0.0f)) return;
  // A tapering piece goes as short pieces of nearly even width, each as wide as its wider end.
  const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(ra - rb) / 0.5f)), 1, 64);
  for (int i = 0; i < pieces; ++i) {
    const float t0 = static_cast<float>(i) / static_cast<float>(pieces);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(pieces);
    const engine::Vec2 p = engine::Vec2::Lerp(a, b, t0);
    const engine::Vec2 q = engine::Vec2::Lerp(a, b, t1);
    // Radii 3 to 1 differ by 2, giving four pieces of radius 3, 2.5, 2 and 1.5. Beyond a
    // difference of 32 the cap of 64 pieces makes the steps coarser than half a pixel.
    const float r = std::max(ra + (rb - ra) * t0, ra + (rb - ra) * t1);
    const float bottom = std::min(p.y, q.y) - r;
    const float top = std::max(p.y, q.y) + r;
    if (!(top >= 0.0f) || !(bottom < static_cast<float>(height()))) continue;
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)));
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(top)));
    PixelBox touched;
    for (int y = y0; y <= y1; ++y) {
      float lo = 0.0f;
      float hi = 0.0f;
      if (!CapsuleRow(p, q, r, static_cast<float>(y) + 0.5f, lo, hi)) continue;
      // Finds the pixels whose centres lie in [lo, hi]: 2.3 to 5.2 gives 2 to 4. A span of 2.6 to
      // 3.4 holds no centre, so first is 3, last is 2 and the row is skipped.
      const float first = std::ceil(lo - 0.5f);
      const float last = std::floor(hi - 0.5f);
      if (first > last || last < 0.0f || first >= static_cast<float>(width())) continue;
      const int x0 = static_cast<int>(std::max(first, 0.0f));
      const int x1 = static_cast<int>(std::min(last, static_cast<float>(width() - 1)));
      // The eraser clears drawn_ alone, so printed ink under it goes on holding the paint.
      drawn_.Span(y, x0, x1, !erase);
      touched.Add({x0, y, x1, y});
    }
    stale_.Add(touched);
  }
}

void FillBarrier::Picture(const std::vector<engine::Rgba32>& pixels, int w, int h, engine::Vec2 from, engine::Vec2 to) {
  if (width() == 0 || w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    return;
  // A span may be negative, which mirrors the picture. With from.x = 10 and to.x = 6, pixel 6 has
  // u = 0.875 and reads near the picture's right side.
  const float spanX = to.x - from.x;
  const float spanY = to.y - from.y;
  if (!(std::fabs(spanX) > 0.0f) || !(std::fabs(spanY) > 0.0f)) return;
  const float left = std::max(std::min(from.x, to.x), 0.0f);
  const float right = std::min(std::max(from.x, to.x), static_cast<float>(width()));
  const float bottom = std::max(std::min(from.y, to.y), 0.0f);
  const float top = std::min(std::max(from.y, to.y), static_cast<float>(height()));
  if (!(left < right) || !(bottom < top)) return;
  const int x0 = static_cast<int>(left);
  const int x1 = std::min(static_cast<int>(std::ceil(right)), width()) - 1;
  const int y0 = static_cast<int>(bottom);
  const int y1 = std::min(static_cast<int>(std::ceil(top)), height()) - 1;
  for (int y = y0; y <= y1; ++y) {
    const float v = (static_cast<float>(y) + 0.5f - from.y) / spanY;
    if (v < 0.0f || v >= 1.0f) continue;
    // The product can round up to h when v is just below 1, hence the limit to the last row.
    const int sy = std::min(static_cast<int>(v * static_cast<float>(h)), h - 1);
    for (int x = x0; x <= x1; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - from.x) / spanX;
      if (u < 0.0f || u >= 1.0f) continue;
      const int sx = std::min(static_cast<int>(u * static_cast<float>(w)), w - 1);
      if (pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)].a >= kStampAlpha)
        drawn_.Span(y, x, x, true);
    }
  }
  // The whole clipped rectangle is marked, see-through parts included; a box that is too large
  // only costs extra rebuilding.
  stale_.Add({x0, y0, x1, y1});
}

void FillBarrier::ClearDrawn() {
  drawn_.Clear();
  stale_.Add({0, 0, width() - 1, height() - 1});
}

void FillBarrier::Refresh() {
  if (stale_.empty()) return;
  // A changed pixel alters walls up to kGapRadius away, so the box must grow by that much before
  // rebuilding.
  Rebuild(stale_.Grown(kGapRadius, width(), height()));
  stale_ = {};
}

// Widens in two passes: rows within r are ORed together, then each word is spread sideways. Walls
// come afresh from ink_ and drawn_, so erased lines vanish from them. The box must be non-empty
// and inside the masks, as Refresh passes it.
void FillBarrier::Rebuild(const PixelBox& box) {
  constexpr int r = kGapRadius;
  const int h = height();
  const std::size_t words = ink_.wordsPerRow();
  const std::size_t first = static_cast<std::size_t>(box.x0) >> 6;
  const std::size_t last = static_cast<std::size_t>(box.x1) >> 6;
  // The lines of the rows within r, one word either side of the box's words for the carries.
  std::vector<std::uint64_t> column(last - first + 3, 0);
  // Width 70 leaves 6 pixels in the last word, so bits 0 to 5 are kept. A multiple of 64 needs the
  // full word, as BitsUpTo(-1) would shift by 64.
  const std::uint64_t tail = (width() & 63) == 0 ? ~std::uint64_t{0} : BitsUpTo((width() & 63) - 1);
  for (int y = box.y0; y <= box.y1; ++y) {
    std::fill(column.begin(), column.end(), std::uint64_t{0});
    for (int dy = std::max(y - r, 0); dy <= std::min(y + r, h - 1); ++dy) {
      const std::uint64_t* ink = ink_.Row(dy);
      const std::uint64_t* drawn = drawn_.Row(dy);
      for (std::size_t i = 0; i < column.size(); ++i) {
        const std::size_t w = first + i;
        // column[i] stands for word first + i - 1, so w is one ahead of the word it reads. Words
        // off either edge of the row stay zero.
        if (w == 0 || w > words) continue;
        column[i] |= ink[w - 1] | drawn[w - 1];
      }
    }
    std::uint64_t* out = walls_.Row(y);
    for (std::size_t w = first; w <= last; ++w) {
      const std::size_t i = w - first + 1;
      const std::uint64_t here = column[i];
      const std::uint64_t before = column[i - 1];
      const std::uint64_t after = column[i + 1];
      std::uint64_t bits = here;
      // Neighbouring words supply the bits that cross a word edge: a line at x = 63 makes walls
      // from 61 to 65. Lines at 10 and 15 give 8 to 12 and 13 to 17, which meet; at 10 and 16,
      // pixel 13 stays open.
      for (int k = 1; k <= r; ++k) bits |= (here << k) | (before >> (64 - k)) | (here >> k) | (after << (64 - k));
      out[w] = w + 1 == words ? bits & tail : bits;
    }
  }
}

}  // namespace colouring
