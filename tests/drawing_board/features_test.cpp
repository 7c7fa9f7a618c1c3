// The three features as a child uses them: strokes, taps and stamps with the draw-order rule,
// part fills with their repeat guard, the history each leaves, the stamp sizes, the balloon
// every tenth stroke.
#include "board_fixture.h"

namespace boardtest {
namespace {

class FeaturesTest : public BoardTest {
 protected:
  // Strokes are drawn by a LineRenderer and stamps by a SpriteRenderer. A drawing with neither
  // would dereference null.
  int OrderOf(const GameObject& drawing) {
    if (auto* line = drawing.GetComponent<engine::LineRenderer>()) return line->sortingOrder;
    return drawing.GetComponent<engine::SpriteRenderer>()->sortingOrder;
  }
  // Goes through the drawing camera, so a tap at the result lands on the part wherever the camera
  // puts it.
  Vec2 PartCentre(const char* name) { return ScreenOf(part(name).transform().position()); }
  const engine::Button& Button(const char* name) { return *GameObject::Find(name)->GetComponent<engine::Button>(); }
};

// A stroke's order goes up by 7 and a stamp's by 1, but neither may stay under the last filled
// part. With that part at 20, the first stroke would get 7 and is lifted to 21; the second gets
// 28, the stamp 29 and the fill 30.
TEST_F(FeaturesTest, StrokesAndStampsCoverTheLatestFilledPart) {
  // Set by hand, as if a part had been filled at order 20, without putting a fill into the
  // history.
  contents().lastPartSortingOrder = 20;
  DrawStroke();
  DrawStroke(4, kCentre + Vec2{0.0f, 60.0f});
  ChooseTool(kStamps);
  Tap(kCentre + Vec2{0.0f, -60.0f});
  const auto drawings = Drawings();
  ASSERT_EQ(drawings.size(), 3u);
  EXPECT_EQ(OrderOf(*drawings[0]), 21);
  EXPECT_EQ(OrderOf(*drawings[1]), 28);
  EXPECT_EQ(OrderOf(*drawings[2]), 29);
  EXPECT_EQ(drawings[2]->name(), GameManager::kStampName);
  EXPECT_EQ(drawings[0]->GetComponent<engine::LineRenderer>()->sortingLayerName, "Background");

  ChooseTool(kCan);
  Tap(PartCentre("Left"));
  EXPECT_EQ(part("Left").GetComponent<engine::SpriteRenderer>()->sortingOrder, 30) << "a fill covers the stamp";
  EXPECT_EQ(contents().lastPartSortingOrder, 30);
  // The fill raises the part's order only; the counter for drawings stays at the stamp's 29.
  EXPECT_EQ(contents().currentSortingOrder, 29);
  EXPECT_EQ(contents().shapePartsSortingOrder.at("Left"), 30);
  // Two strokes, one stamp and one fill.
  EXPECT_EQ(history().GetPoolSize(), 4);
}

TEST_F(FeaturesTest, AStrokeTakesTheToolsLookAndEndsAsAPlainDrawing) {
  Click(built.thicknesses[0]->gameObject());  // 0.4
  ChooseContent(kPen, 4);
  EXPECT_FALSE(gm().CursorZoomOutput->gameObject().activeSelf()) << "hidden from the first show on";
  Press(kCentre);
  EXPECT_TRUE(gm().CursorZoomOutput->gameObject().activeSelf()) << "the magnifier shows while drawing";
  const Ref<GameObject> cursor = GameObject::Find(board::kCursorObject);
  EXPECT_EQ(cursor->GetComponent<engine::SpriteRenderer>()->sprite, ButtonPicture(tool(kPen).contents[4].get()));
  EXPECT_EQ(cursor->transform().localEulerAngles.z, tool(kPen).cursorRotation);
  Release(kCentre);
  EXPECT_FALSE(gm().CursorZoomOutput->gameObject().activeSelf());
  // Wiping the picture does not remove the first dot's object, which is why two drawings are found
  // below and the stroke is the second.
  gm().CleanCurrentShapeScreen();
  DrawStroke(5);
  const auto drawings = Drawings();
  ASSERT_EQ(drawings.size(), 2u);
  const auto& line = *drawings[1]->GetComponent<engine::LineRenderer>();
  EXPECT_EQ(line.colorGradient, engine::Gradient::Solid(ContentColour(4)));
  EXPECT_EQ(line.startWidth, 0.4f);
  EXPECT_EQ(drawings[1]->GetComponent<Line>(), nullptr) << "the behaviour is removed on release";
  // Five points went in, so more than five means the release put further ones between them.
  EXPECT_GT(line.positionCount(), 5) << "smoothed";
  EXPECT_FALSE(gm().currentLine);
  const auto& first = line.GetPosition(0);
  // Smoothing must leave the start where the child pressed.
  EXPECT_NEAR(first.x, built.drawCamera->ScreenToWorldPoint(Vec3(kCentre)).x, 1e-4f);
}

TEST_F(FeaturesTest, ATapLeavesADotWithRoundEdgesAndNothingWithout) {
  // An undone stroke before each tap: the tap's press records, which cuts the undone one off.
  for (int rounded = 1; rounded >= 0; --rounded) {
    SCOPED_TRACE(rounded ? "rounded" : "square");
    ChooseTool(rounded ? kPen : kSquarePen);
    // Also starts the history and the draw order afresh, so both passes can expect the same
    // numbers.
    gm().CleanCurrentShapeScreen();
    DrawStroke();
    // A Ref turns false once its object is destroyed, which is how the cut-off is seen below.
    const Ref<GameObject> undone = Drawings().back();
    events().UndoClickEvent();
    // Redo must be possible before the tap, or finding it disabled afterwards would prove nothing.
    ASSERT_TRUE(Button(board::kRedoButtonObject).interactable);

    Tap(kCentre + Vec2{-100.0f, -100.0f});
    world.Frame();
    EXPECT_FALSE(undone) << "destroyed";
    EXPECT_FALSE(Button(board::kRedoButtonObject).interactable);
    if (rounded) {
      // Only the tap is left: its press dropped the undone stroke before adding its own entry.
      ASSERT_EQ(history().GetPoolSize(), 1);
      const auto& dot = *history().pool[0].transform->GetComponent<engine::LineRenderer>();
      ASSERT_EQ(dot.positionCount(), 2);
      const Vec3 p = dot.GetPosition(0);
      // The second point lies a little off the first, so the line has a length and a direction to
      // draw.
      EXPECT_EQ(dot.GetPosition(1), p + Vec3(-0.015f, -0.015f, 0.0f));
    } else {
      EXPECT_EQ(history().GetPoolSize(), 0);
      for (const GameObject* drawing : Drawings()) EXPECT_FALSE(drawing->activeSelf()) << "only the wiped dot is left";
      EXPECT_FALSE(Button(board::kUndoButtonObject).interactable);
    }
  }
  EXPECT_EQ(contents().currentSortingOrder, 13) << "7 for the stroke, 14 for the tap, which gave one back";
}

TEST_F(FeaturesTest, RefillingAPartWithItsColourRecordsNothing) {
  ChooseTool(kCan);
  Tap(PartCentre("Right"));
  Tap(PartCentre("Right"));
  EXPECT_EQ(history().GetPoolSize(), 1);
  // Asked directly while the pointer is still where the last tap left it, over the part. False
  // means no flood fill is armed.
  EXPECT_FALSE(gm().FillFeatureOnClickBegan()) << "the part takes the tap: nothing under it is flooded";
  EXPECT_EQ(part("Right").GetComponent<ShapePart>()->targetColor, ContentColour(0));
  EXPECT_EQ(contents().shapePartsColors.at("Right"), ContentColour(0));
  // A different colour gets past the repeat guard, so this fill is recorded as the second.
  ChooseContent(kCan, 2);
  Tap(PartCentre("Right"));
  EXPECT_EQ(history().GetPoolSize(), 2);
  Tap(kCentre + Vec2{0.0f, 300.0f});  // the picture, but no part
  EXPECT_EQ(history().GetPoolSize(), 2);
  EXPECT_TRUE(gm().FillFeatureOnClickBegan()) << "a press there arms the tap-to-colour fill";
  // Undoes the second fill only, so the part returns to the first paint rather than to its
  // unfilled look.
  history().UnDo();
  EXPECT_EQ(part("Right").GetComponent<ShapePart>()->targetColor, ContentColour(0));
}

TEST_F(FeaturesTest, StampsAndTheStampCursorTakeTheirSizeFromTheThickness) {
  struct Case {
    float thickness;
    float idle, pressed, stamp;
  };
  // 0.3 is no stamp size: the cursor keeps its scale and the stamp the template's.
  const Case cases[] = {{0.4f, 20, 18, 20}, {0.25f, 17, 15, 17}, {0.1f, 12, 10, 12}, {0.05f, 8, 6, 8}, {0.3f, 8, 8, 1}};
  ChooseTool(kStamps);
  auto& thickness = *gm().currentThickness;
  const Ref<GameObject> cursor = GameObject::Find(board::kCursorObject);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thickness);
    thickness.value = c.thickness;
    // The value was changed behind the cursor's back, so its sizes are applied by hand before each
    // comparison.
    gm().SetCursorDefaultSize();
    EXPECT_EQ(cursor->transform().localScale, Vec3(c.idle, c.idle, c.idle));
    gm().SetCursorClickSize();
    EXPECT_EQ(cursor->transform().localScale, Vec3(c.pressed, c.pressed, c.pressed));
    // The release at the end of the tap also puts the cursor back to its idle size, which the last
    // row relies on.
    Tap(kCentre);
    EXPECT_EQ(Drawings().back()->transform().localScale, Vec3(c.stamp, c.stamp, c.stamp));
  }
}

