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

// Clears the words of the box's rows that hold its pixels.
void ClearBits(std::uint64_t* bits, std::size_t wordsPerRow, const FillRegion& r) {
  if (r.empty()) return;
  const std::size_t first = static_cast<std::size_t>(r.x) >> 6;
  const std::size_t last = static_cast<std::size_t>(r.x + r.width - 1) >> 6;
  for (int y = r.y; y < r.y + r.height; ++y) {
    std::uint64_t* row = bits + static_cast<std::size_t>(y) * wordsPerRow;
    std::fill(row + first, row + last + 1, std::uint64_t{0});
  }
}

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
// visited bitmap stands in for the change of sum. With kBlocked (which needs kMarked) the pixels
// of a second bitmap, the lines that hold the paint, never match either.
template <bool kMarked, bool kBlocked = false>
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

  void Block(const std::uint64_t* blocked) { blocked_ = blocked; }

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
  void ClearVisited(const FillRegion& r) { ClearBits(visited_, wordsPerRow_, r); }

 private:
  Rgba32* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * width_; }

  // Visited or blocked bits of word w of row y.
  std::uint64_t Word(int y, std::size_t w) const {
    const std::size_t at = static_cast<std::size_t>(y) * wordsPerRow_ + w;
    if constexpr (kBlocked) {
      return visited_[at] | blocked_[at];
    } else {
      return visited_[at];
    }
  }

  bool Visited(int x, int y) const { return ((Word(y, static_cast<std::size_t>(x) >> 6) >> (x & 63)) & 1u) != 0; }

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
    const std::size_t word = static_cast<std::size_t>(x0) >> 6;
    const int shift = x0 & 63;
    std::uint64_t bits = Word(y, word) >> shift;
    if (shift != 0 && word + 1 < wordsPerRow_) bits |= Word(y, word + 1) << (64 - shift);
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
        const std::uint64_t visited = Word(y, static_cast<std::size_t>(x) >> 6) >> (x & 63);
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
        const std::uint64_t visited = Word(y, static_cast<std::size_t>(x - 1) >> 6) << (63 - ((x - 1) & 63));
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
  const std::uint64_t* blocked_ = nullptr;
  std::size_t wordsPerRow_;
  int minX_ = 0x7FFFFFFF;
  int minY_ = 0x7FFFFFFF;
  int maxX_ = -1;
  int maxY_ = -1;
};

// The start pixel of a fill from (x0, y0): the scan walks left from it before testing it, so a
// start pixel that does not match leaves the run to begin at its right-hand neighbour. False
// when neither matches, or the buffer or point cannot be a picture's.
bool StartOf(const std::vector<Rgba32>& pixels, int width, int height, int& x0, int y0, int sum) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    engine::Log::Error("Flood fill: " + std::to_string(pixels.size()) +
                       " pixels do not make a " + std::to_string(width) + "x" +
                       std::to_string(height) + " picture");
    return false;
  }
  if (x0 < 0 || x0 >= width || y0 < 0 || y0 >= height) return false;
  const Rgba32* row = pixels.data() + static_cast<std::ptrdiff_t>(y0) * width;
  if (!SumMatches(row[x0], sum)) {
    ++x0;
    if (x0 >= width || !SumMatches(row[x0], sum)) return false;
  }
  return true;
}

// Room for a width x height picture in the all-clear visited bitmap; returns its words per row.
std::size_t PrepareVisited(Scratch& scratch, int width, int height) {
  const std::size_t wordsPerRow = (static_cast<std::size_t>(width) + 63) / 64;
  const std::size_t words = wordsPerRow * static_cast<std::size_t>(height);
  // Growing keeps the clear invariant (new words are zero); a different width only changes how
  // the all-clear words are read.
  if (scratch.visited.size() < words) scratch.visited.resize(words);
  return wordsPerRow;
}

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

// The band a fill between the walls leaves along the lines, taken up from the painted pixels
// (marked in the visited bitmap) outward, four-connected, through pixels that match, are not
// drawn over, and lie more than the gap radius from any pixel another fill between the walls
// would start from: so the paint reaches the lines and the corners too narrow for the walls,
// and a gap closed by the walls is taken up no further than its middle's far side.
class Rim {
 public:
  Rim(std::vector<Rgba32>& pixels, int width, int height, int sum, Rgba32 paint, const FillBarrier& barrier,
      Scratch& scratch, std::size_t wordsPerRow)
      : pixels_(pixels.data()),
        width_(width),
        height_(height),
        sum_(sum),
        paint_(paint),
        drawn_(barrier.drawn()),
        walls_(barrier.walls()),
        visited_(scratch.visited.data()),
        wordsPerRow_(wordsPerRow) {}

