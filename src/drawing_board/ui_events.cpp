// The screen's handlers, and the flag protocol with the controller:
//   pointer enters / leaves the drawing area -> pointerInDrawArea on / off;
//   press on it -> clickDownOnDrawArea and interactable on (before the controller's frame step,
//   since pointer events come in the frame's input step); release -> clickDownOnDrawArea off,
//   and the controller itself switches interactable off on every release;
//   controls elsewhere -> DisableGameManager, which blocks drawing unless a press that began
//   on the drawing area is still held. Redo blocks drawing before it redoes; undo does not.
#include "drawing_board/ui_events.h"

#include <string>

#include "colouring/camera_zoom.h"
#include "colouring/table_shape.h"
#include "drawing_board/board_links.h"
#include "drawing_board/confirm_dialog.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/history.h"
#include "platform/animation.h"
#include "platform/app_services.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "shell/shell_names.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// The history is searched for on every call and never cached here, so undo and redo act on
// whichever one exists at that moment, and do nothing when there is none.
History* ActiveHistory() { return engine::GameObject::FindObjectOfType<History>(); }

void PlayCurtain(const char* state) {
  // A missing curtain or Animator only skips the animation. The callers schedule the scene change
  // themselves, so it goes ahead either way.
  auto curtain = engine::GameObject::Find(UIEvents::kScreenBackgroundObject);
  if (auto* animator = curtain ? curtain->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

}  // namespace

UIEvents::UIEvents() {
  // Invoke finds its target by these names: GecAlbum and LoadGameScene must stay registered or the
  // delayed scene changes would not reach them. Handlers that take an argument are not in the list
  // and are called directly.
  RegisterOperation("UndoClickEvent", &UIEvents::UndoClickEvent);
  RegisterOperation("RedoClickEvent", &UIEvents::RedoClickEvent);
  RegisterOperation("NextButtonClickEvent", &UIEvents::NextButtonClickEvent);
  RegisterOperation("PreviousButtonClickEvent", &UIEvents::PreviousButtonClickEvent);
  RegisterOperation("ShowTrashConfirmDialog", &UIEvents::ShowTrashConfirmDialog);
  RegisterOperation("TrashConfirmDialogEvent", &UIEvents::TrashConfirmDialogEvent);
  RegisterOperation("EnableGameManager", &UIEvents::EnableGameManager);
  RegisterOperation("DisableGameManager", &UIEvents::DisableGameManager);
  RegisterOperation("ChangeCursorToArrow", &UIEvents::ChangeCursorToArrow);
  RegisterOperation("ChangeCursorToCurrentSprite", &UIEvents::ChangeCursorToCurrentSprite);
  RegisterOperation("ResetZoom", &UIEvents::ResetZoom);
  RegisterOperation("LoadAlbumScene", &UIEvents::LoadAlbumScene);
  RegisterOperation("GecAlbum", &UIEvents::GecAlbum);
  RegisterOperation(kLoadGameSceneOperation, &UIEvents::LoadGameScene);
  RegisterOperation("PrintClickEvent", &UIEvents::PrintClickEvent);
  RegisterOperation("LeaveApp", &UIEvents::LeaveApp);
}

UIEvents::UIEvents(const UIEvents& other) = default;

GameManager* UIEvents::Controller() const { return board.get(); }

void UIEvents::OnEnable() { ShowFreeAreaImage(); }
void UIEvents::OnDisable() { ShowFreeAreaImage(); }

// Enabling and disabling both lead here, so the image is switched on in either case. The name test
// keeps other objects that carry this component from having their images changed.
void UIEvents::ShowFreeAreaImage() {
  if (gameObject().name() != kFreeAreaObject) return;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(true);
}

void UIEvents::UndoClickEvent() {
  if (History* history = ActiveHistory()) history->UnDo();
}

void UIEvents::RedoClickEvent() {
  History* history = ActiveHistory();
  // This return comes before the flag is cleared, so a redo without a history leaves drawing as it
  // was.
  if (history == nullptr) return;
  // Cleared without the held-press test that DisableGameManager makes, so even a stroke in
  // progress is blocked while the history changes.
  GameManager::interactable = false;
  history->Redo();
}

void UIEvents::NextButtonClickEvent() {
  if (GameManager* manager = Controller()) manager->NextShape();
}

void UIEvents::PreviousButtonClickEvent() {
  if (GameManager* manager = Controller()) manager->PreviousShape();
}

void UIEvents::ShowTrashConfirmDialog() {
  // The same condition as in DisableGameManager: a press still held on the drawing area keeps its
  // stroke, otherwise drawing is blocked before the dialog appears.
  if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
  if (ConfirmDialog* confirm = trashDialog.get()) confirm->Show();
}

void UIEvents::TrashConfirmDialogEvent() {
  if (GameManager* manager = Controller()) manager->CleanCurrentShapeScreen();
}

void UIEvents::ToolClickEvent(Tool* tool) {
  if (tool == nullptr) return;
  const std::string& name = tool->gameObject().name();
  if (engine::GameObject* panel = FindPenSizePanel()) {
    // Only these four names change the panel; with another tool it stays open or closed as it was.
    // This happens before the controller is looked up, so the panel follows the tap even without a
    // board.
    if (name == kGradientTool || name == kEraserTool) {
      panel->SetActive(true);
    } else if (name == kHandTool || name == kPaintingCanTool) {
      panel->SetActive(false);
    }
  }
  GameManager* manager = Controller();
  if (manager == nullptr) return;
  // A tool can be its own content, such as one that carries a ToolContent on its button. If it
  // also has a contents list, the selection further down is made after this one.
  if (tool->useAsToolContent)
    if (auto* own = tool->gameObject().GetComponent<ToolContent>()) manager->currentToolContent = own;
  if (tool->useAsCursor) manager->currentCursorSprite = ButtonPicture(&tool->gameObject());

  // The order matters. The old mark goes off before the new one goes on, so tapping the current
  // tool again leaves it marked. HideToolContents needs the old tool, and LoadCurrentToolContents
  // takes no argument, so currentTool is replaced between the two.
  Tool* old = manager->currentTool.get();
  if (old != nullptr) old->DisableSelection();
  tool->EnableSelection();
  manager->HideToolContents(old);
  manager->currentTool = tool;
  manager->LoadCurrentToolContents();

  if (!tool->contents.empty()) {
    const int count = static_cast<int>(tool->contents.size());
    // The index is shared by all tools, whose lists differ in length, so one outside this list
    // falls back to the last entry: with 5 contents, index 7 or -1 gives 4, while 3 stays 3. The
    // list is not empty here, so count - 1 is valid.
    const int index = Tool::selectedContentIndex >= 0 && Tool::selectedContentIndex < count ? Tool::selectedContentIndex
                                                                                           : count - 1;
    const auto& entry = tool->contents[static_cast<std::size_t>(index)];
    manager->SelectToolContent(entry ? entry->GetComponent<ToolContent>() : nullptr);
  }

  // The cast gives null for an empty reference or another component type, and panning is then left
  // alone. Every tool change sets the switch, so leaving the hand turns panning off again.
  if (auto* camera = dynamic_cast<PanningSwitch*>(panning.get())) camera->SetPanning(tool->feature == ToolFeature::Hand);

  // From here on only the panel slide is left, so returning early does not affect the selection
  // made above. A button in slot "2" slides the panel one way, one in slot "4" the other, and
  // other slots do not move it.
  if (Animasyonlami || !kaydirButtonObje) return;
  const engine::GameObject* slot = tool->gameObject().parent();
  if (slot == nullptr) return;
  if (slot->name() == kSlideRightSlot) {
    kaydirButtonObje->CallOperation(kSlideRightOperation);
  } else if (slot->name() == kSlideLeftSlot) {
    kaydirButtonObje->CallOperation(kSlideLeftOperation);
  }
}

void UIEvents::ToolContentClickEvent(ToolContent* content) {
  if (content == nullptr) return;
  if (GameManager* manager = Controller()) manager->SelectToolContent(content);
}

void UIEvents::ThicknessSizeEvent(ThicknessSize* thicknessSize) {
  GameManager* manager = Controller();
  // Without a current tool the tap is ignored entirely, and the previous thickness stays chosen.
  if (thicknessSize == nullptr || manager == nullptr || !manager->currentTool) return;
  // Stored before the call below, which takes no argument and so has only the controller's own
  // state to go by.
  manager->currentThickness = thicknessSize;
  manager->ChangeThicknessSizeColor();
}

void UIEvents::OnPointerEnterDrawArea() { GameManager::pointerInDrawArea = true; }
void UIEvents::OnPointerExitDrawArea() { GameManager::pointerInDrawArea = false; }
void UIEvents::OnDrawAreaClickDown() { GameManager::clickDownOnDrawArea = true; }
void UIEvents::OnDrawAreaClickUp() { GameManager::clickDownOnDrawArea = false; }
void UIEvents::EnableGameManager() { GameManager::interactable = true; }

void UIEvents::DisableGameManager() {
  // Example: a press on the drawing area sets clickDownOnDrawArea, so dragging over a button
  // leaves interactable on and the stroke goes on. After the release the flag is off, and the same
  // call blocks drawing.
  if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
}

void UIEvents::ChangeCursorToArrow() {
  if (GameManager* manager = Controller()) manager->ChangeCursorToArrow();
}

void UIEvents::ChangeCursorToCurrentSprite() {
  if (GameManager* manager = Controller()) manager->ChangeCursorToCurrentSprite();
}

void UIEvents::ResetZoom() {
  // The zoom lives on the object that carries the drawing camera.
  GameManager* manager = Controller();
  const engine::Camera* camera = manager != nullptr ? manager->drawCamera.get() : nullptr;
  // CameraZoom::ResetZoom is static and needs no instance; the component is looked up only to make
  // sure that the drawing camera has a zoom.
  if (camera != nullptr && camera->gameObject().GetComponent<CameraZoom>() != nullptr) CameraZoom::ResetZoom();
}

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
  if (tableShape == nullptr || TableShape::selectedShape == tableShape) return;
  // Set before the load is scheduled, so the choice is in place when the colouring scene opens.
  TableShape::selectedShape = tableShape;
  PlayCurtain(shell::kCurtainState);
  // The delay of one second gives the curtain time to play before LoadGameScene replaces the
  // scene.
  Invoke(kLoadGameSceneOperation, kSceneCurtainSeconds);
  if (auto scripts = engine::GameObject::Find(shell::kScriptsObject)) scripts->SendMessage(kMenuClickOperation);
}

void UIEvents::LoadAlbumScene() {
  PlayCurtain(kAlbumCurtainState);
  // GecAlbum does the actual loading. Calling it directly would change the scene at once, without
  // the curtain.
  Invoke("GecAlbum", kSceneCurtainSeconds);
}

void UIEvents::GecAlbum() { engine::SceneManager::LoadScene(shell::kAlbumScene); }
void UIEvents::LoadGameScene() { engine::SceneManager::LoadScene(shell::kColoringScene); }
void UIEvents::PrintClickEvent() { engine::ScreenCapture::CaptureScreenshot(kPrintFile); }
void UIEvents::LeaveApp() { engine::App::Quit(); }

}  // namespace Norvale::Tintcraft::Logic
