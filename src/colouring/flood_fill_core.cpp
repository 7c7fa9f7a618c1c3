// Scan-line region fill over a stack of painted spans: the row onward from a span is searched
// under all of it, the row back toward the span it was found from only where it reaches past
// that one. Pixels are compared eight at a time, by exact value first and by channel sum where
// that fails, and painted in the same pass.
#include "colouring/flood_fill_core.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace colouring {
namespace {

using engine::Rgba32;

// Pixels [left, right] of row y are painted; row y + dy is still to be searched over the same
// columns.
struct Span {
  int y, left, right, dy;
};

struct Scratch {
  std::vector<Span> stack;
  // One bit per pixel, rows of wordsPerRow words; all clear between fills.
  std::vector<std::uint64_t> visited;
};

bool SumMatches(Rgba32 p, int sum) { return ChannelSum(p) == sum; }

#if defined(__SSE2__)
// Bit i set when pixel i of the four in v has the given channel sum.
inline unsigned SumMask4(__m128i v, __m128i sum) {
  // 16-bit lanes (r, b) plus (g, 0) give (r + g, b); a multiply-add with ones joins the pair.
  const __m128i rb = _mm_and_si128(v, _mm_set1_epi32(0x00FF00FF));
  const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 8), _mm_set1_epi32(0xFF));
  const __m128i s = _mm_madd_epi16(_mm_add_epi16(rb, g), _mm_set1_epi16(1));
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(s, sum))));
}

inline __m128i Splat(Rgba32 c) {
  return _mm_set1_epi32(static_cast<int>(
      static_cast<std::uint32_t>(c.r) | (static_cast<std::uint32_t>(c.g) << 8) |
      (static_cast<std::uint32_t>(c.b) << 16) | (static_cast<std::uint32_t>(c.a) << 24)));
}
#endif

// Eight pixels at a time: which have the old sum, and painting them. Loops copy it into a local
// so that the compiler keeps it in registers across their stores into the picture.
struct Chunks {
  int sum;
  Rgba32 paint;
#if defined(__SSE2__)
  __m128i sumVec;
  // A matching pixel value, expected to make up most of the region.
  __m128i common;
  __m128i paintVec;
#endif

  Chunks(int oldSum, [[maybe_unused]] Rgba32 matching, Rgba32 newColour)
      : sum(oldSum),
        paint(newColour)
#if defined(__SSE2__)
        ,
        sumVec(_mm_set1_epi32(oldSum)),
        common(Splat(matching)),
        paintVec(Splat(newColour))
#endif
  {
  }

  // Bit i set when pixel p[i] has the old sum.
  unsigned Mask(const Rgba32* p) const {
#if defined(__SSE2__)
    // Regions are mostly one exact colour: a plain compare settles whole chunks of it, and only
    // chunks holding other pixels need their channel sums.
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    const __m128i same = _mm_packs_epi32(_mm_cmpeq_epi32(v0, common), _mm_cmpeq_epi32(v1, common));
    if (_mm_movemask_epi8(same) == 0xFFFF) return 0xFFu;
    return SumMask4(v0, sumVec) | (SumMask4(v1, sumVec) << 4);
#else
    unsigned m = 0;
    for (int i = 0; i < 8; ++i) m |= static_cast<unsigned>(SumMatches(p[i], sum)) << i;
    return m;
#endif
  }

  void Store(Rgba32* p) const {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), paintVec);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), paintVec);
#else
    std::fill(p, p + 8, paint);
#endif
  }
};

// Whether pixels match is "same channel sum" and, when the new colour keeps the sum (kMarked),
// "not painted yet by this fill" as well: painted pixels then still have the old sum, and the
// visited bitmap stands in for the change of sum.
template <bool kMarked>
class Scanner {
 public:
  // common is a matching pixel value, expected to make up most of the region.
  Scanner(Rgba32* pixels, int width, int height, int sum, Rgba32 common,
          Rgba32 paint, Scratch& scratch, std::size_t wordsPerRow)
      : pixels_(pixels),
        width_(width),
        height_(height),
        sum_(sum),
        paint_(paint),
        chunks_(sum, common, paint),
        stack_(scratch.stack),
        visited_(scratch.visited.data()),
        wordsPerRow_(wordsPerRow) {}

