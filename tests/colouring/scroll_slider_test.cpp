// The album pager: easing onto a group, looping and the label, swipes decided by their speed,
// only the neighbourhood of the current group populated, buttons and pointers in step, the
// change-of-group message, a relayout on an aspect change, and a pager without groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "colouring/scroll_slider.h"
#include "colouring/table_shape.h"
#include "engine/world.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "scenes/album_builders.h"

using Norvale::Tintcraft::Logic::Group;
using Norvale::Tintcraft::Logic::Pointer;
using Norvale::Tintcraft::Logic::ScrollSlider;
namespace album = scenes::album;

namespace {

// Stands in for the catalogue: records the group of every change-of-group message.
class ChangeRecorder : public engine::ComponentOf<ChangeRecorder> {
 public:
  // The slider knows its receiver only as an object, so the method is registered under the name
  // the message is sent by.
  ChangeRecorder() { RegisterOperation("OnChangeGroup", &ChangeRecorder::OnChangeGroup); }
  void OnChangeGroup(int group) { seen.push_back(group); }
  std::vector<int> seen;
};

// Each call makes a sprite of its own, so the enabled and disabled pointer pictures can be told
// apart by comparing pointers.
std::shared_ptr<engine::Sprite> Dot(const char* name) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2), {0, 0, 2, 2});
  sprite->name = name;
  return sprite;
}

// Build creates the album's view from its scene builders and keeps the slider and the recorder for
// the tests. The helpers then read positions, buttons and the label from the built objects, so
// Build has to come first, and the positions mean something only after a frame has laid the pages
// out.
class ScrollSliderTest : public ::testing::Test {
 protected:
  // The test without groups compares the whole log, so lines left by an earlier test would break
  // it.
  void SetUp() override { engine::Log::Clear(); }

  // The album's view with `count` groups of two items each and one pointer per group.
  void Build(int count, bool loop = true) {
    // The scope covers the whole build, so the groups, the loop flag and the receiver are all in
    // place by the time it closes.
    engine::BuildScope build;
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    art.pointerEnabled = Dot("on");
    art.pointerDisabled = Dot("off");
    view = album::BuildAlbumView(canvas, art);
    auto groupTemplate = album::GroupTemplate({100, 100}, {0, 0});
    auto pointerTemplate = album::PointerTemplate(art.pointerDisabled);
    // Group and pointer are created together, so index i means the same page under both parents. A
    // count of 0 leaves both parents empty.
    for (int g = 0; g < count; ++g) {
      auto group = Group::CreateGroup(groupTemplate, view.groupsParent, g, 2);
      // The items have no content; they are the children that get switched off when their group is
      // far from the current one.
      for (int i = 0; i < 2; ++i) engine::RectTransform::Require(*engine::GameObject::Create("Item", group));
      Pointer::CreatePointer(g, group, pointerTemplate, view.pointersParent);
    }
    slider = view.slider.get();
    slider->loop = loop;
    auto receiver = engine::GameObject::Create("Receiver");
    recorder = receiver->AddComponent<ChangeRecorder>();
    slider->callBackHolder = receiver;
  }

  engine::GameObject& GroupAt(int i) { return *view.groupsParent->GetChild(i); }
  engine::Image& PointerImage(int i) { return *view.pointersParent->GetChild(i)->GetComponent<engine::Image>(); }
  float ViewMiddle() { return view.view->transform().position().x; }
  float OffMiddle(int group) { return std::fabs(GroupAt(group).transform().position().x - ViewMiddle()); }
  // Needs at least two groups, already laid out by a frame.
  float PageWidth() { return GroupAt(1).transform().position().x - GroupAt(0).transform().position().x; }
  bool Interactable(const engine::Ref<engine::GameObject>& o) { return o->GetComponent<engine::Button>()->interactable; }
  std::string Label() { return view.label->text; }
  float ContentX() { return slider->scrollContent->anchoredPosition().x; }

  // What a pointer tap does.
  void GoTo(int group) {
    // This acts on the current index, so it has to run before the index changes; otherwise the
    // pointer of the group being left would stay lit.
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = group;
    slider->GoToCurrentGroup();
    // Some tests build inside a world of their own, so the current world is advanced here and not
    // the fixture's member.
    engine::World::Current().RunSeconds(2.0);
  }

