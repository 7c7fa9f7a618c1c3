// Cutting the board into jigsaw pieces and drawing each piece's mask.
#include "puzzle/piece_shapes.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <random>

namespace puzzle {
namespace {

using engine::Vec2;

// A body's shorter side times this is the room kept round it for the tabs; tabs reach less far.
constexpr float kMarginShare = 0.3f;
constexpr int kHoleEdgePixels = 2;

struct Grid {
  int columns, rows;
  Vec2 heldScale;
};
// Lifted pieces are wider than tall: more rows than columns make the board square.
constexpr Grid kGrids[] = {{3, 4, {2.2f, 1.7f}}, {4, 6, {1.45f, 1.3f}}, {6, 8, {1.1f, 0.85f}}};

// How the tabs of one cutting look: each cutting has its own family of shapes.
struct TabStyle {
  float neck, head, depth;  // shares of the body's shorter side
  float spread;             // random change of each of those, as a share of itself
  float shift;              // how far the tab may leave the edge's middle, share of the edge
  float wobble;             // bend of the straight parts, share of the shorter side
};
constexpr TabStyle kStyles[BoardGeometry::kLayouts] = {
    {0.10f, 0.18f, 0.25f, 0.10f, 0.05f, 0.015f},  // round heads
    {0.12f, 0.20f, 0.23f, 0.12f, 0.08f, 0.025f},  // broad heads, bent sides
    {0.08f, 0.15f, 0.26f, 0.08f, 0.04f, 0.010f},  // slim necks
    {0.11f, 0.17f, 0.24f, 0.18f, 0.10f, 0.035f},  // uneven, hand-cut look
};
constexpr std::uint32_t kSeeds[3][BoardGeometry::kLayouts] = {
    {0x4B1D, 0x9E37, 0x2C5A, 0x71F3}, {0x1A2B, 0x3C4D, 0x5E6F, 0x7081}, {0xB00C, 0xCAFE, 0xD1CE, 0xF00D}};

// One inner edge: which side its tab goes to and its shape, drawn from the cutting's seed.
struct Tab {
  int side = 1;  // +1 towards growing x (vertical edge) or y (horizontal edge), -1 the other way
  float centre = 0.5f, neck = 0, head = 0, depth = 0, wobbleA = 0, wobbleB = 0;
};

Tab DrawTab(std::mt19937& random, const TabStyle& style, float shortSide) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  Tab t;
  t.side = random() % 2 == 0 ? 1 : -1;
  t.centre = 0.5f + style.shift * unit(random);
  t.neck = style.neck * shortSide * (1.0f + style.spread * unit(random));
  t.head = style.head * shortSide * (1.0f + style.spread * unit(random));
  t.depth = style.depth * shortSide * (1.0f + style.spread * 0.5f * unit(random));
  t.wobbleA = style.wobble * shortSide * unit(random);
  t.wobbleB = style.wobble * shortSide * unit(random);
  return t;
}

void AddCubic(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float u = 1.0f - t;
    out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
  }
}

// An edge of `length` along its own x axis, the tab growing towards +y: every point after the
// start, ending at (length, 0).
std::vector<Vec2> EdgeCurve(float length, const Tab* tab) {
  std::vector<Vec2> out;
  if (tab == nullptr) {
    out.push_back({length, 0});
    return out;
  }
  const float c = tab->centre * length, n = tab->neck, h = tab->head, d = tab->depth;
  const Vec2 neckLeft{c - n, 0}, neckRight{c + n, 0};
  const Vec2 headLeft{c - h, 0.62f * d}, headRight{c + h, 0.62f * d}, top{c, d};
  AddCubic(out, {0, 0}, {(c - n) / 3, tab->wobbleA}, {2 * (c - n) / 3, -tab->wobbleA}, neckLeft, 6);
  AddCubic(out, neckLeft, {c - n * 0.55f, 0.28f * d}, {c - h * 1.12f, 0.30f * d}, headLeft, 8);
  AddCubic(out, headLeft, {c - h * 0.95f, 0.92f * d}, {c - h * 0.55f, d}, top, 8);
  AddCubic(out, top, {c + h * 0.55f, d}, {c + h * 0.95f, 0.92f * d}, headRight, 8);
  AddCubic(out, headRight, {c + h * 1.12f, 0.30f * d}, {c + n * 0.55f, 0.28f * d}, neckRight, 8);
  const float rest = length - (c + n);
  AddCubic(out, neckRight, {c + n + rest / 3, tab->wobbleB}, {c + n + 2 * rest / 3, -tab->wobbleB}, {length, 0}, 6);
  return out;
}

}  // namespace

