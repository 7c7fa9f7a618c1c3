// Grid layout: equal cells in rows and columns, filled from a start corner along a start axis,
// and the size a grid asks for when a content size fitter sizes its rect.
#include <algorithm>
#include <cmath>

#include "engine/ui/ui_service.h"

namespace engine {
namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& object) {
  std::vector<RectTransform*> out;
  // Inactive children and those without a rect transform take up no cell; the others keep their
  // sibling order.
  for (const auto& child : object.children())
    if (child->activeSelf())
      if (auto* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
  return out;
}

// Whole cells needed for n children in `per` lines, without counting a float's last bit.
int LinesFor(int n, int per) { return per <= 0 ? 0 : static_cast<int>(std::ceil(static_cast<float>(n) / per - 0.001f)); }

int FitCount(float available, float cell, float gap) {
  // A step of zero or less between cells gives no meaningful count, and it must not become the
  // divisor.
  if (cell + gap <= 0.0f) return 1;
  // The last cell has no gap after it, so one gap is added to the space: 320 with cells of 100 and
  // a gap of 10 gives 330 / 110 = 3. A space too small for a single cell still counts as one.
  return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}

}  // namespace

Vec2 GridLayoutGroup::preferredSize() const {
  const int n = static_cast<int>(LaidOutChildren(gameObject()).size());
  int columns = 0, rows = 0;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = constraintCount;
      rows = LinesFor(n, columns);
      break;
    case Constraint::FixedRowCount:
      rows = constraintCount;
      columns = LinesFor(n, rows);
      break;
    case Constraint::Flexible: {
      // A free grid asks for a roughly square block in width but counts rows by the width it has
      // now. Ten children ask for 4 columns; if the present width holds 3, they ask for 4 rows.
      columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
      const float width = gameObject().GetComponent<RectTransform>()->rect().width;
      rows = LinesFor(n, FitCount(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x));
      break;
    }
  }
  // There is one gap fewer than cells, so 3 cells of 100 with a gap of 10 span 320. No cells span
  // 0, not minus one gap.
  auto span = [](int count, float cell, float gap) { return count > 0 ? count * (cell + gap) - gap : 0.0f; };
  return {static_cast<float>(padding.horizontal()) + span(columns, cellSize.x, spacing.x),
          static_cast<float>(padding.vertical()) + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
  const auto children = LaidOutChildren(gameObject());
  const int n = static_cast<int>(children.size());
  // An empty grid must leave here, as the clamps below use counts derived from n as upper bounds
  // and these may not fall under 1.
  if (n == 0) return;
  const Rect area = RectTransform::Require(gameObject()).rect();

  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    // A count of zero or less acts as one, so the divisions by perLine further down always have a
    // valid divisor.
    cellsX = std::max(1, constraintCount);
    cellsY = std::max(1, LinesFor(n, cellsX));
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    cellsX = std::max(1, LinesFor(n, cellsY));
  } else {
    cellsX = FitCount(area.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    cellsY = FitCount(area.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }

  const bool alongX = startAxis == Axis::Horizontal;
  const int perLine = alongX ? cellsX : cellsY;
  // These are the cells really occupied, not the ones that would fit. Two children in a grid with
  // room for three columns use 2, so centring places the pair and leaves no hole for the third.
  // Five children in rows of three use 3 by 2.
  const int usedX = alongX ? std::clamp(cellsX, 1, n) : std::clamp(cellsX, 1, LinesFor(n, perLine));
  const int usedY = alongX ? std::clamp(cellsY, 1, LinesFor(n, perLine)) : std::clamp(cellsY, 1, n);

  // The block of used cells sits in the rect by childAlignment, inside the padding.
  const float needX = usedX * cellSize.x + (usedX - 1) * spacing.x + static_cast<float>(padding.horizontal());
  const float needY = usedY * cellSize.y + (usedY - 1) * spacing.y + static_cast<float>(padding.vertical());
  // The alignment's number is read as three columns per row: 5 gives column 2 and row 1, hence 1
  // across and 0.5 down. This depends on the order of the enum's values.
  const float alignX = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
  const float alignY = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
  // The needed size includes the padding on both sides, so only true leftover space is shared out.
  // With 400 available, 300 needed and centring, the block starts 50 after the left padding.
  const float startX = static_cast<float>(padding.left) + (area.width - needX) * alignX;
  const float startY = static_cast<float>(padding.top) + (area.height - needY) * alignY;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    // The index runs along the start axis and wraps at perLine. With three per line, child 4 gets
    // column 1 and row 1 when rows are filled first.
    int x = alongX ? i % perLine : i / perLine;
    int y = alongX ? i / perLine : i % perLine;
    // Mirroring happens within the used block, so the first child lands in its far corner and the
    // block itself stays where the alignment put it.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    // This also overwrites the child's anchors and its size on both axes, so values set on the
    // child by hand do not last.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, startX + (cellSize.x + spacing.x) * x, cellSize.x);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, startY + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace engine