  // Takes up the band around the painted pixels of `core`; returns the box of all painted.
  FillRegion Grow(const FillRegion& core) {
    constexpr int r = FillBarrier::kGapRadius;
    box_ = {core.x, core.y, core.x + core.width - 1, core.y + core.height - 1};
    // Within the gap radius of the core no pixel is that near another start (the walls keep
    // the two starts more than twice the radius apart), and no line lies between such a pixel
    // and the core (the walls keep lines further off), so that much of the band is taken in
    // one go, a word of the bitmaps at a time.
    Near(r);
    // Further on only where the band goes on past them: sharp corners, and closed gaps.
    while (!stack_.empty()) {
      const auto [x, y] = stack_.back();
      stack_.pop_back();
      Offer(x - 1, y);
      Offer(x + 1, y);
      Offer(x, y - 1);
      Offer(x, y + 1);
    }
    return {box_.x0, box_.y0, box_.x1 - box_.x0 + 1, box_.y1 - box_.y0 + 1};
  }

 private:
  bool Visited(int x, int y) const {
    return ((visited_[static_cast<std::size_t>(y) * wordsPerRow_ + (static_cast<std::size_t>(x) >> 6)] >> (x & 63)) &
            1u) != 0;
  }
  void Visit(int x, int y) {
    visited_[static_cast<std::size_t>(y) * wordsPerRow_ + (static_cast<std::size_t>(x) >> 6)] |= std::uint64_t{1}
                                                                                                  << (x & 63);
  }
  Rgba32& Pixel(int x, int y) { return pixels_[static_cast<std::ptrdiff_t>(y) * width_ + x]; }
  // Word w of row y of the visited bitmap; rows outside the picture read as clear.
  std::uint64_t Bits(int y, std::size_t w) const {
    return y < 0 || y >= height_ ? 0 : visited_[static_cast<std::size_t>(y) * wordsPerRow_ + w];
  }

