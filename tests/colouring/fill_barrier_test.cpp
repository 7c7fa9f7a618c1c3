// The paint can held by what is drawn on the picture: drawn fixtures (pen circles whole and with
// gaps, a stamp's outline, a gap rubbed out, printed lines) against the pixels they must and must
// not let the paint reach.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "colouring/fill_barrier.h"
#include "colouring/flood_fill_core.h"

namespace {

using colouring::FillBarrier;
using colouring::ScanFillBounded;
using engine::Rgba32;
using engine::Vec2;

constexpr int kSide = 64;
constexpr Rgba32 kPaper{255, 255, 255, 255};
constexpr Rgba32 kInk{0, 0, 0, 255};
constexpr Rgba32 kRed{255, 0, 0, 255};
constexpr Vec2 kCentre{32.0f, 32.0f};
constexpr float kRingRadius = 20.0f;
constexpr float kPen = 1.5f;  // half a pen's width

struct Picture {
  std::vector<Rgba32> pixels = std::vector<Rgba32>(kSide * kSide, kPaper);
  FillBarrier barrier{kSide, kSide};

  void Ink(int x, int y) { pixels[static_cast<std::size_t>(y * kSide + x)] = kInk; }
  // The ink must be there before the barrier takes it.
  void TakeInk() { barrier.SetInk(pixels); }
};

float DistanceFromCentre(int x, int y) {
  return Vec2::Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, kCentre);
}

// A pen ring round the centre, leaving open an arc whose ends stand `gap` pixels apart (edge to
// edge); no gap when gap < 0.
void PenRing(FillBarrier& barrier, float gap, bool erase = false) {
  const float open = gap < 0.0f ? 0.0f : 2.0f * std::asin((gap + 2.0f * kPen) / (2.0f * kRingRadius));
  constexpr int kPieces = 96;
  const float sweep = 2.0f * std::numbers::pi_v<float> - open;
  const auto at = [](float a) { return Vec2{kCentre.x + kRingRadius * std::cos(a), kCentre.y + kRingRadius * std::sin(a)}; };
  for (int i = 0; i < kPieces; ++i) {
    const float a0 = open * 0.5f + sweep * static_cast<float>(i) / kPieces;
    const float a1 = open * 0.5f + sweep * static_cast<float>(i + 1) / kPieces;
    barrier.Capsule(at(a0), at(a1), kPen, kPen, erase);
  }
}

// 1: must be painted, 0: must stay as it was, -1: either (the lines' own pixels and edges).
using Expect = std::function<int(int x, int y)>;

struct Case {
  std::string what;
  std::function<void(Picture&)> draw;
  Vec2 tap;
  Expect expect;
};

Expect Inside(float inner, float outer) {
  return [inner, outer](int x, int y) {
    const float d = DistanceFromCentre(x, y);
    return d < inner ? 1 : d > outer ? 0 : -1;
  };
}

Expect Outside(float inner, float outer) {
  return [inner, outer](int x, int y) {
    const float d = DistanceFromCentre(x, y);
    return d > outer ? 1 : d < inner ? 0 : -1;
  };
}

// Draws the case, fills from its tap and names the pixels painted against its expectation;
// printed ink stays ink whatever is expected of it.
std::string WrongPixels(const Case& c) {
  Picture p;
  c.draw(p);
  p.TakeInk();
  p.barrier.Refresh();
  ScanFillBounded(p.pixels, kSide, kSide, static_cast<int>(c.tap.x), static_cast<int>(c.tap.y), kPaper, kRed,
                  p.barrier);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int want = c.expect(x, y);
      const Rgba32 now = p.pixels[static_cast<std::size_t>(y * kSide + x)];
      if (want < 0 || now == kInk || (now == kRed) == (want == 1)) continue;
      if (wrong++ == 0) first = " from (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return wrong == 0 ? std::string() : std::to_string(wrong) + " wrong pixels" + first;
}

// The paint got out: inside and outside alike.
Expect Everywhere(float inner, float outer) {
  return [inner, outer](int x, int y) {
    const float d = DistanceFromCentre(x, y);
    return d < inner || d > outer ? 1 : -1;
  };
}

const float kRingIn = kRingRadius - kPen - 1.0f;
const float kRingOut = kRingRadius + kPen + 1.0f;