  // Declared before the view and the raw pointers: members are destroyed in reverse order, so the
  // world outlives the handles to its objects.
  engine::World world;
  album::AlbumArt art;
  album::AlbumView view;
  ScrollSlider* slider = nullptr;
  ChangeRecorder* recorder = nullptr;
};

TEST_F(ScrollSliderTest, StartJumpsOntoTheGroupThenPagingEasesAtLerpSpeed) {
  Build(10);
  world.Frame();
  EXPECT_LE(OffMiddle(0), ScrollSlider::kSnapDistance) << "the start speed lands on the group within a frame";
  EXPECT_EQ(Label(), "1/10");
  const engine::Rect viewRect = view.view->GetComponent<engine::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(GroupAt(0).GetComponent<engine::RectTransform>()->rect().width, viewRect.width);
  // A view 1600 wide has cells of 1600 and gaps of 480, so the next page begins 2080 further on.
  EXPECT_FLOAT_EQ(PageWidth(), viewRect.width * 1.3f) << "cell plus spacing, both fractions of the view";

  const float from = ContentX();
  slider->NextGroup();
  // NextGroup sets the target at once, but the content moves only in the next frame, so both ends
  // of the way can be read here.
  const float to = slider->groupAnchoredPosition.x;
  world.Frame();
  // Each frame covers 8 / 60, about 0.133, of the way still left: some 277 of 2080 units in the
  // first frame, then less each time.
  EXPECT_NEAR((ContentX() - from) / (to - from), 8.0f / 60.0f, 1e-3) << "a lerpSpeed-8 step at 60 frames a second";
  EXPECT_TRUE(slider->isLerping);
  // At that rate a page of 2080 units is down to 5 after about 43 frames, so one second of 60
  // frames is enough.
  world.RunSeconds(1.0);
  EXPECT_LE(OffMiddle(1), ScrollSlider::kSnapDistance);
  EXPECT_FALSE(slider->isLerping) << "within 5 units it stops easing";
}

TEST_F(ScrollSliderTest, PagingPastEitherEndLoopsOnlyWhenAsked) {
  struct Case {
    bool loop;
    int from;
    bool next;
    int expected;
    const char* label;
  };
  // Index 9 is the last of ten groups. With loop set, next from 9 gives 0 and previous from 0
  // gives 9; without it the index stays where it was.
  for (const Case& c : {Case{true, 9, true, 0, "1/10"}, Case{false, 9, true, 9, "10/10"},
                        Case{true, 0, false, 9, "10/10"}, Case{false, 0, false, 0, "1/10"}}) {
    SCOPED_TRACE(std::string(c.loop ? "loop " : "no loop ") + (c.next ? "next from " : "previous from ") +
                 std::to_string(c.from + 1));
    // Each case gets a new world, declared before Build so that the view is created in it. Build
    // then points the slider and recorder members at the new objects.
    engine::World fresh;
    Build(10, c.loop);
    fresh.Frame();
    GoTo(c.from);
    // Cleared after GoTo, so that only the message of the paging below is counted.
    recorder->seen.clear();

    if (c.next) slider->NextGroup(); else slider->PreviousGroup();
    EXPECT_EQ(slider->currentGroupIndex, c.expected);
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(recorder->seen, std::vector<int>{c.expected}) << "the receiver hears of every paging, even in place";
    EXPECT_TRUE(slider->isLerping) << "it re-snaps";
    // The buttons go by position alone: next is off on the last group even when loop is set, as
    // the third case shows.
    EXPECT_EQ(Interactable(view.nextButton), c.expected != 9);
    EXPECT_EQ(Interactable(view.previousButton), c.expected != 0);
    fresh.RunSeconds(2.0);
    EXPECT_LE(OffMiddle(c.expected), ScrollSlider::kSnapDistance);

    for (int i = 0; i < 10; ++i) {
      const bool current = i == c.expected;
      EXPECT_FLOAT_EQ(PointerImage(i).color.a, current ? 1.0f : 0.3f) << "pointer " << i;
      // Without loop the start and the end are the same group, so its pointer must be lit again
      // after the paging has switched it off.
      if (i == c.expected || i == c.from) {
        EXPECT_EQ(PointerImage(i).sprite, current ? art.pointerEnabled : art.pointerDisabled);
      }
    }
  }
}

