// Scroll views: the content follows the finger, a fling goes on with decaying, readable speed,
// the edges spring back, and scroll bars and the normalised position move the content.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world.h"
#include "platform/input.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Drives a horizontal scroll view with simulated touches and checks where its content ends up. The
// fixture builds the view, its content and a button inside that content; tests then feed touches
// or set velocity, normalised position or scroll bar value, and step the world so the view can
// react. Touch points are written with y upwards and pass through Feed, which flips y for the
// input feed.
Vec2 Feed(Vec2 screen) { return {screen.x, Screen::FlipY(screen.y)}; }

class UiScrollTest : public ::testing::Test {
 protected:
  UiScrollTest() {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // A 400 x 300 view in the middle (x 760..1160) over content three times as wide, left-aligned.
    auto view = GameObject::Create("View", canvas);
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    RectTransform::Require(*view).SetSizeDelta({400, 300});
    scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    auto contentObject = GameObject::Create("Content", view);
    contentObject->AddComponent<Image>();
    content = &RectTransform::Require(*contentObject);
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    // With 1200 of content in a view of 400, the anchored x runs from 0, left edges together, to
    // -800, right edges together.
    content->SetSizeDelta({1200, 300});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    auto item = GameObject::Create("Item", contentObject);
    item->AddComponent<Image>();
    RectTransform::Require(*item).SetSizeDelta({100, 100});
    item->transform().SetPosition({1100, 540, 0});
    button = item->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }

  // Press, then `steps` moves of `step` pixels a frame, then release.
  void Drag(Vec2 from, float step, int steps) {
    InputFeed::TouchBegin(0, Feed(from));
    world.Frame();
    for (int i = 1; i <= steps; ++i) {
      // Each position is computed from the start point, and each gets its own frame, so the view
      // sees a steady movement rather than one jump.
      InputFeed::TouchMove(0, Feed(from + Vec2{step * static_cast<float>(i), 0}));
      world.Frame();
    }
    InputFeed::TouchEnd(0);
    world.Frame();
  }

  World world;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiScrollTest, AFlingGoesOnWithDecayingSpeedAndTakesTheClickFromTheButton) {
  Drag({1100, 540}, -30, 6);
  const float afterDrag = content->anchoredPosition().x;
  // Past the drag threshold the finger went 150 further; the content followed, then flew on.
  EXPECT_LT(afterDrag, -155.0f);
  const float v0 = scroll->velocity().x;
  EXPECT_LT(v0, -500.0f) << "the fling speed is readable at release";
  EXPECT_EQ(clicks, 0) << "the press on the button became a drag of the view";
  EXPECT_FALSE(button->isPressed());

  float previous = std::fabs(v0);
  float position = afterDrag;
  for (int i = 0; i < 60; ++i) {
    world.Frame();
    // Speed and position must change strictly in every frame, so a fling that stalled or reached a
    // standstill early would fail here. The ratio after the loop treats these 60 frames as one
    // second.
    EXPECT_LT(std::fabs(scroll->velocity().x), previous);
    EXPECT_LT(content->anchoredPosition().x, position);
    previous = std::fabs(scroll->velocity().x);
    position = content->anchoredPosition().x;
  }
  EXPECT_NEAR(scroll->velocity().x / v0, scroll->decelerationRate, 0.002) << "what is left after one second";
}

TEST_F(UiScrollTest, VelocityCanBeSetAndStopped) {
  scroll->SetVelocity({-600, 0});
  world.RunFrames(10);
  const float moved = content->anchoredPosition().x;
  EXPECT_LT(moved, -50.0f);
  scroll->StopMovement();
  world.RunFrames(10);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  EXPECT_EQ(content->anchoredPosition().x, moved);
}

TEST_F(UiScrollTest, PulledPastTheEdgeItStretchesLessAndSpringsBack) {
  // The content already sits at its left edge, so pulling right takes it out of range. The touch
  // is fed by hand instead of through Drag because the stretch has to be read while the finger is
  // still down.
  InputFeed::TouchBegin(0, Feed({900, 540}));
  world.Frame();
  for (int i = 1; i <= 5; ++i) {
    InputFeed::TouchMove(0, Feed({900.0f + 20.0f * static_cast<float>(i), 540}));
    world.Frame();
  }
  const float pulled = content->anchoredPosition().x;
  EXPECT_GT(pulled, 0.0f);
  EXPECT_LT(pulled, 60.0f) << "rubber band: well short of the finger's 80 past the threshold";
  InputFeed::TouchEnd(0);
  world.RunSeconds(1.0);
  EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);

  // The same pull of 5 * 20 = 100 pixels must now leave no stretch at all.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag({900, 540}, 20, 5);
  EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3);
}

TEST_F(UiScrollTest, NormalisedPositionAndScrollbarMoveTheContent) {
  auto barObject = GameObject::Create("Bar", &scroll->gameObject());
  RectTransform::Require(*barObject).SetSizeDelta({400, 20});
  auto handle = GameObject::Create("Handle", barObject);
  auto* bar = barObject->AddComponent<Scrollbar>();
  bar->handleRect = &RectTransform::Require(*handle);
  scroll->horizontalScrollbar = bar;

  scroll->SetHorizontalNormalizedPosition(1);
  // The content moves at once, before a frame has run; the bar's value and size are checked only
  // after the next frame.
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800.0f) << "the content's right edge at the view's";
  world.Frame();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_NEAR(bar->size, 1.0f / 3.0f, 1e-5);

  bar->SetValue(0.5f);
  world.Frame();
  // Half of the 800 of travel. The bar's value reaches the content through the frame above.
  EXPECT_NEAR(content->anchoredPosition().x, -400.0f, 0.01);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
  const auto* handleRect = bar->handleRect.get();
  // The handle covers a third of the bar, the visible share 400 / 1200. At value 0.5 it starts at
  // 0.5 * (1 - 1/3) = 1/3 and ends at 2/3.
  EXPECT_NEAR(handleRect->anchorMin().x, 1.0f / 3.0f, 1e-5);
  EXPECT_NEAR(handleRect->anchorMax().x, 2.0f / 3.0f, 1e-5);

  bar->SetValue(1.7f);
  EXPECT_EQ(bar->value(), 1.0f) << "kept within 0..1";
}

}  // namespace