TEST_F(FeaturesTest, AStampShowsItsContentWithTheSoundAtThePress) {
  auto* sound = GameObject::Find(board::kStampSoundObject)->GetComponent<engine::AudioSource>();
  sound->clip = engine::AudioClip::Silent("pop", 0.2f);
  // Cleared just before the choices and the tap, so the single play counted below belongs to this
  // stamp.
  engine::AudioLog::Clear();
  ChooseTool(kStamps);
  ChooseContent(kStamps, 2);
  // The drawing camera shows 108 pixels to a world unit with the origin at the screen centre, so
  // this offset is the point (1, 0.5).
  const Vec2 at = kCentre + Vec2{108.0f, 54.0f};
  Tap(at);
  const auto& stamp = *Drawings().back();
  const auto& drawer = *stamp.GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(drawer.sprite, ButtonPicture(tool(kStamps).contents[2].get()));
  EXPECT_EQ(drawer.color, ContentColour(2));
  EXPECT_EQ(drawer.sortingLayerName, "Background");
  EXPECT_NEAR(stamp.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(stamp.transform().position().y, 0.5f, 1e-4f);
  EXPECT_EQ(stamp.transform().position().z, 0.0f);
  // Exactly one play for the whole tap: the release must not add a second.
  ASSERT_EQ(engine::AudioLog::Plays().size(), 1u);
  EXPECT_EQ(engine::AudioLog::Plays()[0].source, board::kStampSoundObject);
}

// Records the balloons asked of "Canvas".
struct Balloons : engine::ComponentOf<Balloons> {
  std::vector<int> asked;
  // Registered under the name the board calls, so the request arrives here without the board
  // knowing this type.
  Balloons() { RegisterOperation("BalonGelsin", &Balloons::Ask); }
  void Ask(int id) { asked.push_back(id); }
};

// Nine taps with the square pen leave no drawing yet still count, so the first real stroke is the
// tenth and brings balloon 1.
TEST_F(FeaturesTest, EveryTenthStrokeReleasesABalloonCountingDiscardedOnes) {
  auto* balloons = GameObject::Find(board::kCanvasObject)->AddComponent<Balloons>();
  ChooseTool(kSquarePen);
  for (int i = 0; i < 9; ++i) Tap(kCentre);  // discarded taps
  EXPECT_TRUE(balloons->asked.empty());
  DrawStroke();
  EXPECT_EQ(balloons->asked, std::vector<int>{1});
  // Without "Canvas" the count still starts over, and strokes are drawn as usual.
  GameObject::Find(board::kCanvasObject)->SetName("Elsewhere");
  // Ten more strokes bring the count round to zero again, although nobody answers the request this
  // time.
  for (int i = 0; i < 10; ++i) DrawStroke();
  EXPECT_EQ(gm().TiklamaSay, 0);
  // One stroke from before the renaming and ten after it; the nine discarded taps left no objects
  // behind.
  EXPECT_EQ(Drawings().size(), 11u);
  EXPECT_EQ(balloons->asked, std::vector<int>{1});
}

// Textured pens draw flat ends; a tap with one still leaves a round dot.
TEST_F(FeaturesTest, ATapWithATexturedPenLeavesARoundDot) {
  tool(kPen).repeatedTexture = true;
  tool(kPen).lineTextureMode = engine::LineTextureMode::Tile;
  DrawStroke(4);
  Tap(kCentre + Vec2{0.0f, 100.0f});
  const auto drawings = Drawings();
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(drawings[0]->GetComponent<engine::LineRenderer>()->numCapVertices, 0) << "a stroke keeps flat ends";
  const auto& dot = *drawings[1]->GetComponent<engine::LineRenderer>();
  EXPECT_EQ(dot.positionCount(), 2);
  // Without caps the two close points of a dot would show as a flat sliver, so a tap gets them
  // even when the pen's strokes do not.
  EXPECT_GT(dot.numCapVertices, 0);
  // The stroke and the dot are both recorded, so each can be undone.
  EXPECT_EQ(history().GetPoolSize(), 2);
}

}  // namespace
}  // namespace boardtest