  // (x, y) matches; paints its region. A left-walking scan that queues one seed per matching run
  // met in the rows on either side paints exactly the four-connected set of matching pixels
  // around the start run, in whatever order the seeds are taken; depth first keeps the rows
  // being worked on in cache.
  FillRegion Run(int x, int y) {
    top_ = 0;
    const int left = PaintRunLeft(x, y);
    const int right = PaintRunRight(x, y) - 1;
    Mark(left, right, y);
    Reserve();
    stack_[top_++] = {y, left, right, -1};
    stack_[top_++] = {y, left, right, 1};
    while (top_ > 0) ScanNext(stack_[--top_]);
    return {minX_, minY_, maxX_ - minX_ + 1, maxY_ - minY_ + 1};
  }

  // Leaves the bitmap all clear again, touching only the words of the painted bounding box.
  void ClearVisited(const FillRegion& r) {
    const std::size_t first = static_cast<std::size_t>(r.x) >> 6;
    const std::size_t last = static_cast<std::size_t>(r.x + r.width - 1) >> 6;
    for (int y = r.y; y < r.y + r.height; ++y) {
      std::uint64_t* row = visited_ + static_cast<std::size_t>(y) * wordsPerRow_;
      std::fill(row + first, row + last + 1, std::uint64_t{0});
    }
  }

