// The screen's handlers and the flag protocol with the controller: a press on the drawing area
// allows drawing in its own frame, controls block it unless a drawing press is held, redo
// blocks it until the next press; the trash dialog with its backdrop; a content's click; the
// way to the album and out of the game.
#include "board_fixture.h"

#include "platform/animation.h"
#include "shell/shell_names.h"

namespace boardtest {
namespace {

// Adds nothing to the board fixture. The tests work on the controller's static flags, either
// setting them by hand and calling one handler or letting real pointer input drive them.
class UiEventsTest : public BoardTest {};

TEST_F(UiEventsTest, ControlsBlockDrawingUnlessADrawingPressIsHeld) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and get the handlers'
    // object as an argument.
    void (*handler)(UIEvents&);
    bool heldOnDrawArea;
    bool interactableAfter;
  };
  const Case cases[] = {
      {"disable, nothing held", [](UIEvents& e) { e.DisableGameManager(); }, false, false},
      {"disable while drawing", [](UIEvents& e) { e.DisableGameManager(); }, true, true},
      {"trash, nothing held", [](UIEvents& e) { e.ShowTrashConfirmDialog(); }, false, false},
      {"trash while drawing", [](UIEvents& e) { e.ShowTrashConfirmDialog(); }, true, true},
      {"undo leaves it", [](UIEvents& e) { e.UndoClickEvent(); }, false, true},
      {"redo blocks even while drawing", [](UIEvents& e) { e.RedoClickEvent(); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both flags are static and keep what the last case left. Starting from true means that a
    // false afterwards was set by the handler.
    GameManager::interactable = true;
    GameManager::clickDownOnDrawArea = c.heldOnDrawArea;
    c.handler(events());
    EXPECT_EQ(GameManager::interactable, c.interactableAfter);
  }
}

TEST_F(UiEventsTest, APressOnThePictureAllowsDrawingInItsOwnFrameAndTheReleaseEndsIt) {
  // Moving alone marks the pointer as inside the picture; the press flag follows only with the
  // press.
  MoveTo(kCentre);
  EXPECT_TRUE(GameManager::pointerInDrawArea);
  Press(kCentre);
  EXPECT_TRUE(GameManager::clickDownOnDrawArea);
  ASSERT_TRUE(gm().currentLine) << "the stroke began in the press frame";
  EXPECT_EQ(gm().currentLine->GetPointsCount(), 1);
  Release(kCentre);
  // The release takes back both the permission and the press flag, so the next stroke needs a
  // press of its own.
  EXPECT_FALSE(GameManager::interactable);
  EXPECT_FALSE(GameManager::clickDownOnDrawArea);
  MoveTo({1800.0f, 1000.0f});
  EXPECT_FALSE(GameManager::pointerInDrawArea);
}

TEST_F(UiEventsTest, AfterRedoNothingIsDrawnUntilTheNextPressOnTheDrawingArea) {
  DrawStroke();
  // Undoing first gives the redo button something to bring back.
  events().UndoClickEvent();
  Click(*GameObject::Find(board::kRedoButtonObject));
  EXPECT_TRUE(Drawings().front()->activeSelf()) << "redone";
  // A press that begins on a control and slides onto the picture draws nothing.
  Press({1800.0f, 1000.0f});
  MoveTo(kCentre);
  MoveTo(kCentre + Vec2{40.0f, 0.0f});
  Release(kCentre + Vec2{40.0f, 0.0f});
  // A stroke would have added a second object, so a count of 1 shows that the slide drew nothing.
  // The press on the picture that follows lifts the block.
  EXPECT_EQ(Drawings().size(), 1u);
  DrawStroke();
  EXPECT_EQ(Drawings().size(), 2u);
}

TEST_F(UiEventsTest, TheTrashButtonAsksFirstAndYesWipesThePicture) {
  DrawStroke();
  const Ref<GameObject> dialog = GameObject::Find(board::kTrashDialogObject);
  auto& confirm = *dialog->GetComponent<ConfirmDialog>();
  Click(*GameObject::Find(board::kTrashButtonObject));
  // Asking opens three things together: the visible flag, the backdrop's animator parameter and
  // the panel object.
  EXPECT_TRUE(confirm.visible);
  EXPECT_TRUE(confirm.whiteAreaAnimator->GetBool(kBackdropParameter));
  EXPECT_TRUE(dialog->FindChild(board::kDialogPanelObject)->activeSelf());
  EXPECT_EQ(history().GetPoolSize(), 1) << "nothing is wiped before the answer";
  // The slash makes this a path: the button is looked up inside the panel, not directly under the
  // dialog.
  Click(*dialog->FindChild(std::string(board::kDialogPanelObject) + "/" + board::kYesButtonObject));
  EXPECT_FALSE(confirm.visible);
  EXPECT_FALSE(confirm.whiteAreaAnimator->GetBool(kBackdropParameter));
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_FALSE(Drawings().front()->activeSelf());
  // The flag and the backdrop change at once on the answer, but the panel object is checked only
  // after two more frames, which leaves its closing time to run.
  world.RunFrames(2);
  EXPECT_FALSE(dialog->FindChild(board::kDialogPanelObject)->activeSelf());
}

TEST_F(UiEventsTest, TheBackdropRegistersOnceAndHidesWhenItShows) {
  const Ref<GameObject> backdrop = GameObject::Find(board::kWhiteAreaObject);
  EXPECT_EQ(WhiteArea::WhiteAreaAnimator.get(), backdrop->GetComponent<engine::Animator>());
  auto second = GameObject::Create("Second backdrop");
  second->AddComponent<engine::Animator>();
  // The first backdrop holds the static pointer. A later one must not take it over, or Show()
  // would drive the wrong animator.
  second->AddComponent<WhiteArea>();
  EXPECT_EQ(WhiteArea::WhiteAreaAnimator.get(), backdrop->GetComponent<engine::Animator>());
  WhiteArea::Show();
  EXPECT_TRUE(WhiteArea::WhiteAreaAnimator->GetBool(kBackdropParameter));
  // An animator normally clears its parameters when it is switched off and on, which would make
  // the check below pass without the backdrop doing anything.
  WhiteArea::WhiteAreaAnimator->keepStateOnDisable = true;  // so only the backdrop can clear it
  backdrop->SetActive(false);
  backdrop->SetActive(true);
  EXPECT_FALSE(WhiteArea::WhiteAreaAnimator->GetBool(kBackdropParameter));
}

TEST_F(UiEventsTest, ThicknessNeedsATool) {
  ThicknessSize& thin = *built.thicknesses[3];
  // Without a current tool the event is ignored. Setting the tool directly afterwards changes that
  // one condition and avoids the side effects of choosing a tool.
  gm().currentTool = nullptr;
  events().ThicknessSizeEvent(&thin);
  EXPECT_NE(gm().currentThickness.get(), &thin);
  gm().currentTool = &tool(kPen);
  events().ThicknessSizeEvent(&thin);
  EXPECT_EQ(gm().currentThickness.get(), &thin);
}

TEST_F(UiEventsTest, AContentClickMovesTheSelectionToItAndNothingElse) {
  const auto content = [this](int i) { return tool(kPen).contents[static_cast<std::size_t>(i)]->GetComponent<ToolContent>(); };
  const auto selected = [](ToolContent* c) { return c->gameObject().GetComponent<engine::Animator>()->GetBool(kRunScaleParameter); };
  ChooseContent(kPen, 2);
  ASSERT_TRUE(selected(content(2)));
  // Calls the handler directly. It has to move the controller's content, the shared index, both
  // animators and the cursor picture together.
  events().ToolContentClickEvent(content(7));
  EXPECT_EQ(gm().currentToolContent.get(), content(7));
  EXPECT_EQ(Tool::selectedContentIndex, 7);
  EXPECT_TRUE(selected(content(7)));
  EXPECT_FALSE(selected(content(2))) << "one content is selected at a time";
  EXPECT_EQ(gm().currentCursorSprite, ButtonPicture(&content(7)->gameObject()));

  events().ToolContentClickEvent(nullptr);
  EXPECT_EQ(gm().currentToolContent.get(), content(7)) << "a vanished content changes nothing";
}

TEST_F(UiEventsTest, TheAlbumButtonClosesTheCurtainAndTheAlbumOpensASecondLater) {
  int albums = 0;
  // The callback runs when the scene is opened, so the counter tells when the switch really
  // happens.
  world.RegisterScene(shell::kAlbumScene, shell::kAlbumPosition, [&albums] { ++albums; });
  // The handler finds the curtain by this object name. The clips are empty because only the state
  // matters; "Open" comes first, so the curtain does not begin in the album state.
  auto* curtain = GameObject::Create(UIEvents::kScreenBackgroundObject)->AddComponent<engine::Animator>();
  curtain->AddState("Open", engine::AnimationClip());
  curtain->AddState(UIEvents::kAlbumCurtainState, engine::AnimationClip());
  ASSERT_TRUE(events().CallOperation("LoadAlbumScene"));
  EXPECT_TRUE(curtain->IsInState(UIEvents::kAlbumCurtainState));
  // Checking at 0.9 s and again at 1.1 s brackets the one-second delay without depending on the
  // exact frame.
  world.RunSeconds(0.9);
  EXPECT_EQ(albums, 0) << "the scene waits for the curtain";
  world.RunSeconds(0.2);
  EXPECT_EQ(albums, 1);
  EXPECT_EQ(world.activeScene(), shell::kAlbumScene);
}

TEST_F(UiEventsTest, LeavingTheAppAsksTheAppToQuit) {
  // The request is a flag of the whole app. Checking it beforehand makes sure it was not left over
  // from elsewhere.
  ASSERT_FALSE(engine::App::QuitRequested());
  ASSERT_TRUE(events().CallOperation("LeaveApp"));
  EXPECT_TRUE(engine::App::QuitRequested());
}

}  // namespace
}  // namespace boardtest