  // Paints every pixel within `reach` (across or along a diagonal) of what is painted that
  // matches and is not drawn over; those with a side still open go on to the queue.
  void Near(int reach) {
    const PixelBox box = box_.Grown(reach, width_, height_);
    const std::size_t first = static_cast<std::size_t>(box.x0) >> 6;
    const std::size_t end = (static_cast<std::size_t>(box.x1) >> 6) + 1;
    const std::size_t words = end - first;
    const int rows = box.y1 - box.y0 + 1;
    added_.assign(words * static_cast<std::size_t>(rows), 0);
    const std::uint64_t tail = (width_ & 63) == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << (width_ & 63)) - 1;
    // The pixels near the painted ones, from the bitmaps alone.
    for (int y = box.y0; y <= box.y1; ++y) {
      const std::uint64_t* drawn = drawn_.Row(y);
      std::uint64_t* beside = added_.data() + static_cast<std::size_t>(y - box.y0) * words;
      // The rows' words slide along: each is read once.
      std::uint64_t before = first > 0 ? Column(y, first - 1, reach) : 0;
      std::uint64_t around = Column(y, first, reach);
      for (std::size_t w = first; w < end; ++w) {
        const std::uint64_t after = w + 1 < wordsPerRow_ ? Column(y, w + 1, reach) : 0;
        std::uint64_t grow = around;
        for (int k = 1; k <= reach; ++k)
          grow |= (around << k) | (before >> (64 - k)) | (around >> k) | (after << (64 - k));
        before = around;
        around = after;
        grow &= ~Bits(y, w) & ~drawn[w];
        beside[w - first] = w + 1 == wordsPerRow_ ? grow & tail : grow;
      }
    }
    // Their colours, a few rows ahead of the ones looked at: they lie one or two to a row, each
    // row in memory of its own, where nothing would fetch them in time otherwise.
    constexpr int kAhead = 6;
    for (int i = 0; i < std::min(kAhead, rows); ++i)
      Prefetch(box.y0 + i, added_.data() + static_cast<std::size_t>(i) * words, first, words);
    for (int y = box.y0; y <= box.y1; ++y) {
      const int i = y - box.y0;
      if (i + kAhead < rows)
        Prefetch(y + kAhead, added_.data() + static_cast<std::size_t>(i + kAhead) * words, first, words);
      std::uint64_t* beside = added_.data() + static_cast<std::size_t>(i) * words;
      for (std::size_t w = first; w < end; ++w) {
        std::uint64_t grow = beside[w - first];
        std::uint64_t taken = 0;
        while (grow != 0) {
          const int bit = std::countr_zero(grow);
          grow &= grow - 1;
          const int x = static_cast<int>(w * 64) + bit;
          if (!SumMatches(Pixel(x, y), sum_)) continue;
          Pixel(x, y) = paint_;
          taken |= std::uint64_t{1} << bit;
        }
        beside[w - first] = taken;
        if (taken != 0) {
          const int base = static_cast<int>(w * 64);
          box_.Add({base + std::countr_zero(taken), y, base + 63 - std::countl_zero(taken), y});
        }
      }
    }
    for (int y = box.y0; y <= box.y1; ++y) {
      const std::uint64_t* added = added_.data() + static_cast<std::size_t>(y - box.y0) * words;
      std::uint64_t* row = visited_ + static_cast<std::size_t>(y) * wordsPerRow_;
      for (std::size_t w = first; w < end; ++w) row[w] |= added[w - first];
    }
    // The band goes on only from pixels with a side still open: not painted and not drawn over
    // (mostly there is none, the drawn line being right there).
    for (int y = box.y0; y <= box.y1; ++y) {
      const std::uint64_t* added = added_.data() + static_cast<std::size_t>(y - box.y0) * words;
      for (std::size_t w = first; w < end; ++w) {
        std::uint64_t from = added[w - first];
        if (from == 0) continue;
        const std::uint64_t open = ~(Bits(y, w) | drawn_.Row(y)[w]);
        const std::uint64_t openLeft = w > 0 ? ~(Bits(y, w - 1) | drawn_.Row(y)[w - 1]) : 0;
        const std::uint64_t openRight = w + 1 < wordsPerRow_ ? ~(Bits(y, w + 1) | drawn_.Row(y)[w + 1]) : 0;
        const std::uint64_t openBelow = y > 0 ? ~(Bits(y - 1, w) | drawn_.Row(y - 1)[w]) : 0;
        const std::uint64_t openAbove = y + 1 < height_ ? ~(Bits(y + 1, w) | drawn_.Row(y + 1)[w]) : 0;
        from &= (open << 1) | (openLeft >> 63) | (open >> 1) | (openRight << 63) | openBelow | openAbove;
        while (from != 0) {
          stack_.push_back({static_cast<int>(w * 64) + std::countr_zero(from), y});
          from &= from - 1;
        }
      }
    }
  }

  void Prefetch(int y, const std::uint64_t* bits, std::size_t first, std::size_t words) const {
    const Rgba32* row = pixels_ + static_cast<std::ptrdiff_t>(y) * width_;
    for (std::size_t i = 0; i < words; ++i) {
      if (bits[i] == 0) continue;
      const std::size_t x = (first + i) * 64;
      __builtin_prefetch(row + x + static_cast<std::size_t>(std::countr_zero(bits[i])));
      __builtin_prefetch(row + x + 63 - static_cast<std::size_t>(std::countl_zero(bits[i])));
    }
  }

  // Word w of the rows y - reach to y + reach of the visited bitmap, together.
  std::uint64_t Column(int y, std::size_t w, int reach) const {
    std::uint64_t bits = 0;
    for (int dy = -reach; dy <= reach; ++dy) bits |= Bits(y + dy, w);
    return bits;
  }

  // Paints (x, y) and queues it when it belongs to the band.
  void Offer(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || Visited(x, y) || drawn_.Test(x, y)) return;
    if (!SumMatches(Pixel(x, y), sum_) || NearOtherStart(x, y)) return;
    Visit(x, y);
    Pixel(x, y) = paint_;
    box_.Add({x, y, x, y});
    stack_.push_back({x, y});
  }

  // Whether a matching pixel outside the walls and not painted lies within the gap radius. Along
  // the lines every pixel there is wall or paint, which the bitmaps tell a row at a time.
  bool NearOtherStart(int x, int y) const {
    constexpr int r = FillBarrier::kGapRadius;
    const int x0 = std::max(x - r, 0);
    const int x1 = std::min(x + r, width_ - 1);
    const std::size_t word = static_cast<std::size_t>(x0) >> 6;
    const int shift = x0 & 63;
    const std::uint64_t keep = (std::uint64_t{1} << (x1 - x0 + 1)) - 1;
    for (int qy = std::max(y - r, 0); qy <= std::min(y + r, height_ - 1); ++qy) {
      const std::uint64_t* walls = walls_.Row(qy);
      const std::uint64_t* seen = visited_ + static_cast<std::size_t>(qy) * wordsPerRow_;
      std::uint64_t open = ~(walls[word] | seen[word]) >> shift;
      if (shift + (x1 - x0) >= 64) open |= ~(walls[word + 1] | seen[word + 1]) << (64 - shift);
      open &= keep;
      const Rgba32* row = pixels_ + static_cast<std::ptrdiff_t>(qy) * width_;
      while (open != 0) {
        const int qx = x0 + std::countr_zero(open);
        open &= open - 1;
        if (SumMatches(row[qx], sum_)) return true;
      }
    }
    return false;
  }

  Rgba32* pixels_;
  int width_;
  int height_;
  int sum_;
  Rgba32 paint_;
  const PixelMask& drawn_;
  const PixelMask& walls_;
  std::uint64_t* visited_;
  std::size_t wordsPerRow_;
  std::vector<std::pair<int, int>> stack_;
  // What a step paints, marked once the step is done.
  std::vector<std::uint64_t> added_;
  PixelBox box_;
};

