// The recipes of the menus' pictures: each button icon, the menu background and the start-up
// logo in a 100 x 100 design space, and the five flags in 150 x 100, painted with the shapes of
// icon_painting.h.
#include "shell/menu_icon_recipes.h"

#include <array>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "shell/icon_painting.h"

namespace shell::icons {
namespace {

// Paints the menu's pictures from plain shapes: PaintIcon picks a recipe by enum value, PaintFlag
// by language number. Each recipe starts a new Picture, lays shapes on it one over another, so the
// order of the calls is the stacking order, and ends by turning it into a sprite under its
// resource name. A Picture takes its width and height in pixels and its width in design units; the
// design height follows from these, and y grows downwards. No finished picture is kept here, so a
// second call paints again.
constexpr int kIconPixels = 192;

// The square canvas most icon recipes share: 192 pixels for 100 units, so one unit is 1.92 pixels.
Picture IconPicture() { return Picture(kIconPixels, kIconPixels, 100.0f); }

// Call this after the main symbol, since it paints over the lower right corner, x and y from 65 to
// 95. The state shows in the sign as well as in the colour, so it does not rest on telling green
// from red.
void Badge(Picture& p, bool good) {
  const Vec2 c{80.0f, 80.0f};
  p.Outlined(Circle(c, 15.0f), good ? kGreen : kRed, 2.5f);
  p.Fill(good ? Tick(c, 18.0f, 3.2f) : Cross(c, 6.5f, 3.2f), kWhite);
}

// A Box takes its centre and half its size, so the body spans x 14 to 34. The cone starts at x 28,
// and that overlap makes the two one shape with a single outline.
Shape Speaker() {
  return Union(Box({24, 50}, {10, 13}, 3), Grow(Polygon({{28, 37}, {52, 18}, {52, 82}, {28, 63}}), 2.0f));
}

// A ring with a wedge cut out and a triangle set on one cut end. The wedge's far side lies about
// 49 units from the centre (60 times the cosine of 35 degrees), beyond the ring's outer edge, so
// it cuts right through; a much shorter wedge would leave a sliver.
Shape RotationArrow() {
  const Vec2 c{46.0f, 46.0f};
  const float r = 28.0f;
  // The arc runs clockwise from just right of the top round to the top; the head points on.
  const Shape gap = Polygon({c, OnCircle(c, 60.0f, -82.0f), OnCircle(c, 60.0f, -12.0f)});
  // Angles are in degrees from the right and grow clockwise, as y points down. -82 is almost
  // straight up, which puts this end near (49.9, 18.3).
  const Vec2 end = OnCircle(c, r, -82.0f);
  // The direction of clockwise travel at that end, about (0.99, 0.14): almost level and slightly
  // down. It has to change together with the -82 used around it.
  const Vec2 along{std::sin(82.0f * std::numbers::pi_v<float> / 180.0f), std::cos(82.0f * std::numbers::pi_v<float> / 180.0f)};
  // Taking the centre away from a point on the unit circle leaves a direction of length 1,
  // pointing outwards.
  const Vec2 out = (OnCircle(c, 1.0f, -82.0f) - c);
  // The tip lies 13 units ahead of the cut, and the base reaches 14 to each side so that it stands
  // out beyond the ring.
  const Shape head = Polygon({end + along * 13.0f, end + out * 14.0f, end - out * 14.0f});
  return Union(Subtract(Ring(c, r, 6.5f), gap), head);
}

}  // namespace

// Each enumerator has a case that returns, and there is no default label, so a compiler that
// checks enum switches can report a new icon without a recipe. A value outside the enum gives
// null.
std::shared_ptr<engine::Sprite> PaintIcon(Icon icon) {
  const std::string_view name = IconName(icon);
  switch (icon) {
    case Icon::Play: {
      Picture p = IconPicture();
      p.Outlined(Circle({50, 50}, 44), kGreen);
      // The corners' x values average 50, so the triangle looks centred in the disc although it
      // spans 40 to 70.
      p.Fill(Grow(Polygon({{40, 31}, {40, 69}, {70, 50}}), 3.0f), kWhite);
      return p.ToSprite(name);
    }
    case Icon::Puzzle: {
      Picture p = IconPicture();
      // The body spans x 20 to 72 and y 30 to 82; the two knobs overlap its top and right edges so
      // that they join it.
      Shape piece = Union(Union(Box({46, 56}, {26, 26}, 4), Circle({46, 24}, 10)), Circle({80, 56}, 10));
      // The sockets are centred on the left and bottom edges, so each bites out a half circle.
      piece = Subtract(Subtract(piece, Circle({20, 56}, 10)), Circle({46, 82}, 10));
      p.Outlined(piece, kOrange);
      p.Fill(Circle({36, 46}, 5), WithAlpha(kWhite, 0.6f));
      return p.ToSprite(name);
    }
    case Icon::Colouring: {
      Picture p = IconPicture();
      p.Outlined(Subtract(Circle({50, 52}, 40), Circle({64, 72}, 8)), {0.98f, 0.88f, 0.66f, 1.0f});
      const std::pair<Vec2, RgbaF> blobs[] = {{{32, 40}, kRed},   {{50, 29}, kYellow}, {{68, 38}, kBlue},
                                              {{30, 62}, kGreen}, {{44, 75}, kPurple}};
      for (const auto& [at, colour] : blobs) p.Outlined(Circle(at, 8), colour, 1.5f);
      return p.ToSprite(name);
    }
    case Icon::Selected: {
      Picture p = IconPicture();
      // The outer box spans 3 to 97 and the inner one 9 to 91, which leaves a frame 6 units wide
      // and an empty middle for whatever lies beneath.
      p.Outlined(Subtract(Box({50, 50}, {47, 47}, 16), Box({50, 50}, {41, 41}, 12)), kYellow, 1.5f);
      return p.ToSprite(name);
    }
    case Icon::Settings: {
      Picture p = IconPicture();
      Shape gear = Circle({50, 50}, 30);
      // The first tooth spans y 5 to 25 and the core starts at y 20, so they overlap; the other
      // teeth are the same box turned in steps of 45 degrees.
      for (int k = 0; k < 8; ++k) gear = Union(gear, Rotated(Box({50, 15}, {8, 10}, 3), {50, 50}, 45.0f * k));
      p.Outlined(Subtract(gear, Circle({50, 50}, 12)), kPurple);
      return p.ToSprite(name);
    }
    case Icon::Trophy: {
      Picture p = IconPicture();
      const Shape handles = Union(Ring({23, 36}, 11, 3.5f), Ring({77, 36}, 11, 3.5f));
      // A HalfPlane keeps the side its second argument points to, here downwards, so only the
      // lower half of the circle remains under the rim.
      const Shape bowl = Union(Intersect(Circle({50, 24}, 28), HalfPlane({0, 24}, {0, 1})), Box({50, 21}, {28, 6}, 2));
      const Shape foot = Union(Box({50, 64}, {5, 10}), Box({50, 81}, {20, 7}, 3));
      p.Outlined(Union(Union(handles, bowl), foot), kGold);
      p.Fill(Star({50, 34}, 11, 4.5f, -90.0f), kWhite);
      return p.ToSprite(name);
    }
    case Icon::Privacy: {
      Picture p = IconPicture();
      p.Outlined(Grow(Polygon({{50, 11}, {83, 23}, {79, 56}, {50, 88}, {21, 56}, {17, 23}}), 2.0f), kBlue);
      p.Fill(Tick({51, 50}, 34.0f, 5.0f), kWhite);
      return p.ToSprite(name);
    }
    case Icon::MoreGames: {
      Picture p = IconPicture();
      const std::pair<Vec2, RgbaF> tiles[] = {{{29, 29}, kRed}, {{71, 29}, kYellow}, {{29, 71}, kGreen}, {{71, 71}, kBlue}};
      for (const auto& [at, colour] : tiles) p.Outlined(Box(at, {16, 16}, 6), colour, 2.5f);
      return p.ToSprite(name);
    }
    case Icon::Exit: {
      Picture p = IconPicture();
      // The cut spans x 38 to 62 through the top of the ring, wider than the bar, so the bar
      // stands clear on both sides.
      const Shape ring = Subtract(Ring({50, 54}, 28, 6), Box({50, 22}, {12, 20}));
      p.Outlined(Union(ring, Segment({50, 14}, {50, 48}, 6)), kRed, 2.5f);
      return p.ToSprite(name);
    }
    case Icon::Back: {
      Picture p = IconPicture();
      p.Outlined(Union(Segment({76, 50}, {40, 50}, 8), Grow(Polygon({{20, 50}, {46, 25}, {46, 75}}), 3.0f)), kBlue, 2.5f);
      return p.ToSprite(name);
    }
    case Icon::SoundOn: {
      Picture p = IconPicture();
      // Only the part right of x 60 is kept. The cone ends at x 54, so the waves stay apart from
      // it.
      const Shape waves = Intersect(Union(Ring({52, 50}, 18, 4.5f), Ring({52, 50}, 32, 4.5f)), HalfPlane({60, 0}, {1, 0}));
      p.Outlined(Union(Speaker(), waves), kBlue, 2.5f);
      return p.ToSprite(name);
    }
    case Icon::SoundOff: {
      Picture p = IconPicture();
      p.Outlined(Speaker(), kGrey, 2.5f);
      p.Outlined(Cross({77, 50}, 10, 5), kRed, 2.0f);
      return p.ToSprite(name);
    }
    case Icon::RotationOn:
    case Icon::RotationOff: {
      Picture p = IconPicture();
      const bool on = icon == Icon::RotationOn;
      p.Outlined(RotationArrow(), on ? kGreen : kGrey, 2.5f);
      p.Outlined(Box({46, 46}, {10, 10}, 2), kOrange, 2.0f);
      Badge(p, on);
      return p.ToSprite(name);
    }
    case Icon::NoInternet: {
      Picture p = IconPicture();
      // The sides rise at 45 degrees from (50, 86), so each ring is cut to an arc over the dot.
      // The dot is joined without this cut and stays whole.
      const Shape wedge = Polygon({{50, 86}, {0, 36}, {0, 0}, {100, 0}, {100, 36}});
      Shape wifi = Circle({50, 78}, 7);
      for (float r : {18.0f, 33.0f, 48.0f}) wifi = Union(wifi, Intersect(Ring({50, 78}, r, 5), wedge));
      p.Outlined(wifi, kGrey, 2.5f);
      Badge(p, false);
      return p.ToSprite(name);
    }
    case Icon::Tick:
    case Icon::Cross: {
      Picture p = IconPicture();
      const bool tick = icon == Icon::Tick;
      p.Outlined(Circle({50, 50}, 44), tick ? kGreen : kRed);
      p.Fill(tick ? Tick({52, 50}, 50.0f, 7.0f) : Cross({50, 50}, 18, 7), kWhite);
      return p.ToSprite(name);
    }
    case Icon::Tile: {
      Picture p = IconPicture();
      // The shadow is the card's own box, 4 units lower and painted first, so just a strip shows
      // under the card.
      p.Fill(Box({50, 53}, {45, 45}, 18), WithAlpha(kInk, 0.25f));
      p.Outlined(Box({50, 49}, {45, 45}, 18), kWhite, 1.5f, {0.80f, 0.85f, 0.95f, 1.0f});
      return p.ToSprite(name);
    }
    case Icon::Panel: {
      Picture p(300, 200, 150.0f);
      p.Fill(Box({75, 52}, {72, 46}, 12), WithAlpha(kInk, 0.25f));
      p.Outlined(Box({75, 49}, {72, 46}, 12), {1.0f, 0.99f, 0.95f, 1.0f}, 1.5f, {0.80f, 0.85f, 0.95f, 1.0f});
      return p.ToSprite(name);
    }
    case Icon::Cloud: {
      Picture p(200, 120, 100.0f);
      // The box ends at y 54, level with or below the three circles, and gives the cloud a flat
      // base.
      const Shape cloud = Union(Union(Circle({28, 36}, 17), Circle({50, 27}, 22)),
                                Union(Circle({72, 37}, 17), Box({50, 43}, {36, 11}, 10)));
      p.Fill(cloud, WithAlpha(kWhite, 0.95f));
      return p.ToSprite(name);
    }
    case Icon::Rainbow: {
      Picture p(400, 240, 100.0f);
      const RgbaF bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
      const Vec2 centre{50, 48};
      const Shape upper = HalfPlane(centre, {0, -1});
      // The radii fall from 37 to 12 in steps of 5, with red outermost, and everything below y 48
      // is cut away.
      for (int i = 0; i < 6; ++i) p.Fill(Intersect(Ring(centre, 37.0f - 5.0f * i, 2.7f), upper), bands[i]);
      // A cloud on each foot of the rainbow.
      for (float x : {15.0f, 85.0f}) {
        const Shape puff = Union(Union(Circle({x - 7, 50}, 6.5f), Circle({x, 45}, 8.5f)), Circle({x + 7, 50}, 6.5f));
        p.Outlined(Union(puff, Box({x, 52}, {8, 4.5f}, 4)), kWhite, 1.0f, {0.80f, 0.85f, 0.95f, 1.0f});
      }
      return p.ToSprite(name);
    }
    case Icon::Background: {
      // The picture is 160 by 90 units, so both hills have their centres below it and show just
      // their tops, at y 85 and 82. The second is painted over the first.
      Picture p(640, 360, 160.0f);
      p.VerticalGradient({0.42f, 0.75f, 0.98f, 1.0f}, {0.80f, 0.94f, 1.0f, 1.0f});
      p.Fill(Circle({147, 12}, 10), WithAlpha(kWhite, 0.35f));
      p.Fill(Circle({147, 12}, 7), kYellow);
      p.Fill(Circle({32, 160}, 75), {0.48f, 0.82f, 0.38f, 1.0f});
      p.Fill(Circle({125, 172}, 90), {0.38f, 0.74f, 0.32f, 1.0f});
      return p.ToSprite(name);
    }
  }
  return nullptr;
}

namespace {

// Name and painter sit in one entry so that FlagName and PaintFlag cannot disagree. A painter
// fills the whole canvas; PaintFlag rounds the corners afterwards.
struct FlagLook {
  const char* name;
  std::function<void(Picture&)> paint;
};

// Flags in a 150 x 100 design space, by language number.
const std::array<FlagLook, 5>& Flags() {
  // Built on the first call and kept. The position is the language number, so a new flag belongs
  // at the end; one put in between would shift the numbers after it. The menu's flag row has a
  // different order.
  static const std::array<FlagLook, 5> flags{{
      {"flag-en",
       [](Picture& p) {
         p.Fill(Box({75, 50}, {75, 50}), Hex(0x012169));
         const Shape diagonals = Union(Segment({0, 0}, {150, 100}, 10), Segment({0, 100}, {150, 0}, 10));
         p.Fill(diagonals, kWhite);
         p.Fill(Union(Segment({0, 0}, {150, 100}, 3.5f), Segment({0, 100}, {150, 0}, 3.5f)), Hex(0xC8102E));
         // White reaches 16.7 units from the middle line and the red on top 10, so a white edge of
         // 6.7 stays on each side.
         p.Fill(Union(Box({75, 50}, {75, 16.7f}), Box({75, 50}, {16.7f, 50})), kWhite);
         p.Fill(Union(Box({75, 50}, {75, 10}), Box({75, 50}, {10, 50})), Hex(0xC8102E));
       }},
      {"flag-es",
       [](Picture& p) {
         p.Fill(Box({75, 50}, {75, 50}), Hex(0xAA151B));
         p.Fill(Box({75, 50}, {75, 25}), Hex(0xF1BF00));
       }},
      {"flag-fr",
       [](Picture& p) {
         p.Fill(Box({25, 50}, {25, 50}), Hex(0x0055A4));
         p.Fill(Box({75, 50}, {25, 50}), kWhite);
         p.Fill(Box({125, 50}, {25, 50}), Hex(0xEF4135));
       }},
      {"flag-gr",
       [](Picture& p) {
         const float stripe = 100.0f / 9.0f;
         p.Fill(Box({75, 50}, {75, 50}), kWhite);
         // Even i gives five blue stripes over the white ground, so the first and last are blue.
         // For i = 2 the stripe runs from y 22.2 to 33.3.
         for (int i = 0; i < 9; i += 2) p.Fill(Box({75, stripe * (i + 0.5f)}, {75, stripe / 2}), Hex(0x0D5EAF));
         const float canton = stripe * 5;
         p.Fill(Box({canton / 2, canton / 2}, {canton / 2, canton / 2}), Hex(0x0D5EAF));
         p.Fill(Union(Box({canton / 2, canton / 2}, {canton / 2, stripe / 2}), Box({canton / 2, canton / 2}, {stripe / 2, canton / 2})),
                kWhite);
       }},
      {"flag-tr",
       [](Picture& p) {
         p.Fill(Box({75, 50}, {75, 50}), Hex(0xE30A17));
         // The smaller circle sits to the right and ends at x 76.25, past the larger one's 75, so
         // the crescent is open on that side.
         p.Fill(Subtract(Circle({50, 50}, 25), Circle({56.25f, 50}, 20)), kWhite);
         // The start angle of 180 turns one point of the star left, towards the crescent.
         p.Fill(Star({78, 50}, 12.5f, 5.0f, 180.0f), kWhite);
       }},
  }};
  return flags;
}

}  // namespace

// The range is checked before the cast, which would turn a negative number into a huge index. The
// names are literals, so the pointer stays valid.
const char* FlagName(int language) {
  if (language < 0 || language >= static_cast<int>(Flags().size())) return nullptr;
  return Flags()[static_cast<std::size_t>(language)].name;
}

// FlagName doubles as the range check, so the table is indexed only with a number that has an
// entry.
std::shared_ptr<engine::Sprite> PaintFlag(int language) {
  const char* name = FlagName(language);
  if (name == nullptr) return nullptr;
  Picture p(192, 128, 150.0f);
  Flags()[static_cast<std::size_t>(language)].paint(p);
  // Clipping comes after the painter, which fills right into the corners, and before the rim,
  // which follows the rounded edge.
  p.Clip(Box({75, 50}, {75, 50}, 9));
  // The inner corner radius of 7.5 is the outer 9 less the rim's 1.5, which keeps the rim equally
  // wide round the corners.
  p.Fill(Subtract(Box({75, 50}, {75, 50}, 9), Box({75, 50}, {73.5f, 48.5f}, 7.5f)), WithAlpha(kInk, 0.35f));
  return p.ToSprite(name);
}

}  // namespace shell::icons
