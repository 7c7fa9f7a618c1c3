// The tool ring on the board: the start-up show, turns of one slot either way, the swipe
// decision, and the taps beside the middle slot that turn the ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tap_board_fixture.h"

namespace taptest {
namespace {

using Order = std::vector<int>;  // the tool index in each slot

// Positive counts turn left, so slot 0's entry goes to the end. The double remainder makes
// negative counts usable: with 11 slots, -1 becomes 10, and rotating by 10 brings the last entry
// to the front. The order must not be empty.
Order Turned(Order order, int slotsLeft) {
  const int n = static_cast<int>(order.size());
  std::rotate(order.begin(), order.begin() + ((slotsLeft % n) + n) % n, order.end());
  return order;
}

class ToolRingTest : public TapBoardTest {
 protected:
  static constexpr int kTools = KaydirButton::kSlotCount;

  board::BoardArt Art() override {
    board::BoardArt art = TapBoardTest::Art();
    // Pads the list at its end until every slot has a tool, so the indices of the tools already
    // there keep their meaning.
    while (static_cast<int>(art.tools.size()) < kTools) {
      const std::string name = "Pen " + std::to_string(art.tools.size());
      art.tools.push_back({name, TinySprite(), [](Tool& t) { t.feature = ToolFeature::Line; },
                           {{name + " colour", TinySprite(), engine::Gradient::Solid(ContentColour(1)), {}, true}}});
    }
    return art;
  }
  void AddMore() override { ring = board::BuildToolRing(built); }
  void SetUp() override {
    TapBoardTest::SetUp();
    // Taken after the base set-up, since the step times in these tests count from there.
    start = world.time();
  }

  // Identifies each slot's first child by address. A slot that is empty or holds something else
  // gives -1, which no expected order contains.
  Order Slots() const {
    Order out;
    for (const auto& slot : ring->konumlar) {
      int index = -1;
      for (int i = 0; i < kTools; ++i)
        if (slot->childCount() > 0 && slot->GetChild(0) == &built.tools[static_cast<std::size_t>(i)]->gameObject())
          index = i;
      out.push_back(index);
    }
    return out;
  }
  static Order Identity() {
    Order order(kTools);
    std::iota(order.begin(), order.end(), 0);
    return order;
  }
  // Runs until `seconds` after the frame the ring started in.
  void RunUntil(double seconds) {
    while (world.time() < start + seconds - 1e-6) world.Frame();
  }
  // The last step comes at 2.1 seconds and its turn lands at 2.6, so by 3.0 the ring is at rest.
  void AfterTheShow() { RunUntil(3.0); }
  // The slot must hold a button; an empty one has no child 0 to return.
  GameObject& InSlot(int slot) { return *ring->konumlar[static_cast<std::size_t>(slot)]->GetChild(0); }
  Vec2 CentreOf(const GameObject& object) {
    // Brings the layout up to date first, so the corners belong to where the button is now.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = engine::RectTransform::Require(const_cast<GameObject&>(object)).GetScreenCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre.
    return (corners[0] + corners[2]) / 2.0f;
  }
  float Alpha(int tool) {
    return built.tools[static_cast<std::size_t>(tool)]->gameObject().GetComponent<engine::Image>()->color.a;
  }

