// Rect layout: anchors, pivot, size and offsets against a parent rect, the object's position
// following the layout, and grid layouts placing their children.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Checks rect layout against world boxes worked out by hand. The tests hang rects under a 400 x
// 300 panel centred on a 1920 x 1080 canvas, change anchors, pivot, size, position or the parent,
// and compare the resulting box. Plain rects are read straight after their setters, with no frame
// in between, but grid and fitter results only after Canvas::ForceUpdateCanvases. Coordinates
// start at the lower left with y upwards.
struct Box {
  float x, y, w, h;  // world: lower-left corner and size
};

// Corner 0 is the lower left and corner 2 the upper right, so their difference is the size. This
// holds only for rects that are not rotated.
Box WorldBox(const RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectBox(const RectTransform& rect, Box want, const std::string& what) {
  const Box got = WorldBox(rect);
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

class UiRectTest : public ::testing::Test {
 protected:
  RectTransform& MakeRect(const std::string& name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 size, Vec2 position) {
    auto object = GameObject::Create(name, &parent);
    auto& rect = RectTransform::Require(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
  }

  // Members are built in declaration order: the world must exist before the canvas is created, and
  // the canvas before the panel takes it as parent.
  World world;
  GameObject& canvas = [] () -> GameObject& {
    auto c = GameObject::Create("Canvas");
    c->AddComponent<Canvas>();
    return *c.get();
  }();
  // 400 x 300 in the middle of the frame: x 760..1160, y 390..690.
  RectTransform& panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 0});
};

TEST_F(UiRectTest, OverlayCanvasCoversTheReferenceFrameInScreenPoints) {
  const auto& root = *canvas.GetComponent<RectTransform>();
  ExpectBox(root, {0, 0, 1920, 1080}, "root");
  ExpectBox(panel, {760, 390, 400, 300}, "panel");
  EXPECT_EQ(panel.GetScreenCorners()[2], (Vec2{1160, 690}));
}

TEST_F(UiRectTest, AnchorsPivotSizeAndPositionPlaceTheRect) {
  // offsetMin is the lower-left corner measured from anchorMin, offsetMax the upper-right corner
  // measured from anchorMax. sizeDelta is added to the span between the anchors: in "stretched
  // with margins" that span is 400 x 300, so (-20, -40) gives 380 x 260, and centring it on (960,
  // 540) puts the corner at (770, 410).
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Box world;
    Vec2 offsetMin, offsetMax;
  };
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {910, 515, 100, 50}, {-50, -25}, {50, 25}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {770, 410, 100, 50}, {10, 20}, {110, 70}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {1050, 620, 100, 50}, {-110, -70}, {-10, -20}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {770, 410, 380, 260}, {10, 20}, {-10, -20}},
      {"stretched across, pivot on top", {0, .5f}, {1, .5f}, {.5f, 1}, {0, 30}, {0, 5}, {760, 515, 400, 30}, {0, -25}, {0, 5}},
      {"top-left cell", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {770, 620, 100, 50}, {10, -70}, {110, -20}},
  };
  for (const Case& c : cases) {
    auto& rect = MakeRect(c.what, panel.gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
    ExpectBox(rect, c.world, c.what);
    EXPECT_EQ(rect.offsetMin(), c.offsetMin) << c.what;
    EXPECT_EQ(rect.offsetMax(), c.offsetMax) << c.what;
    // The object's own position is where the pivot is.
    const Vec3 p = rect.transform().position();
    EXPECT_NEAR(p.x, c.world.x + c.world.w * c.pivot.x, 1e-3) << c.what;
    EXPECT_NEAR(p.y, c.world.y + c.world.h * c.pivot.y, 1e-3) << c.what;
  }
}

TEST_F(UiRectTest, ZeroOffsetsFillTheParentAndFollowItsSize) {
  // Starts with a size and position other than zero, so the offset setters have to overwrite both
  // for the rect to fill its parent.
  auto& fill = MakeRect("Fill", panel.gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {30, 30}, {7, 7});
  auto& corner = MakeRect("Corner", panel.gameObject(), {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20});
  fill.SetOffsetMin({0, 0});
  fill.SetOffsetMax({0, 0});
  ExpectBox(fill, {760, 390, 400, 300}, "fills");
  EXPECT_EQ(fill.sizeDelta(), (Vec2{0, 0}));

  // The panel's pivot is in its middle, so the extra 200 is split over both sides. The corner rect
  // lands at 1260 - 10 - 100 = 1150.
  panel.SetSizeDelta({600, 300});  // grows to x 660..1260
  ExpectBox(fill, {660, 390, 600, 300}, "fill follows the parent");
  ExpectBox(corner, {1150, 620, 100, 50}, "corner stays at the corner");
  EXPECT_EQ(corner.anchoredPosition(), (Vec2{-10, -20}));
}