BoardGeometry BoardGeometry::For(int difficulty) {
  const int index = difficulty >= 1 && difficulty <= 3 ? difficulty - 1 : 0;
  const Grid& g = kGrids[index];
  BoardGeometry b;
  b.difficulty = index + 1;
  b.columns = g.columns;
  b.rows = g.rows;
  b.heldScale = g.heldScale;
  b.pieceSize = g.heldScale * kPieceSize;
  // A square board of side B has bodies B / columns by B / rows, and each piece keeps room of at
  // least kMarginShare times its body's shorter side on every side: the largest B that both
  // sides of the piece allow. Along the other axis the room is a little larger.
  const float across = 1.0f / static_cast<float>(b.columns), up = 1.0f / static_cast<float>(b.rows);
  const float room = 2.0f * kMarginShare * std::min(across, up);
  const float side = std::min(b.pieceSize.x / (across + room), b.pieceSize.y / (up + room));
  b.boardSize = {side, side};
  b.cellSize = {side * across, side * up};
  b.margin = {(b.pieceSize.x - b.cellSize.x) * 0.5f, (b.pieceSize.y - b.cellSize.y) * 0.5f};
  return b;
}

Vec2 BoardGeometry::CellCentre(int number) const {
  const float x = (static_cast<float>(Column(number)) + 0.5f) * cellSize.x - boardSize.x * 0.5f;
  const float y = boardSize.y * 0.5f - (static_cast<float>(Row(number)) + 0.5f) * cellSize.y;
  return {x, y};
}

engine::PixelRect BoardGeometry::PictureArea(int number) const {
  const Vec2 centre = CellCentre(number);
  const float left = centre.x - pieceSize.x * 0.5f + boardSize.x * 0.5f;
  const float bottom = centre.y - pieceSize.y * 0.5f + boardSize.y * 0.5f;
  return {left / boardSize.x, bottom / boardSize.y, pieceSize.x / boardSize.x, pieceSize.y / boardSize.y};
}

std::vector<std::vector<Vec2>> CutOutlines(const BoardGeometry& g, int layout) {
  const int l = std::clamp(layout, 0, BoardGeometry::kLayouts - 1);
  const TabStyle& style = kStyles[l];
  std::mt19937 random(kSeeds[g.difficulty - 1][l]);
  const float shorter = std::min(g.cellSize.x, g.cellSize.y);
  // vertical[r][c]: the edge right of column c in row r; horizontal[r][c]: the edge below row r.
  std::vector<std::vector<Tab>> vertical(g.rows, std::vector<Tab>(g.columns - 1));
  std::vector<std::vector<Tab>> horizontal(g.rows - 1, std::vector<Tab>(g.columns));
  for (auto& row : vertical)
    for (Tab& t : row) t = DrawTab(random, style, shorter);
  for (auto& row : horizontal)
    for (Tab& t : row) t = DrawTab(random, style, shorter);

  std::vector<std::vector<Vec2>> outlines;
  for (int n = 1; n <= g.count(); ++n) {
    const int c = g.Column(n), r = g.Row(n);
    const float mx = g.margin.x, my = g.margin.y, w = g.cellSize.x, h = g.cellSize.y;
    std::vector<Vec2> out;
    // Walk the body counter-clockwise from its lower-left corner, y up: bottom, right, top, left.
    // Each side is drawn along its own axis and turned into place; a tab that grows "outward"
    // leaves the body, a blank goes in.
    auto side = [&](Vec2 from, Vec2 along, Vec2 outward, float length, const Tab* tab, bool outwardIsPlus) {
      Tab local;
      const Tab* use = nullptr;
      if (tab != nullptr) {
        local = *tab;
        if (!outwardIsPlus) {
          // The neighbour walks the shared edge the other way round: the tab grows the other way
          // seen from this body, and sits mirrored along the walk.
          local.side = -local.side;
          local.centre = 1.0f - tab->centre;
          local.wobbleA = -tab->wobbleB;
          local.wobbleB = -tab->wobbleA;
        }
        use = &local;
      }
      const float sign = use != nullptr ? static_cast<float>(use->side) : 1.0f;
      for (const Vec2 p : EdgeCurve(length, use)) out.push_back(from + along * p.x + outward * (p.y * sign));
    };
    const Tab* below = r + 1 < g.rows ? &horizontal[r][c] : nullptr;
    const Tab* above = r > 0 ? &horizontal[r - 1][c] : nullptr;
    const Tab* right = c + 1 < g.columns ? &vertical[r][c] : nullptr;
    const Tab* left = c > 0 ? &vertical[r][c - 1] : nullptr;
    // Tab sides: +1 means towards the lower row (horizontal edges) or the right column (vertical).
    out.push_back({mx, my});
    side({mx, my}, {1, 0}, {0, -1}, w, below, true);            // bottom, outward = down = lower row
    side({mx + w, my}, {0, 1}, {1, 0}, h, right, true);         // right, outward = right column
    side({mx + w, my + h}, {-1, 0}, {0, 1}, w, above, false);   // top, outward = up = upper row
    side({mx, my + h}, {0, -1}, {-1, 0}, h, left, false);       // left, outward = left column
    out.pop_back();  // the walk ends where it began
    outlines.push_back(std::move(out));
  }
  return outlines;
}