  Ref<KaydirButton> ring;
  double start = 0.0;
};

// After the first turn right slot 3 holds tool 2. Each turn left brings the next index there, so
// the steps choose 2, 3 and 4, and the ring ends two slots left of its initial order.
TEST_F(ToolRingTest, TheShowTurnsOnceRightSilentlyThenThreeTimesLeft) {
  EXPECT_EQ(Slots(), Turned(Identity(), -1)) << "the first frame: one turn right, no animation";
  struct Step {
    double at;  // seconds after the start
    int toolChosen;
    bool showRunning;
  };
  // Each step chooses the tool then in slot 3; the turns land half a second after each step.
  for (const Step s : {Step{0.7, 2, true}, Step{1.4, 3, true}, Step{2.1, 4, false}}) {
    RunUntil(s.at);
    EXPECT_EQ(gm().currentTool.get(), built.tools[static_cast<std::size_t>(s.toolChosen)].get()) << s.at;
    EXPECT_EQ(events().Animasyonlami, s.showRunning) << s.at;
    EXPECT_EQ(events().kaydirButtonObje.get(), ring.get());
  }
  EXPECT_TRUE(CameraDrag::isRunning) << "the hand tool was chosen last";

  // The turn begun at 2.1 has just landed, moving tool 0 from slot 10 to slot 9, but its button is
  // not yet revealed.
  RunUntil(2.6);
  EXPECT_EQ(Slots(), Turned(Identity(), 2));
  EXPECT_FLOAT_EQ(Alpha(0), KaydirButton::kHiddenAlpha) << "hidden while they change slots";
  RunUntil(2.6 + KaydirButton::kRevealSeconds);
  EXPECT_EQ(Alpha(0), 1.0f);
  EXPECT_EQ(Alpha(kTools - 1), 1.0f);
  AfterTheShow();
  EXPECT_EQ(Slots(), Turned(Identity(), 2)) << "three left after one right";
  EXPECT_EQ(tool(kCan).transform().localEulerAngles.z, Tool::kTiltedButtonDegrees);
}

TEST_F(ToolRingTest, ATurnMovesEveryButtonOneSlotAndTheOtherWayUndoesIt) {
  AfterTheShow();
  const Order before = Slots();
  // The two waits, 0.4 and then 0.2 seconds, fall on either side of the half second a slide takes.
  ring->ManuelSola();
  world.RunSeconds(0.4);
  EXPECT_EQ(Slots(), before) << "the slide comes first";
  world.RunSeconds(0.2);
  EXPECT_EQ(Slots(), Turned(before, 1)) << "slot 0's button went to slot 10, the others one lower";
  // Each button must have a slot to itself and sit exactly at its origin, with nothing left over
  // from the slide.
  for (const auto& slot : ring->konumlar) {
    ASSERT_EQ(slot->childCount(), 1);
    EXPECT_EQ(slot->GetChild(0)->transform().localPosition, (Vec3{0.0f, 0.0f, 0.0f}));
  }
  ring->ManuelSaga();
  world.RunSeconds(0.6);
  EXPECT_EQ(Slots(), before);
}

TEST_F(ToolRingTest, OnlySwipesWithinThirtyDegreesOfSidewaysTurn) {
  AfterTheShow();
  struct Case {
    const char* what;
    std::vector<Vec2> moves;  // from the press, one frame each
    int slotsLeft;
  };
  // The whole move from press to release decides. 8 up over 80 across is about 6 degrees and
  // turns; 84 over 100 is 40 degrees and does not. The last case travels far but ends with no move
  // at all.
  const Case cases[] = {
      {"to the left", {{-20.0f, 2.0f}, {-40.0f, 4.0f}, {-80.0f, 8.0f}}, 1},
      {"to the right", {{30.0f, -5.0f}, {60.0f, -10.0f}, {100.0f, -20.0f}}, -1},
      {"40 degrees up", {{50.0f, 42.0f}, {100.0f, 84.0f}}, 0},
      {"40 degrees down to the left", {{-40.0f, -34.0f}, {-80.0f, -67.0f}}, 0},
      {"out and back to where it began", {{40.0f, 0.0f}, {80.0f, 0.0f}, {0.0f, 0.0f}}, 0},
  };
  for (const auto& c : cases) {
    // Read again for each case, because earlier swipes leave the ring turned.
    const Order before = Slots();
    const Vec2 from = CentreOf(InSlot(5));
    Press(from);
    for (const Vec2 move : c.moves) MoveTo(from + move);
    Release(from + c.moves.back());
    world.RunSeconds(0.6);
    EXPECT_EQ(Slots(), Turned(before, c.slotsLeft)) << c.what;
  }
}

TEST_F(ToolRingTest, TappingTheToolBesideTheMiddleBringsItThere) {
  AfterTheShow();
  const Order before = Slots();
  const int tapped = Slots()[2];
  Click(InSlot(2));
  world.RunSeconds(0.6);
  EXPECT_EQ(Slots(), Turned(before, -1));
  EXPECT_EQ(Slots()[3], tapped);
  // The button that was in the middle before the first tap now sits in slot 4, so this tap turns
  // the ring back.
  Click(InSlot(4));
  world.RunSeconds(0.6);
  EXPECT_EQ(Slots(), before);
}

// A child who taps a tool while the screen is still opening keeps that tool and its colour: the
// show stops at the tap instead of choosing for the child.
struct ShowTap {
  double at;  // seconds after the start
  int slot;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of ShowTap. Failure
// messages then show the time and slot.
void PrintTo(const ShowTap& tap, std::ostream* out) { *out << "tap at " << tap.at << " s in slot " << tap.slot; }

class ToolRingShowTapTest : public ToolRingTest, public ::testing::WithParamInterface<ShowTap> {};

TEST_P(ToolRingShowTapTest, TheToolTappedDuringTheShowStaysChosen) {
  RunUntil(GetParam().at);
  // Looked up at the moment of the tap, since the show has already turned the ring by then.
  GameObject& tapped = InSlot(GetParam().slot);
  Click(tapped);
  const Tool* chosen = gm().currentTool.get();
  const ToolContent* colour = gm().currentToolContent.get();
  ASSERT_EQ(chosen, tapped.GetComponent<Tool>());
  // Runs past the last step, so a show that had gone on would have replaced the choice.
  AfterTheShow();
  EXPECT_EQ(gm().currentTool.get(), chosen);
  EXPECT_EQ(gm().currentToolContent.get(), colour);
  EXPECT_FALSE(events().Animasyonlami);
  EXPECT_EQ(events().kaydirButtonObje.get(), ring.get()) << "later taps beside the middle turn the ring";
}

// The show's steps come at 0.7, 1.4 and 2.1 seconds, so the taps fall before the first, between
// the first two and between the last two.
INSTANTIATE_TEST_SUITE_P(BeforeAndBetweenItsSteps, ToolRingShowTapTest,
                         ::testing::Values(ShowTap{0.3, 6}, ShowTap{1.0, 2}, ShowTap{1.6, 6}),
                         [](const ::testing::TestParamInfo<ShowTap>& tap) {
                           // Test names may not contain a decimal point, so the time is written in
                           // tenths: 1.6 becomes At16TenthsSlot6.
                           return "At" + std::to_string(static_cast<int>(tap.param.at * 10.0)) + "TenthsSlot" +
                                  std::to_string(tap.param.slot);
                         });

}  // namespace
}  // namespace taptest