TEST(FillBarrier, DrawnLinesHoldThePaint) {
  const std::vector<Case> cases = {
      {"a pen circle holds the paint inside it", [](Picture& p) { PenRing(p.barrier, -1.0f); }, kCentre,
       Inside(kRingIn, kRingOut)},
      {"and the paint outside it", [](Picture& p) { PenRing(p.barrier, -1.0f); }, {2.0f, 2.0f},
       Outside(kRingIn, kRingOut)},
      {"a circle with a 2-px gap still holds it", [](Picture& p) { PenRing(p.barrier, 2.0f); }, kCentre,
       Inside(kRingIn, kRingOut)},
      {"a gap as wide as the walls close holds it",
       [](Picture& p) { PenRing(p.barrier, 2.0f * FillBarrier::kGapRadius); }, kCentre, Inside(kRingIn, kRingOut)},
      {"a wider gap lets it out", [](Picture& p) { PenRing(p.barrier, 2.0f * FillBarrier::kGapRadius + 3.0f); },
       kCentre, Everywhere(kRingIn, kRingOut)},
      {"a gap rubbed out of a whole circle lets it out",
       [](Picture& p) {
         PenRing(p.barrier, -1.0f);
         p.barrier.Capsule({kCentre.x + kRingRadius - 6.0f, kCentre.y}, {kCentre.x + kRingRadius + 6.0f, kCentre.y}, 4.0f,
                           4.0f, true);
       },
       kCentre, Everywhere(kRingIn, kRingOut)},
      {"a gap rubbed out and drawn over again holds",
       [](Picture& p) {
         PenRing(p.barrier, -1.0f);
         const Vec2 a{kCentre.x + kRingRadius - 6.0f, kCentre.y}, b{kCentre.x + kRingRadius + 6.0f, kCentre.y};
         p.barrier.Capsule(a, b, 4.0f, 4.0f, true);
         PenRing(p.barrier, -1.0f);
       },
       kCentre, Inside(kRingIn, kRingOut)},
      {"a stamp's outline holds the paint inside it",
       [](Picture& p) {
         // A 16 x 16 stamp: an opaque ring one stamp pixel wide, clear elsewhere, laid over the
         // middle 40 x 40 picture pixels.
         std::vector<Rgba32> stamp(16 * 16, Rgba32{0, 0, 0, 0});
         for (int y = 0; y < 16; ++y)
           for (int x = 0; x < 16; ++x)
             if (x == 0 || y == 0 || x == 15 || y == 15) stamp[static_cast<std::size_t>(y * 16 + x)] = {40, 200, 90, 255};
         p.barrier.Picture(stamp, 16, 16, {12.0f, 12.0f}, {52.0f, 52.0f});
       },
       kCentre,
       [](int x, int y) {
         const bool in = x >= 15 && x < 49 && y >= 15 && y < 49;
         const bool out = x < 12 || x >= 52 || y < 12 || y >= 52;
         return in ? 1 : out ? 0 : -1;
       }},
      {"a tap on a drawn line paints nothing", [](Picture& p) { PenRing(p.barrier, -1.0f); },
       {kCentre.x + kRingRadius, kCentre.y}, [](int, int) { return 0; }},
  };
  for (const Case& c : cases) EXPECT_EQ(WrongPixels(c), "") << c.what;
}

// Printed lines: the paint reaches them, a small gap in them holds, and a part too narrow for
// the walls or a sharp corner is still filled to its end.
TEST(FillBarrier, PrintedLinesHoldThePaintToTheirEdges) {
  // A printed square outline from 10 to 53, two pixels thick, with a gap in its right side.
  const auto square = [](int gap) {
    return [gap](Picture& p) {
      for (int i = 10; i <= 53; ++i)
        for (int t = 0; t < 2; ++t) {
          p.Ink(i, 10 + t);
          p.Ink(i, 52 + t);
          p.Ink(10 + t, i);
          if (i < 30 || i >= 30 + gap) p.Ink(52 + t, i);
        }
    };
  };
  const auto inSquare = [](int x, int y) {
    if (x >= 12 && x <= 51 && y >= 12 && y <= 51) return 1;
    return x < 10 || x > 53 || y < 10 || y > 53 ? 0 : -1;
  };
  const std::vector<Case> cases = {
      {"a whole square fills to its lines", square(0), kCentre, inSquare},
      {"a 3-px gap in its line holds", square(3), kCentre, inSquare},
      {"a tap beside the line fills the same", square(3), {13.0f, 40.0f}, inSquare},
      {"a 3-px wide printed strip, too narrow for the walls, fills along its length",
       [](Picture& p) {
         for (int x = 0; x < kSide; ++x)
           for (int y : {20, 24}) p.Ink(x, y);
       },
       {30.0f, 22.0f}, [](int, int y) { return y >= 21 && y <= 23 ? 1 : 0; }},
      {"a sharp corner fills to its tip",
       [](Picture& p) {
         // Lines from the origin corner along y = 0 and y = x / 4, closed at x = 60.
         for (int x = 0; x < kSide; ++x) {
           p.Ink(x, 0);
           p.Ink(x, x / 4 + 1);
         }
         for (int y = 0; y < kSide; ++y) p.Ink(60, y);
       },
       {50.0f, 5.0f}, [](int x, int y) { return y >= 1 && y < x / 4 + 1 && x < 60 ? 1 : 0; }},
  };
  for (const Case& c : cases) EXPECT_EQ(WrongPixels(c), "") << c.what;
}

}  // namespace