// The pixel nearest (x, y), within the gap radius, that matches and lies outside the walls.
bool StartBetweenWalls(const std::vector<Rgba32>& pixels, int width, int height, int sum, const PixelMask& walls,
                       int& x, int& y) {
  constexpr int r = FillBarrier::kGapRadius;
  int best = -1;
  int bestX = x, bestY = y;
  for (int qy = std::max(y - r, 0); qy <= std::min(y + r, height - 1); ++qy) {
    for (int qx = std::max(x - r, 0); qx <= std::min(x + r, width - 1); ++qx) {
      if (walls.Test(qx, qy) || !SumMatches(pixels[static_cast<std::size_t>(qy) * static_cast<std::size_t>(width) +
                                                   static_cast<std::size_t>(qx)],
                                            sum))
        continue;
      const int d = (qx - x) * (qx - x) + (qy - y) * (qy - y);
      if (best < 0 || d < best) {
        best = d;
        bestX = qx;
        bestY = qy;
      }
    }
  }
  x = bestX;
  y = bestY;
  return best >= 0;
}

}  // namespace

FillRegion ScanFill(std::vector<Rgba32>& pixels, int width, int height, int x0, int y0,
                    Rgba32 oldColor, Rgba32 newColor) {
  const int sum = ChannelSum(oldColor);
  if (!StartOf(pixels, width, height, x0, y0, sum)) return {};
  const Rgba32 common = pixels[static_cast<std::size_t>(y0) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x0)];
  Scratch& scratch = ThreadScratch();
  if (ChannelSum(newColor) != sum) {
    Scanner<false> scanner(pixels.data(), width, height, sum, common, newColor, scratch, 0);
    return scanner.Run(x0, y0);
  }
  const std::size_t wordsPerRow = PrepareVisited(scratch, width, height);
  Scanner<true> scanner(pixels.data(), width, height, sum, common, newColor, scratch, wordsPerRow);
  const FillRegion region = scanner.Run(x0, y0);
  scanner.ClearVisited(region);
  return region;
}

FillRegion ScanFillBounded(std::vector<Rgba32>& pixels, int width, int height, int x0, int y0,
                           Rgba32 oldColor, Rgba32 newColor, const FillBarrier& barrier) {
  if (barrier.width() != width || barrier.height() != height) return ScanFill(pixels, width, height, x0, y0, oldColor, newColor);
  const int sum = ChannelSum(oldColor);
  if (!StartOf(pixels, width, height, x0, y0, sum)) return {};
  // A tap on a drawn line colours nothing, as one on a printed line does.
  if (barrier.drawn().Test(x0, y0)) return {};
  Scratch& scratch = ThreadScratch();
  const std::size_t wordsPerRow = PrepareVisited(scratch, width, height);
  int x = x0, y = y0;
  const auto run = [&](const PixelMask& blocked) {
    const Rgba32 common = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    Scanner<true, true> scanner(pixels.data(), width, height, sum, common, newColor, scratch, wordsPerRow);
    scanner.Block(blocked.data());
    return scanner.Run(x, y);
  };
  FillRegion region;
  if (StartBetweenWalls(pixels, width, height, sum, barrier.walls(), x, y)) {
    const FillRegion core = run(barrier.walls());
    Rim rim(pixels, width, height, sum, newColor, barrier, scratch, wordsPerRow);
    region = rim.Grow(core);
  } else {
    // A part too narrow for the walls anywhere near the tap is held by the lines themselves.
    x = x0;
    y = y0;
    region = run(barrier.drawn());
  }
  ClearBits(scratch.visited.data(), wordsPerRow, region);
  return region;
}

}  // namespace colouring