// A key change is fed between frames and read by the next one. The label moves with the press and
// stays put on the release.
TEST_F(ScrollSliderTest, ArrowKeysPage) {
  Build(3);
  world.Frame();
  engine::InputFeed::Key(engine::KeyCode::RightArrow, true);
  world.Frame();
  EXPECT_EQ(Label(), "2/3");
  engine::InputFeed::Key(engine::KeyCode::RightArrow, false);
  world.Frame();
  EXPECT_EQ(Label(), "2/3") << "a held key pages once";
  engine::InputFeed::Key(engine::KeyCode::LeftArrow, true);
  world.Frame();
  EXPECT_EQ(Label(), "1/3");
}

TEST_F(ScrollSliderTest, AReleaseFasterThan350PagesASlowerOneSettlesOnTheNearestGroup) {
  // On group 3, with the content pulled 1.6 pages left: group 5 is nearest the middle.
  struct Case {
    float velocity;
    int expected;
  };
  // The drag starts on index 2 and the pull puts 2 + 1.6 = 3.6 at the middle, so the nearest index
  // is 4. A fast release ignores that and counts one page from where the drag began: 3 for a swipe
  // to the left, 1 for one to the right. Just under the limit, both directions settle on 4.
  for (const Case& c : {Case{-351, 3}, Case{-349, 4}, Case{351, 1}, Case{349, 4}}) {
    SCOPED_TRACE("velocity " + std::to_string(c.velocity));
    engine::World fresh;
    Build(10);
    fresh.Frame();
    GoTo(2);
    const float page = PageWidth();
    slider->OnDragBegin();
    slider->scrollContent->SetAnchoredPosition({ContentX() - 1.6f * page, 0});
    // The speed must be set before OnDragEnd, which reads it to choose between paging and settling
    // and then sets it to zero.
    slider->scrollRect->SetVelocity({c.velocity, 0});
    slider->OnDragEnd();
    EXPECT_EQ(slider->currentGroupIndex, c.expected);
    EXPECT_EQ(slider->scrollRect->velocity().x, 0.0f) << "the fling is stopped; the slider moves the content";
    fresh.RunSeconds(2.0);
    EXPECT_LE(OffMiddle(c.expected), ScrollSlider::kSnapDistance);
  }
}

TEST_F(ScrollSliderTest, ASwipeOverTheViewPagesAndADragStopsTheEasing) {
  Build(4);
  world.Frame();
  // Touches are fed with y counted from the other edge of the screen, so the point is flipped
  // first.
  auto feed = [](engine::Vec2 screen) { return engine::Vec2{screen.x, engine::Screen::FlipY(screen.y)}; };
  const engine::Vec2 start{1300, 560};

  // A quick flick to the left: 40 pixels a frame.
  engine::InputFeed::TouchBegin(0, feed(start));
  world.Frame();
  // 40 pixels a frame at 60 frames a second is 2400 a second, far above the limit of 350, so it is
  // the speed that turns the page.
  for (int i = 1; i <= 8; ++i) {
    engine::InputFeed::TouchMove(0, feed(start - engine::Vec2{40.0f * static_cast<float>(i), 0}));
    world.Frame();
    EXPECT_FALSE(slider->isLerping) << "the finger moves the content, frame " << i;
  }
  engine::InputFeed::TouchEnd(0);
  world.Frame();
  EXPECT_EQ(Label(), "2/4");

  // A slow drag, not quite half a page back: it settles where it was.
  world.RunSeconds(2.0);
  engine::InputFeed::TouchBegin(0, feed(start));
  world.Frame();
  // 5 pixels a frame makes 300 a second, which is below 350, so the release goes to the nearest
  // group, still the second.
  for (int i = 1; i <= 60; ++i) {
    engine::InputFeed::TouchMove(0, feed(start + engine::Vec2{5.0f * static_cast<float>(i), 0}));
    world.Frame();
  }
  engine::InputFeed::TouchEnd(0);
  world.Frame();
  EXPECT_EQ(Label(), "2/4");
  world.RunSeconds(2.0);
  EXPECT_LE(OffMiddle(1), ScrollSlider::kSnapDistance);
}

