// Switching pictures on the drawing board: wrap-around with the picture-number label, the
// arrow keys (only while drawing is allowed, never on a phone), and wiping the picture on screen.
#include "board_fixture.h"

namespace boardtest {
namespace {

// Adds one helper to the shared board fixture. The tests switch pictures through the button events
// or the arrow keys, then read back the selected index, the label and what is active on screen.
class PicturesTest : public BoardTest {
 protected:
  // Which pictures and contents objects are shown.
  std::vector<bool> Shown() {
    // Two flags per picture: index 2i is picture i itself, 2i + 1 its contents object. So {true,
    // true, false, false, false, false} means that picture 0 and its contents show and the other
    // two pairs are hidden.
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) {
      out.push_back(picture(i).activeSelf());
      out.push_back(Area::shapesDrawingContents[static_cast<std::size_t>(i)]->gameObject().activeSelf());
    }
    return out;
  }
};

TEST_F(PicturesTest, TheContentsAreBuiltOncePerPictureUnderTheArea) {
  ASSERT_EQ(Area::shapesDrawingContents.size(), 3u);
  const auto& first = *Area::shapesDrawingContents[0];
  EXPECT_EQ(first.gameObject().name(), "Picture 1 Contents");
  EXPECT_EQ(first.gameObject().parent()->name(), board::kAreaObject);
  EXPECT_EQ(first.gameObject().layer(), engine::LayerMask::NameToLayer("MiddleCamera"));
  EXPECT_EQ(first.shapePartsSortingOrder, (std::map<std::string, int>{{"Left", 3}, {"Right", 4}}));
  EXPECT_EQ(first.shapePartsColors.at("Left"), RgbaF::White());
  EXPECT_TRUE(Area::shapesDrawingContents[2]->shapePartsColors.empty());
  // The three contents are already there from the fixture's start, so calling this again must
  // leave the static list at 3 rather than grow it to 6.
  gm().InstantiateDrawingContents();
  EXPECT_EQ(Area::shapesDrawingContents.size(), 3u) << "a second call builds nothing";
}

TEST_F(PicturesTest, NextAndPreviousWrapAroundAndTheLabelFollows) {
  EXPECT_EQ(label(), "1/3");
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, false}));
  // The index runs from 0 to 2 and the label counts from 1, so stepping back from 0 lands on 2 and
  // reads "3/3".
  events().PreviousButtonClickEvent();
  EXPECT_EQ(shapes().lastSelectedShape, 2);
  EXPECT_EQ(label(), "3/3");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, true, true}));
  events().NextButtonClickEvent();
  EXPECT_EQ(label(), "1/3");
  events().NextButtonClickEvent();
  EXPECT_EQ(label(), "2/3");
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true, false, false}));
}

TEST_F(PicturesTest, ArrowKeysSwitchOnlyWhileDrawingIsAllowedAndNotOnAPhone) {
  struct Case {
    const char* what;
    bool overDrawArea;
    bool mobile;
    int expected;
  };
  const Case cases[] = {
      {"pressed over the picture", true, false, 1},
      {"pointer over a control", false, false, 0},
      {"on a phone", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set straight back to the first picture, so the expected value is 1 after a switch and 0 when
    // the key was ignored, whatever the case before did.
    shapes().lastSelectedShape = 0;
    engine::App::SetMobile(c.mobile);
    const Vec2 at = c.overDrawArea ? kCentre : Vec2{1800.0f, 1000.0f};
    // The key goes down while the pointer is still held, because the press is what decides whether
    // drawing is allowed. Key and pointer are both let go before the next case.
    Press(at);
    engine::InputFeed::Key(engine::KeyCode::RightArrow, true);
    world.Frame();
    engine::InputFeed::Key(engine::KeyCode::RightArrow, false);
    Release(at);
    EXPECT_EQ(shapes().lastSelectedShape, c.expected);
    // The phone setting is global to the app and would otherwise carry over into later tests.
    engine::App::SetMobile(false);
  }
}

TEST_F(PicturesTest, WipingThePictureHidesItsDrawingsAndDisablesBothButtons) {
  DrawStroke();
  DrawStroke(4, kCentre + Vec2{0.0f, 100.0f});
  // Leaves one stroke undone and one standing, so the wipe has to clear both sides of the history
  // and hide both objects.
  history().UnDo();
  const auto drawings = Drawings();
  ASSERT_EQ(drawings.size(), 2u);
  events().TrashConfirmDialogEvent();
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_FALSE(drawings[0]->activeSelf());
  EXPECT_FALSE(drawings[1]->activeSelf());
  EXPECT_EQ(contents().currentSortingOrder, 0);
  EXPECT_EQ(gm().linesCount, 0);
  auto button = [](const char* name) { return GameObject::Find(name)->GetComponent<engine::Button>()->interactable; };
  EXPECT_FALSE(button(board::kUndoButtonObject));
  EXPECT_FALSE(button(board::kRedoButtonObject));
}

TEST_F(PicturesTest, WipingEveryPictureRemovesDrawingsAndTurnsPartsBackToWhite) {
  ChooseTool(kCan);
  // Painting the part first gives the reset something to undo, in the part's colour as well as in
  // the strokes.
  Tap(ScreenOf(part("Left").transform().position()));
  ChooseTool(kPen);
  DrawStroke();
  const Ref<GameObject> stroke = Drawings().front();
  gm().CleanShapes();
  world.Frame();
  // Unlike the trash dialog, which leaves the stroke objects in place but inactive, this destroys
  // them, and the Ref turns false.
  EXPECT_FALSE(stroke);
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_EQ(part("Left").GetComponent<engine::SpriteRenderer>()->color, RgbaF::White());
  EXPECT_EQ(part("Left").GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
  // The colour is held by the renderer, by the part's target and by the contents' map. The test
  // wants all three back at white, so that they agree with one another.
  EXPECT_EQ(part("Left").GetComponent<ShapePart>()->targetColor, RgbaF::White());
  EXPECT_EQ(contents().shapePartsColors.at("Left"), RgbaF::White());
  EXPECT_EQ(contents().shapePartsSortingOrder.at("Left"), 3);
  EXPECT_EQ(contents().lastPartSortingOrder, 0);
  EXPECT_EQ(contents().currentSortingOrder, 0);
}

}  // namespace
}  // namespace boardtest
