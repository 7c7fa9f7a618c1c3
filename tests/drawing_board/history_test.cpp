// Undo and redo: trimming, part fills across other parts, strokes, and the two buttons.
#include <gtest/gtest.h>

#include "colouring/shape_part.h"
#include "support/colouring_fixture.h"

using Norvale::Tintcraft::Logic::ShapePart;
using testsupport::History;

namespace {

// Tests the history directly, without drawing: the helpers build strokes and parts by hand, add
// matching elements to the pool, and the tests then move through it with undo and redo. The pool
// holds the actions in order, and the pointer is the index of the last applied one, -1 when there
// is none. Undo and redo move the pointer and change the scene objects to match, while the two
// buttons show which moves are possible.
class HistoryTest : public testsupport::ColouringTest {
 protected:
  // Builds a finished stroke and records it with the order its renderer has. Adding it also moves
  // the pointer to it, so it counts as applied.
  engine::Ref<engine::GameObject> Stroke(int order) {
    auto o = engine::GameObject::Create("Line", area->GetChild(0));
    o->AddComponent<engine::LineRenderer>()->sortingOrder = order;
    History::Element e;
    e.type = History::EType::Object;
    e.transform = o;
    e.sortingOrder = order;
    history().AddToPool(e);
    return o;
  }
  // The renderer gets its order before the ShapePart is added; undoing the part's first fill is
  // expected to return to that order.
  engine::Ref<engine::GameObject> Part(const std::string& name, int initialOrder) {
    auto o = engine::GameObject::Create(name);
    o->AddComponent<engine::SpriteRenderer>()->sortingOrder = initialOrder;
    o->AddComponent<ShapePart>();
    return o;
  }
  // Puts the part in its filled state and records that same state, not the one it replaced. Undo
  // therefore depends on the part's earlier entries in the pool.
  void FillPart(const engine::Ref<engine::GameObject>& part, engine::RgbaF colour, int order) {
    History::Element e;
    e.type = History::EType::Color;
    e.transform = part;
    e.color = colour;
    e.sortingOrder = order;
    part->GetComponent<ShapePart>()->targetColor = colour;
    History::SetSortingOrder(part.get(), order);
    history().AddToPool(e);
  }
  // Undo comes first in the pair, redo second.
  std::pair<bool, bool> Buttons() const { return {undo->interactable, redo->interactable}; }
};

TEST_F(HistoryTest, ANewActionAfterUndosDestroysTheUndoneStrokes) {
  auto a = Stroke(1);
  auto b = Stroke(2);
  auto c = Stroke(3);
  history().UnDo();
  history().UnDo();
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Buttons(), std::make_pair(true, true));
  // Two undos moved the pointer from 2 to 0, so this stroke drops entries 1 and 2 and takes index
  // 1 itself.
  Stroke(4);
  world.Frame();
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_EQ(history().GetPoolSize(), 2);
  EXPECT_EQ(history().pointer, 1);
  EXPECT_EQ(Buttons(), std::make_pair(true, false));
}

TEST_F(HistoryTest, UndoThenRedoOfAStrokeRestoresItWithItsOrder) {
  auto s = Stroke(5);
  // Moves the stroke off its recorded order, so the 5 expected after the redo has to come from the
  // history entry.
  s->GetComponent<engine::LineRenderer>()->sortingOrder = 99;
  history().UnDo();
  EXPECT_FALSE(s->activeSelf());
  history().Redo();
  EXPECT_TRUE(s->activeSelf());
  EXPECT_EQ(s->GetComponent<engine::LineRenderer>()->sortingOrder, 5);
}

TEST_F(HistoryTest, UndoOfAPartFillGoesBackToThatPartsEarlierFill) {
  const engine::RgbaF red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  auto leaf = Part("Leaf", 3);
  auto sun = Part("Sun", 4);
  FillPart(leaf, red, 10);
  FillPart(sun, green, 11);
  FillPart(leaf, blue, 12);
  history().UnDo();  // the second leaf fill: back to red at 10, not to the sun's green
  EXPECT_EQ(leaf->GetComponent<ShapePart>()->targetColor, red);
  EXPECT_EQ(leaf->GetComponent<engine::SpriteRenderer>()->sortingOrder, 10);
  // Takes back the sun's fill, the middle entry. It has no earlier one, so the sun turns white.
  history().UnDo();
  history().UnDo();  // the only remaining leaf fill: white, initial order
  EXPECT_EQ(leaf->GetComponent<ShapePart>()->targetColor, engine::RgbaF::White());
  EXPECT_EQ(leaf->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
  EXPECT_EQ(sun->GetComponent<ShapePart>()->targetColor, engine::RgbaF::White());
  // The pointer is at -1 here, so redo applies entry 0, the red fill, and not the blue one that
  // was undone first.
  history().Redo();
  EXPECT_EQ(leaf->GetComponent<ShapePart>()->targetColor, red);
}

TEST_F(HistoryTest, ButtonsFollowThePoolAndThePointer) {
  // Nothing has been recorded yet, so the refresh is asked for directly; the later steps update
  // the buttons themselves.
  history().CheckUnDoRedoButtonsStatus();
  EXPECT_EQ(Buttons(), std::make_pair(false, false));
  Stroke(1);
  EXPECT_EQ(Buttons(), std::make_pair(true, false));
  history().UnDo();
  EXPECT_EQ(Buttons(), std::make_pair(false, true));
  history().UnDo();  // nothing applied: no effect
  EXPECT_EQ(history().pointer, -1);
  history().Redo();
  history().Redo();  // nothing undone: no effect
  EXPECT_EQ(history().pointer, 0);
  // Removing the one entry must leave nothing to undo, or the undo button would stay on over an
  // empty pool.
  history().RemoveLastElement();
  history().RemoveLastElement();  // empty: nothing
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_EQ(Buttons(), std::make_pair(false, false));
  EXPECT_FALSE(engine::Log::ContainsError(History::kMissingButtons));
}

TEST_F(HistoryTest, MissingButtonsAreReportedAndTheHistoryStillMoves) {
  // Only the undo button goes; one missing button is enough for the report.
  engine::GameObject::DestroyImmediate(&undo->gameObject());
  auto& h = *area->GetChild(1)->GetComponent<History>();
  // An element without a transform will do, as only the recording and the pointer are checked.
  History::Element e;
  h.AddToPool(e);
  EXPECT_TRUE(engine::Log::ContainsError(History::kMissingButtons));
  EXPECT_EQ(h.pointer, 0);
}

TEST_F(HistoryTest, APartFadesMostOfTheWayToItsColourInHalfASecond) {
  auto part = Part("Leaf", 0);
  auto* sprite = part->GetComponent<engine::SpriteRenderer>();
  sprite->color = engine::RgbaF::White();
  part->GetComponent<ShapePart>()->SetColor({1, 0, 0, 1});
  // Thirty frames make the half second at 60 frames a second. The bounds put green between 0.01
  // and 0.03 by then: nearly there, but not arrived.
  world.RunFrames(30);
  const float covered = 1.0f - sprite->color.g;  // green goes from 1 to 0
  EXPECT_GT(covered, 0.97f);
  EXPECT_LT(covered, 0.99f);
  world.RunFrames(300);
  // Compared exactly with the colour one frame later, so even a tiny remaining step of the fade
  // would fail.
  const auto settled = sprite->color;
  world.Frame();
  EXPECT_EQ(sprite->color, settled);
}

}  // namespace