TEST_F(ScrollSliderTest, OnlyTheCurrentGroupAndItsNeighboursKeepTheirChildren) {
  Build(10);
  world.Frame();
  struct Case {
    int current;
    std::vector<int> populated;
  };
  // The jumps from 4 to 0 and then to 9 also check that groups switched off earlier come back. At
  // either end there is only one neighbour.
  for (const Case& c : {Case{4, {3, 4, 5}}, Case{0, {0, 1}}, Case{9, {8, 9}}}) {
    GoTo(c.current);
    for (int i = 0; i < 10; ++i) {
      const bool expected = std::find(c.populated.begin(), c.populated.end(), i) != c.populated.end();
      for (const auto& item : GroupAt(i).children())
        EXPECT_EQ(item->activeSelf(), expected) << "group " << i + 1 << " with group " << c.current + 1 << " current";
      EXPECT_TRUE(GroupAt(i).activeSelf()) << "the pages themselves stay laid out";
    }
  }
  // Index 10 is one past the last group. Group 9 was left populated by the last case and must stay
  // so.
  slider->DisableFarGroups(10);  // beyond the groups: nothing changes
  EXPECT_TRUE(GroupAt(9).GetChild(0)->activeSelf());
}

TEST_F(ScrollSliderTest, ButtonsFollowThePosition) {
  struct Case {
    int groups;
    int current;
    bool next;
    bool previous;
  };
  for (const Case& c : {Case{1, 0, false, false}, Case{3, 0, true, false}, Case{3, 1, true, true}, Case{3, 2, false, true}}) {
    SCOPED_TRACE(std::to_string(c.current + 1) + " of " + std::to_string(c.groups));
    engine::World fresh;
    Build(c.groups);
    fresh.Frame();
    // The index is set without the pointer step of GoTo, as only the buttons are checked, and
    // GoToCurrentGroup updates them without waiting for a frame.
    slider->currentGroupIndex = c.current;
    slider->GoToCurrentGroup();
    EXPECT_EQ(Interactable(view.nextButton), c.next);
    EXPECT_EQ(Interactable(view.previousButton), c.previous);
  }
}

TEST_F(ScrollSliderTest, AnAspectChangeResizesTheCellsOnTheNextFrame) {
  auto cameraObject = engine::GameObject::Create("Main Camera");
  // The tag marks this as the main camera, whose aspect the slider watches; it exists before the
  // slider is built.
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  Build(3);
  world.Frame();
  auto& viewRect = *view.view->GetComponent<engine::RectTransform>();
  auto* groupsGrid = view.groupsParent->GetComponent<engine::GridLayoutGroup>();
  auto* pointersGrid = view.pointersParent->GetComponent<engine::GridLayoutGroup>();
  EXPECT_EQ(groupsGrid->cellSize, (engine::Vec2{1600, 800}));

  // A new size alone does not trigger a relayout. Only the change of the camera's aspect further
  // down makes the slider measure the view again.
  viewRect.SetSizeDelta({800, 1200});  // the screen turned; the camera has not told yet
  world.Frame();
  EXPECT_EQ(groupsGrid->cellSize, (engine::Vec2{1600, 800}));

  camera->aspect = 9.0f / 16.0f;
  world.Frame();
  EXPECT_EQ(groupsGrid->cellSize, (engine::Vec2{800, 1200}));
  // The expected sizes come to 240 for the gap between pages, and 43.2 and 2.4 for the width and
  // the gap of the pointers.
  EXPECT_NEAR(groupsGrid->spacing.x, 800 * 0.3f, 1e-3);
  EXPECT_NEAR(pointersGrid->cellSize.x, 1200 * 0.036f, 1e-3);
  EXPECT_NEAR(pointersGrid->cellSize.y, 40.0f, 1e-3);
  EXPECT_NEAR(pointersGrid->spacing.x, 1200 * 0.002f, 1e-3);
}

TEST_F(ScrollSliderTest, WithoutGroupsItWarnsOnceAndNothingPages) {
  Build(0);
  world.Frame();
  // Comparing the full list proves that there is exactly one line; the count at the end shows that
  // none of the calls in between adds another.
  EXPECT_EQ(engine::Log::Lines(), (std::vector<engine::LogLine>{{false, ScrollSlider::kNoGroups}}));
  slider->NextGroup();
  slider->PreviousGroup();
  // A speed of 1000 is well past the limit of 350, so this release would turn a page if there were
  // one.
  slider->scrollRect->SetVelocity({-1000, 0});
  slider->OnDragEnd();
  slider->GoToCurrentGroup();
  world.RunFrames(3);
  EXPECT_EQ(slider->currentGroupIndex, 0);
  EXPECT_EQ(Label(), "");
  EXPECT_TRUE(recorder->seen.empty());
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

}  // namespace