 private:
  Rgba32* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * width_; }
  const std::uint64_t* VisitedRow(int y) const {
    return visited_ + static_cast<std::size_t>(y) * wordsPerRow_;
  }

  bool Visited(int x, int y) const { return ((VisitedRow(y)[x >> 6] >> (x & 63)) & 1u) != 0; }

  bool Matches(int x, int y) const {
    if (!SumMatches(Row(y)[x], sum_)) return false;
    if constexpr (kMarked) {
      return !Visited(x, y);
    } else {
      return true;
    }
  }

  // Bit i set when pixel x + i of row y has the old sum (visits aside); needs x + 8 <= width.
  unsigned SumMask8(int x, int y) const { return chunks_.Mask(Row(y) + x); }

  // Visited bits of the up to 64 pixels from x0 on row y, bit i for x0 + i.
  std::uint64_t VisitedBits(int x0, int y) const {
    const std::uint64_t* row = VisitedRow(y);
    const std::size_t word = static_cast<std::size_t>(x0) >> 6;
    const int shift = x0 & 63;
    std::uint64_t bits = row[word] >> shift;
    if (shift != 0 && word + 1 < wordsPerRow_) bits |= row[word + 1] << (64 - shift);
    return bits;
  }

  // First x' in [x, limit) on row y without the old sum, or limit.
  int SumRunEnd(int x, int limit, int y) const {
    for (; x + 8 <= limit; x += 8) {
      const unsigned m = SumMask8(x, y);
      if (m != 0xFFu) return x + std::countr_one(m);
    }
    if (x < limit && x + 8 <= width_) return std::min(limit, x + std::countr_one(SumMask8(x, y)));
    while (x < limit && SumMatches(Row(y)[x], sum_)) ++x;
    return x;
  }

  // Smallest x' in [limit, x] such that x'..x - 1 on row y all have the old sum.
  int SumRunStart(int x, int limit, int y) const {
    for (; x - 8 >= limit; x -= 8) {
      const unsigned m = SumMask8(x - 8, y);
      if (m != 0xFFu) return x - std::countl_one(static_cast<std::uint8_t>(m));
    }
    if (x > limit && x >= 8) {
      return std::max(limit, x - std::countl_one(static_cast<std::uint8_t>(SumMask8(x - 8, y))));
    }
    while (x > limit && SumMatches(Row(y)[x - 1], sum_)) --x;
    return x;
  }

  // First matching x' in [x, last], or last + 1.
  int NextMatch(int x, int last, int y) const {
    // Mostly the first pixel under a painted run matches.
    if (x > last || Matches(x, y)) return x;
    for (; x + 8 <= last + 1; x += 8) {
      unsigned m = SumMask8(x, y);
      if constexpr (kMarked) m &= ~static_cast<unsigned>(VisitedBits(x, y));
      m &= 0xFFu;
      if (m != 0) return x + std::countr_zero(m);
    }
    while (x <= last && !Matches(x, y)) ++x;
    return x;
  }

  // Paints every matching run of row s.y + s.dy that meets [s.left, s.right], each as soon as it
  // is found (so no run is found twice), and queues the rows beyond it: onward over the whole
  // run, and back toward s.y only where the run reaches past s's ends.
  void ScanNext(const Span s) {
    const int y = s.y + s.dy;
    if (y < 0 || y >= height_) return;
    ahead_ = static_cast<std::uintptr_t>(static_cast<std::ptrdiff_t>(s.dy) * width_ *
                                         static_cast<std::ptrdiff_t>(sizeof(Rgba32)));
    int x = s.left;
    while (true) {
      x = NextMatch(x, s.right, y);
      if (x > s.right) return;
      // Only a run reaching s.left can extend further left: any later one follows a non-match.
      const int left = x == s.left ? PaintRunLeft(x, y) : x;
      const int right = PaintRunRight(x, y) - 1;
      Mark(left, right, y);
      Reserve();
      // Row s.y is painted over [s.left, s.right], and just outside it does not match (s's run
      // was whole, or the pixels there are painted too).
      if (left < s.left - 1) stack_[top_++] = {y, left, s.left - 2, -s.dy};
      if (right > s.right + 1) stack_[top_++] = {y, s.right + 2, right, -s.dy};
      // Pushed last so it is taken next, while its rows are still in cache.
      stack_[top_++] = {y, left, right, s.dy};
      x = right + 2;
      if (x > s.right) return;
    }
  }

  void Reserve() {
    if (top_ + 3 > stack_.size()) stack_.resize(std::max<std::size_t>(64, 2 * stack_.size()));
  }

  // Paints the pixels [x, end) of row y from the matching pixel x on, where end is the first
  // x' > x that does not match (or the width), and returns end. Testing and painting go
  // together, eight pixels at a time, so a long run passes through the cache once.
  int PaintRunRight(int x, int y) {
    Rgba32* row = Row(y);
    row[x] = paint_;
    ++x;
    if constexpr (!kMarked) {
      return PaintSumRunRight(row, x, width_, y);
    } else {
      // A visited pixel ends the run as surely as another sum does: each bitmap word read
      // bounds the sum scan, and a word with nothing visited lets it run to the word's end.
      while (x < width_) {
        const int wordEnd = std::min((x | 63) + 1, width_);
        const std::uint64_t visited = VisitedRow(y)[x >> 6] >> (x & 63);
        const int limit = visited == 0 ? wordEnd : x + std::countr_zero(visited);
        const int end = PaintSumRunRight(row, x, limit, y);
        if (end < wordEnd) return end;
        x = wordEnd;
      }
      return x;
    }
  }

  // Paints the matching pixels left of the matching pixel x on row y, up to the first one that
  // does not match, and returns the leftmost painted x' (x itself when x - 1 does not match).
  // Pixel x is painted by PaintRunRight.
  int PaintRunLeft(int x, int y) {
    // Runs mostly start right here, against a line.
    if (x == 0 || !Matches(x - 1, y)) return x;
    Rgba32* row = Row(y);
    if constexpr (!kMarked) {
      return PaintSumRunLeft(row, x, 0, y);
    } else {
      while (x > 0) {
        const int wordStart = (x - 1) & ~63;
        // Bit 63 for pixel x - 1, lower bits further left, down to the word's first pixel.
        const std::uint64_t visited = VisitedRow(y)[(x - 1) >> 6] << (63 - ((x - 1) & 63));
        const int limit = visited == 0 ? wordStart : x - std::countl_zero(visited);
        const int start = PaintSumRunLeft(row, x, limit, y);
        if (start > wordStart) return start;
        x = wordStart;
      }
      return x;
    }
  }

  // Paints [x, end) of row where end is the first x' in [x, limit) without the old sum, or
  // limit; returns end.
  int PaintSumRunRight(Rgba32* row, int x, int limit, int y) {
    const Chunks chunks = chunks_;
    const std::uintptr_t ahead = ahead_;
    for (; x + 8 <= limit; x += 8) {
      // The row this run's span goes on to is read next: asking for it now, column by column,
      // hides most of the wait for memory (from outside the picture, a prefetch is dropped).
      const std::uintptr_t here = reinterpret_cast<std::uintptr_t>(row + x);
      __builtin_prefetch(reinterpret_cast<const void*>(here + ahead));
      const unsigned m = chunks.Mask(row + x);
      if (m != 0xFFu) {
        const int end = x + std::countr_one(m);
        std::fill(row + x, row + end, chunks.paint);
        return end;
      }
      chunks.Store(row + x);
    }
    const int end = SumRunEnd(x, limit, y);
    std::fill(row + x, row + end, paint_);
    return end;
  }

  // Paints [start, x) of row where start is the smallest x' in [limit, x] such that x'..x - 1
  // all have the old sum; returns start.
  int PaintSumRunLeft(Rgba32* row, int x, int limit, int y) {
    const Chunks chunks = chunks_;
    for (; x - 8 >= limit; x -= 8) {
      const unsigned m = chunks.Mask(row + x - 8);
      if (m != 0xFFu) {
        const int start = x - std::countl_one(static_cast<std::uint8_t>(m));
        std::fill(row + start, row + x, chunks.paint);
        return start;
      }
      chunks.Store(row + x - 8);
    }
    const int start = SumRunStart(x, limit, y);
    std::fill(row + start, row + x, paint_);
    return start;
  }

  // Row y is painted over [left, right]: notes it in the bitmap and the bounding box.
  void Mark(int left, int right, int y) {
    if constexpr (kMarked) SetVisited(left, right, y);
    minX_ = std::min(minX_, left);
    maxX_ = std::max(maxX_, right);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }

  void SetVisited(int left, int right, int y) {
    std::uint64_t* row = visited_ + static_cast<std::size_t>(y) * wordsPerRow_;
    const int first = left >> 6;
    const int last = right >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (left & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (right & 63));
    if (first == last) {
      row[first] |= head & tail;
      return;
    }
    row[first] |= head;
    std::fill(row + first + 1, row + last, ~std::uint64_t{0});
    row[last] |= tail;
  }

  Rgba32* pixels_;
  int width_;
  int height_;
  int sum_;
  Rgba32 paint_;
  Chunks chunks_;
  // Bytes from a pixel to the same column of the row the current span moves on to (as an
  // unsigned offset, so that adding it wraps rather than leaves the picture).
  std::uintptr_t ahead_ = 0;
  // Used up to top_; room for the three entries a run can add is made before each run.
  std::vector<Span>& stack_;
  std::size_t top_ = 0;
  std::uint64_t* visited_;
  std::size_t wordsPerRow_;
  int minX_ = 0x7FFFFFFF;
  int minY_ = 0x7FFFFFFF;
  int maxX_ = -1;
  int maxY_ = -1;
};

}  // namespace

