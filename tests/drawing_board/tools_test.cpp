// Tools and their contents: the selected content index shared by all tools with the fallback to
// the last content, tools used as their own cursor, the thickness buttons' tint and alpha, the
// panel slides and panning, and the pen-size panel.
#include "board_fixture.h"

#include "drawing_board/board_links.h"

namespace boardtest {
namespace {

// Sprites are compared by shared pointer, so two buttons match only when they show the same sprite
// object; an equal picture held by another object would not do.
std::shared_ptr<engine::Sprite> IconOf(const GameObject& button) { return ButtonPicture(&button); }

class ToolsTest : public BoardTest {
 protected:
  // The index is not checked here, so a caller must keep it within the tool's contents. For the
  // eraser these tests go no further than 1.
  GameObject& content(int toolIndex, int i) { return *tool(toolIndex).contents[static_cast<std::size_t>(i)]; }
};

TEST_F(ToolsTest, TheContentIndexIsSharedAndATooShortToolTakesItsLast) {
  ChooseContent(kPen, 3);
  EXPECT_EQ(Tool::selectedContentIndex, 3);
  EXPECT_EQ(gm().currentToolContent.get(), content(kPen, 3).GetComponent<ToolContent>());
  EXPECT_EQ(IconOf(tool(kCan).gameObject()), IconOf(content(kCan, 3))) << "other tools show the same place";
  EXPECT_EQ(gm().currentCursorSprite, IconOf(content(kPen, 3)));

  ChooseTool(kCan);
  EXPECT_EQ(gm().currentTool.get(), &tool(kCan));
  EXPECT_EQ(gm().currentToolContent.get(), content(kCan, 3).GetComponent<ToolContent>());
  EXPECT_TRUE(content(kCan, 3).activeSelf());
  EXPECT_FALSE(content(kPen, 3).activeSelf()) << "the old tool's contents are hidden";

  ChooseTool(kEraser);
  // Index 3, carried over from the pen and the can, lies past the eraser's end, so its last
  // content, 1, is taken. The shared index is lowered to 1 as well; the 3 is not kept for later.
  EXPECT_EQ(gm().currentToolContent.get(), content(kEraser, 1).GetComponent<ToolContent>());
  EXPECT_EQ(Tool::selectedContentIndex, 1);
}

TEST_F(ToolsTest, AToolUsedAsCursorKeepsItsIconAndTheCursorPicture) {
  // Taken before any content is chosen, so the later comparisons would notice a change made by
  // another tool's content as well as by its own.
  const auto icon = IconOf(tool(kIconPen).gameObject());
  ChooseContent(kPen, 5);
  EXPECT_EQ(IconOf(tool(kIconPen).gameObject()), icon);
  ChooseTool(kIconPen);
  EXPECT_EQ(gm().currentCursorSprite, icon);
  ChooseContent(kIconPen, 2);
  EXPECT_EQ(gm().currentCursorSprite, icon);
  EXPECT_EQ(IconOf(tool(kIconPen).gameObject()), icon);
  // The shared index still moved: the ordinary pen now wears content 2, although the choice was
  // made on the tool that keeps its own icon.
  EXPECT_EQ(IconOf(tool(kPen).gameObject()), IconOf(content(kPen, 2)));
}

// Every size shows the colour in full, so none looks switched off; the chosen one, and only it,
// wears its mark, also after another size was chosen before it.
TEST_F(ToolsTest, ChoosingAContentTintsTheThicknessesAndTheLabel) {
  Click(built.thicknesses[0]->gameObject());
  Click(built.thicknesses[2]->gameObject());
  // The colour comes after both size clicks, so the tint has to reach buttons that were already
  // there and must leave the mark on size 2.
  ChooseContent(kPen, 6);
  const RgbaF c = ContentColour(6);
  for (std::size_t i = 0; i < built.thicknesses.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject& button = built.thicknesses[i]->gameObject();
    // Only red, green and blue follow the content; alpha has to be 1 whatever the content's own
    // alpha is. The label below is compared with the whole colour, alpha included.
    EXPECT_EQ(button.GetComponent<engine::Image>()->color, (RgbaF{c.r, c.g, c.b, 1.0f}));
    const GameObject* mark = button.FindChild(ThicknessSize::kMarkObject);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->activeSelf(), i == 2);
  }
  EXPECT_EQ(ShapesCanvas::shapeOrder->color, c);
  EXPECT_EQ(gm().currentThickness.get(), built.thicknesses[2].get());
}

TEST_F(ToolsTest, TheFirstShowSelectsTheInitialToolAndItsContent) {
  // No tool or content is chosen in this test, so everything checked here must come from the
  // start-up that the fixture has already run.
  EXPECT_TRUE(tool(kPen).gameObject().GetComponent<engine::Animator>()->GetBool(kRunScaleParameter));
  EXPECT_EQ(gm().currentToolContent.get(), content(kPen, 0).GetComponent<ToolContent>());
  EXPECT_TRUE(content(kPen, 0).GetComponent<engine::Animator>()->GetBool(kRunScaleParameter));
  EXPECT_EQ(content(kPen, 0).parent()->name(), board::kToolContentsObject) << "live copies replace the templates";
  EXPECT_FALSE(content(kCan, 0).activeSelf());
  EXPECT_EQ(GameObject::Find(board::kCursorObject)->GetComponent<engine::SpriteRenderer>()->sprite, gm().arrowSprite);
  EXPECT_EQ(GameObject::Find(board::kCursorObject)->transform().localEulerAngles.z, 300.0f);
}

// Stand-ins for the tool-panel slider, the camera's panning and the pen-size panel holder.
struct Slider : engine::ComponentOf<Slider> {
  std::vector<std::string> calls;
  Slider() {
    // The test never calls Right or Left itself. They are reached through these registered names,
    // so the strings must stay exactly as the caller spells them.
    RegisterOperation("ManuelSaga", &Slider::Right);
    RegisterOperation("ManuelSola", &Slider::Left);
  }
  void Right() { calls.push_back("right"); }
  void Left() { calls.push_back("left"); }
};
struct Panning : engine::ComponentOf<Panning>, PanningSwitch {
  // Static, so the test can read it without holding the component. The value outlives the
  // component, which is why the test first chooses the can and expects false.
  static inline bool on = false;
  void SetPanning(bool value) override { on = value; }
};
struct PanelHolder : engine::ComponentOf<PanelHolder>, PenSizePanelHolder {
  // Looked up once, when the component is built, so the pen-size object must exist before this
  // holder is added.
  Ref<GameObject> panel = GameObject::Find(board::kPenSizeObject);
  GameObject* KalemBoyutPanel() const override { return panel.get(); }
};

TEST_F(ToolsTest, ToolsInSlotsTwoAndFourSlideThePanelAndOnlyTheHandPans) {
  auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
  events().kaydirButtonObje = slider;
  events().panning = GameObject::Create("Camera rig")->AddComponent<Panning>();
  ChooseTool(kCan);  // slot "2"
  EXPECT_FALSE(Panning::on);
  ChooseTool(kHand);  // slot "4"
  EXPECT_TRUE(Panning::on);
  // From here a tool change must still switch the panning but add no slide: the can's "right" and
  // the hand's "left" stay the only two calls.
  events().Animasyonlami = true;
  ChooseTool(kCan);
  EXPECT_FALSE(Panning::on);
  EXPECT_EQ(slider->calls, (std::vector<std::string>{"right", "left"})) << "no slide during the start-up show";
}

TEST_F(ToolsTest, ThePenSizePanelShowsForGradientAndEraserAndHidesForHandAndCan) {
  GameObject::Find(board::kCanvasObject)->AddComponent<PanelHolder>();
  const Ref<GameObject> panel = GameObject::Find(board::kPenSizeObject);
  // Hiding the panel first gives the pen step its meaning: the panel stays hidden there, so the
  // pen neither shows nor hides it, and the eraser must be what opens it.
  ChooseTool(kHand);
  EXPECT_FALSE(panel->activeSelf());
  ChooseTool(kPen);
  EXPECT_FALSE(panel->activeSelf()) << "other tools leave it as it is";
  ChooseTool(kEraser);
  EXPECT_TRUE(panel->activeSelf());
  ChooseTool(kCan);
  EXPECT_FALSE(panel->activeSelf());
}

// Counts the button clicks asked of "Buttons".
struct ClickSound : engine::ComponentOf<ClickSound> {
  int clicks = 0;
  ClickSound() { RegisterOperation(ToolContent::kClickSoundOperation, &ClickSound::Click); }
  void Click() { ++clicks; }
};

TEST_F(ToolsTest, AColourTapClicksAndOpensThePenSizesButAPaintCanColourKeepsThemClosed) {
  GameObject::Find(board::kCanvasObject)->AddComponent<PanelHolder>();
  // The component has to sit on an object of this name, since the test hands it to nobody and the
  // tap must find it by itself.
  auto* sound = GameObject::Create(ToolContent::kButtonsObject)->AddComponent<ClickSound>();
  const Ref<GameObject> panel = GameObject::Find(board::kPenSizeObject);
  ChooseTool(kHand);
  ASSERT_FALSE(panel->activeSelf());
  ChooseTool(kIconPen);
  ChooseContent(kIconPen, 3);
  // Two tool changes and one colour tap have happened by now, so a count of 1 also shows that
  // changing tools makes no click.
  EXPECT_EQ(sound->clicks, 1);
  EXPECT_TRUE(panel->activeSelf()) << "a pen's colour offers its sizes";
  ChooseTool(kStamps);
  ChooseContent(kStamps, 1);
  EXPECT_EQ(sound->clicks, 2);
  EXPECT_TRUE(panel->activeSelf()) << "stamps come in sizes too";
  ChooseTool(kCan);
  ChooseContent(kCan, 2);
  EXPECT_EQ(sound->clicks, 3);
  // The stamps left the panel open, so the can had to close it and the colour tap after that must
  // not open it again.
  EXPECT_FALSE(panel->activeSelf()) << "the paint can has no sizes";
}

}  // namespace
}  // namespace boardtest