std::shared_ptr<engine::Texture> RasterizeShape(const std::vector<Vec2>& outline, float ppu, int width, int height) {
  auto texture = std::make_shared<engine::Texture>(width, height, "piece shape");
  std::vector<float> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
  constexpr int kSubRows = 5;  // scanlines per pixel row; each span's ends are covered exactly
  std::vector<float> crossings;
  const std::size_t n = outline.size();
  for (int y = 0; y < height; ++y) {
    float* row = &coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    for (int s = 0; s < kSubRows; ++s) {
      const float sy = (static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows) / ppu;
      crossings.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        if ((a.y <= sy) == (b.y <= sy)) continue;
        crossings.push_back((a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x)) * ppu);
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const float x0 = std::clamp(crossings[k], 0.0f, static_cast<float>(width));
        const float x1 = std::clamp(crossings[k + 1], 0.0f, static_cast<float>(width));
        if (x1 <= x0) continue;
        const int p0 = static_cast<int>(x0), p1 = std::min(static_cast<int>(x1), width - 1);
        if (p0 == p1) {
          row[p0] += (x1 - x0) / kSubRows;
          continue;
        }
        row[p0] += (static_cast<float>(p0 + 1) - x0) / kSubRows;
        for (int p = p0 + 1; p < p1; ++p) row[p] += 1.0f / kSubRows;
        if (p1 < width) row[p1] += (x1 - static_cast<float>(p1)) / kSubRows;
      }
    }
  }
  auto& pixels = texture->MutablePixels();
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = {255, 255, 255, static_cast<std::uint8_t>(std::lround(std::clamp(coverage[i], 0.0f, 1.0f) * 255.0f))};
  texture->Apply();
  return texture;
}

std::shared_ptr<engine::Texture> HoleOf(const engine::Texture& shape, int edgePixels) {
  const int w = shape.width(), h = shape.height();
  const auto& in = shape.GetPixels32();
  // The shape shrunk by edgePixels (a minimum over a square, row pass then column pass): what
  // it loses is the edge band.
  std::vector<std::uint8_t> rows(in.size()), inner(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t m = 255;
      for (int d = -edgePixels; d <= edgePixels; ++d) {
        const int xx = x + d;
        m = std::min(m, xx < 0 || xx >= w ? std::uint8_t{0} : in[static_cast<std::size_t>(y * w + xx)].a);
      }
      rows[static_cast<std::size_t>(y * w + x)] = m;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t m = 255;
      for (int d = -edgePixels; d <= edgePixels; ++d) {
        const int yy = y + d;
        m = std::min(m, yy < 0 || yy >= h ? std::uint8_t{0} : rows[static_cast<std::size_t>(yy * w + x)]);
      }
      inner[static_cast<std::size_t>(y * w + x)] = m;
    }
  // The hole is grown by a pixel, so that where the smooth edges of two neighbouring holes meet
  // they overlap and no hairline of the picture behind shows through.
  std::vector<std::uint8_t> grown(in.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t m = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx >= 0 && xx < w && yy >= 0 && yy < h) m = std::max(m, in[static_cast<std::size_t>(yy * w + xx)].a);
        }
      grown[static_cast<std::size_t>(y * w + x)] = m;
    }
  auto hole = std::make_shared<engine::Texture>(w, h, "board hole");
  auto& out = hole->MutablePixels();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(inner[i]) / 255.0f;  // 1 deep inside, 0 on the edge
    auto mix = [t](std::uint8_t edge, std::uint8_t fill) {
      return static_cast<std::uint8_t>(std::lround(static_cast<float>(edge) + (static_cast<float>(fill) - static_cast<float>(edge)) * t));
    };
    out[i] = {mix(kHoleEdge.r, kHoleFill.r), mix(kHoleEdge.g, kHoleFill.g), mix(kHoleEdge.b, kHoleFill.b), grown[i]};
  }
  hole->Apply();
  return hole;
}

std::shared_ptr<const LayoutShapes> LayoutShapes::Get(int difficulty, int layout) {
  // Four layouts kept: a game, its replay and the next ones of other difficulties stay quick
  // without every cutting ever played staying in memory.
  constexpr std::size_t kKept = 4;
  static std::list<std::shared_ptr<const LayoutShapes>> kept;
  const BoardGeometry g = BoardGeometry::For(difficulty);
  const int l = std::clamp(layout, 0, BoardGeometry::kLayouts - 1);
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if ((*it)->geometry.difficulty == g.difficulty && (*it)->layout == l) {
      kept.splice(kept.begin(), kept, it);
      return kept.front();
    }
  }
  auto made = std::make_shared<LayoutShapes>();
  made->geometry = g;
  made->layout = l;
  made->outlines = CutOutlines(g, l);
  const int w = static_cast<int>(std::lround(g.pieceSize.x * kShapePixelsPerUnit));
  const int h = static_cast<int>(std::lround(g.pieceSize.y * kShapePixelsPerUnit));
  const engine::PixelRect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
  for (const auto& outline : made->outlines) {
    auto shape = RasterizeShape(outline, kShapePixelsPerUnit, w, h);
    made->holes.push_back(engine::Sprite::Create(HoleOf(*shape, kHoleEdgePixels), whole));
    made->shapes.push_back(engine::Sprite::Create(std::move(shape), whole));
  }
  kept.push_front(made);
  if (kept.size() > kKept) kept.pop_back();
  return made;
}

}  // namespace puzzle