FillRegion ScanFill(std::vector<Rgba32>& pixels, int width, int height, int x0, int y0,
                    Rgba32 oldColor, Rgba32 newColor) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    engine::Log::Error("Flood fill: " + std::to_string(pixels.size()) +
                       " pixels do not make a " + std::to_string(width) + "x" +
                       std::to_string(height) + " picture");
    return {};
  }
  if (x0 < 0 || x0 >= width || y0 < 0 || y0 >= height) return {};

  const int sum = ChannelSum(oldColor);
  const Rgba32* row = pixels.data() + static_cast<std::ptrdiff_t>(y0) * width;
  // The scan walks left from the start pixel before testing it; a start pixel that does not
  // match leaves the run to begin at its right-hand neighbour.
  if (!SumMatches(row[x0], sum)) {
    ++x0;
    if (x0 >= width || !SumMatches(row[x0], sum)) return {};
  }

  thread_local Scratch scratch;
  if (ChannelSum(newColor) != sum) {
    Scanner<false> scanner(pixels.data(), width, height, sum, row[x0], newColor, scratch, 0);
    return scanner.Run(x0, y0);
  }
  const std::size_t wordsPerRow = (static_cast<std::size_t>(width) + 63) / 64;
  const std::size_t words = wordsPerRow * static_cast<std::size_t>(height);
  // Growing keeps the clear invariant (new words are zero); a different width only changes how
  // the all-clear words are read.
  if (scratch.visited.size() < words) scratch.visited.resize(words);
  Scanner<true> scanner(pixels.data(), width, height, sum, row[x0], newColor, scratch,
                        wordsPerRow);
  const FillRegion region = scanner.Run(x0, y0);
  scanner.ClearVisited(region);
  return region;
}

}  // namespace colouring