TEST_F(UiRectTest, WritingThePositionDirectlyMovesTheRect) {
  auto& item = MakeRect("Item", panel.gameObject(), {0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {0, 0});
  item.transform().SetPosition({800, 450, 0});
  EXPECT_EQ(item.anchoredPosition(), (Vec2{40, 60})) << "relative to the bottom-left anchor at (760, 390)";
  // The panel's anchored position stays (0, 0), so its new pivot lands on the canvas centre. The
  // item keeps its (40, 60) from that corner and arrives at (1000, 600).
  panel.SetPivot({0, 0});  // the panel's corner moves to (960, 540), and the item with it
  EXPECT_EQ(item.transform().position(), Vec3(1000, 600, 0));
}

TEST_F(UiRectTest, ScreenPointsMapIntoTheRect) {
  auto& item = MakeRect("Item", panel.gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0});
  item.transform().localEulerAngles = {0, 0, 90};
  item.transform().localScale = {2, 1, 1};
  Vec2 local;
  // The point lies 60 above the item's centre (960, 540). Undoing the turn gives (60, 0), and
  // dividing by the x scale gives (30, 0), inside the half width of 50.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(item, {960, 600}, local));
  // Turned a quarter to the left, screen up is local +x, halved by the scale of 2.
  EXPECT_NEAR(local.x, 30, 1e-3);
  EXPECT_NEAR(local.y, 0, 1e-3);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(item, {960, 600}));
  // This point is 70 right of the centre. After the turn the width on screen comes from the
  // unscaled local height, 50 to each side.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(item, {1030, 540})) << "only 50 wide across now";
}

TEST_F(UiRectTest, GridPlacesActiveChildrenCellByCell) {
  struct Case {
    const char* what;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Rows count from the top whatever the start corner. From the lower right along the vertical
    // axis, child 0 takes (1, 2), the next two climb the right column, and child 3 starts the left
    // one at the bottom, leaving (0, 0) empty.
    std::vector<std::pair<int, int>> cells;  // (column, row) of children 0..4
    Vec2 preferred;
  };
  using G = GridLayoutGroup;
  const Case cases[] = {
      {"two columns", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, G::Axis::Horizontal,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}, {40 + 2 * 110 - 10, 8 + 3 * 55 - 5}},
      {"one row", G::Constraint::FixedRowCount, 1, G::Corner::UpperLeft, G::Axis::Horizontal,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {40 + 5 * 110 - 10, 8 + 50}},
      {"two columns from the lower right, downwards first", G::Constraint::FixedColumnCount, 2, G::Corner::LowerRight,
       G::Axis::Vertical, {{1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}}, {40 + 2 * 110 - 10, 8 + 3 * 55 - 5}},
  };
  for (const Case& c : cases) {
    auto& host = MakeRect(c.what, panel.gameObject(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto* grid = host.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 40;
    grid->padding.top = 8;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<RectTransform*> children;
    for (int i = 0; i < 5; ++i)
      children.push_back(&MakeRect("Cell", host.gameObject(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}));
    // Neither inactive child may take a cell. The one-row case would show it in the preferred
    // width: five cells give 40 + 5 * 110 - 10 = 580, while a sixth would make it 690.
    GameObject::Create("Hidden", &host.gameObject())->SetActive(false);
    MakeRect("Inactive", host.gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0}).gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 5; ++i) {
      const auto [column, row] = c.cells[static_cast<std::size_t>(i)];
      // Cells hang from the panel's top-left (760, 690) inside the padding.
      const float left = 760 + 40 + 110.0f * column;
      // A row step is the cell height plus spacing, 50 + 5. Row 2 has its top at 690 - 8 - 110 =
      // 572.
      const float top = 690 - 8 - 55.0f * row;
      ExpectBox(*children[static_cast<std::size_t>(i)], {left, top - 50, 100, 50}, std::string(c.what) + " #" + std::to_string(i));
    }
    EXPECT_EQ(grid->preferredSize(), c.preferred) << c.what;
    host.gameObject().SetActive(false);
  }
}

TEST_F(UiRectTest, ContentSizeFitterSizesToTheGrid) {
  auto& content = MakeRect("Content", panel.gameObject(), {0, .5f}, {0, .5f}, {0, .5f}, {10, 300}, {0, 0});
  auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->cellSize = {400, 300};
  grid->spacing = {120, 0};
  auto* fitter = content.gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) MakeRect("Group", content.gameObject(), {0, 0}, {0, 0}, {.5f, .5f}, {1, 1}, {0, 0});
  Canvas::ForceUpdateCanvases();
  // The fitter replaces the initial width of 10 with three cells and the two gaps between them,
  // 1440. The height stays at 300.
  EXPECT_EQ(content.rect().width, 3 * 400 + 2 * 120);
  ExpectBox(*content.gameObject().GetChild(2)->GetComponent<RectTransform>(), {760 + 2 * 520, 390, 400, 300}, "third group");
}

}  // namespace
