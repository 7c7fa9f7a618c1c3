// The controller's life on the colouring screen: building the drawing contents once per run,
// the first show with its ad hook-up, the per-frame routing, pictures, cursor and wiping.
#include "drawing_board/game_manager.h"

#include <algorithm>
#include <string>

#include "colouring/colouring_names.h"
#include "colouring/drawing_contents.h"
#include "colouring/shape_part.h"
#include "colouring/shapes_canvas.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/board_links.h"
#include "drawing_board/board_names.h"
#include "drawing_board/history.h"
#include "drawing_board/ui_events.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "shell/shell_names.h"

namespace Norvale::Tintcraft::Logic {

// A registered method can be called by the text of its name, as HookUpAds does with Invoke for the
// delayed ad, so these texts must stay in step with their callers when a method is renamed.
GameManager::GameManager() {
  RegisterOperation("NextShape", &GameManager::NextShape);
  RegisterOperation("PreviousShape", &GameManager::PreviousShape);
  RegisterOperation("LoadCurrentShape", &GameManager::LoadCurrentShape);
  RegisterOperation(kCleanPictureOperation, &GameManager::CleanCurrentShapeScreen);
  RegisterOperation("CleanShapes", &GameManager::CleanShapes);
  RegisterOperation("DigerleriniAc", &GameManager::DigerleriniAc);
  RegisterOperation(kShowAdOperation, &GameManager::ReklamBekleGoster);
  RegisterOperation("ChangeCursorToArrow", &GameManager::ChangeCursorToArrow);
  RegisterOperation("ChangeCursorToCurrentSprite", &GameManager::ChangeCursorToCurrentSprite);
  RegisterOperation("ChangeThicknessSizeColor", &GameManager::ChangeThicknessSizeColor);
}

// An exact match is needed: 0.25f finds the entry with idle scale 17 and pressed scale 15, while
// 0.3f finds none. On null the cursor and a new stamp keep the scale they already have.
const GameManager::StampSize* GameManager::StampSizeFor(float thickness) {
  for (const auto& size : kStampSizes)
    if (size.thickness == thickness) return &size;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void GameManager::Awake() {
  ObjeA = engine::GameObject::Find(kShapesCanvasObject);
  ObjeB = engine::GameObject::Find(kDrawObject);
  for (const auto& holder : {ObjeA, ObjeB})
    if (holder && holder->childCount() > 0) holder->GetChild(0)->SetActive(true);
  InstantiateDrawingContents();
}

// Adds one contents object per picture in the order of the manager's list, so entry i here belongs
// to picture i. CleanShapes pairs the two lists by that index, and an empty picture slot still
// gets its object so that the later ones do not shift.
void GameManager::InstantiateDrawingContents() {
  // Built once per app run: they outlive the scene with the drawing canvas.
  if (!Area::shapesDrawingContents.empty()) return;
  ShapesManager* manager = ShapesManager::instance.get();
  // Leaving here adds nothing to the list, so it is still empty and the next Awake tries the build
  // again.
  if (manager == nullptr || manager->shapes.empty()) return;
  const int layer = engine::LayerMask::NameToLayer(kMiddleCameraLayer);
  for (const auto& shape : manager->shapes) {
    const engine::GameObject* picture = shape.gamePrefab.get();
    // Held back, so that the contents wake when their picture is first shown.
    engine::BuildScope hold;
    auto object = engine::GameObject::Create((picture != nullptr ? picture->name() : std::string()) + kContentsSuffix,
                                             drawingArea);
    object->SetLayer(layer);
    auto* contents = object->AddComponent<DrawingContents>();
    object->AddComponent<History>();
    object->transform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::RectTransform::Require(*object).SetAnchoredPosition({0.0f, 0.0f});
    object->transform().localScale = {1.0f, 1.0f, 1.0f};
    object->SetActive(false);
    if (const engine::GameObject* parts = picture != nullptr ? picture->FindChild(kPartsChild) : nullptr) {
      for (const auto& part : parts->children()) {
        const auto* sprite = part->GetComponent<engine::SpriteRenderer>();
        // Only children with both a sprite and a ShapePart are noted. The maps are keyed by the
        // child's name, so two parts of one picture with the same name would share an entry and
        // the later one would win.
        if (sprite == nullptr || part->GetComponent<ShapePart>() == nullptr) continue;
        contents->shapePartsColors[part->name()] = sprite->color;
        contents->shapePartsSortingOrder[part->name()] = sprite->sortingOrder;
      }
    }
    Area::shapesDrawingContents.emplace_back(contents);
  }
}

void GameManager::Start() {
  tools.clear();
  for (Tool* tool : engine::GameObject::FindObjectsOfType<Tool>()) tools.emplace_back(tool);
  if (cursor) {
    // The scale set in the scene is the idle size, and the pressed size is that divided by 1.2, so
    // 1.2 shrinks to 1. Both must be stored before a press resizes the cursor, or the pressed
    // scale would be taken for the idle one.
    cursorDefaultSize = cursor->transform().localScale;
    cursorClickSize = cursorDefaultSize / kClickShrink;
  }
  // These two flags are class-wide, so without the reset a press still open on an earlier board
  // could count as one on this board.
  interactable = false;
  clickDownOnDrawArea = false;
  linesCount = 0;
  ChangeCursorToArrow();
  if (Tool* current = currentTool.get()) {
    current->EnableSelection();
    // The selected index is shared by all tools. With index 5 a tool of four contents keeps its
    // button as it is, and so does a tool with useAsCursor set.
    const int index = Tool::selectedContentIndex;
    for (const auto& ref : tools) {
      Tool* tool = ref.get();
      if (tool == nullptr || tool->useAsCursor || index < 0 || index >= static_cast<int>(tool->contents.size()))
        continue;
      if (const engine::GameObject* content = tool->contents[static_cast<std::size_t>(index)].get())
        SetButtonPicture(&tool->gameObject(), ButtonPicture(content));
    }
  }
  InstantiateToolsContents();
  LoadCurrentToolContents();
  BindPictures();
  // SetShapeOrderColor takes the label's colour from currentToolContent, so the tool contents are
  // loaded first. The pictures are bound first too, so the one shown here already knows its board.
  LoadCurrentShape();
  ShowMagnifier(false);
  HookUpAds();
}

// Goes through the whole list and not only the picture on screen, because NextShape and
// PreviousShape bring up others without calling this again.
void GameManager::BindPictures() {
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return;
  for (const auto& shape : manager->shapes)
    if (engine::GameObject* picture = shape.gamePrefab.get())
      if (auto* tap = picture->GetComponent<PaintCanPicture>()) tap->BindBoard(*this);
}

void GameManager::HookUpAds() {
  auto music = engine::GameObject::Find(shell::kMusicObject);
  auto* ads = music ? music->GetComponent<ColoringAdSchedule>() : nullptr;
  if (ads == nullptr) return;
  ads->StopSayacReklam();
  ads->SetReklamZaman(kAdCountdownSeconds);
  // Every other entry into the screen, starting with the first, shows an interstitial a little
  // after the child has started drawing.
  const int flag = ads->GetTurAtColor();
  // The flag flips on each entry: 0 schedules an ad and stores 1, while 1 schedules none and
  // stores 0. Starting from 0, ads come on the first, third and fifth entries. Other values leave
  // the flag alone and schedule nothing.
  if (flag == 1) {
    ads->SetTurAtColor(0);
  } else if (flag == 0) {
    // The schedule is held as a plain component because the call comes seven seconds later.
    // ReklamBekleGoster casts it back, and the cast of a null pointer gives null, so nothing is
    // shown if the reference is empty by then.
    reklamci = dynamic_cast<engine::Component*>(ads);
    Invoke(kShowAdOperation, kAdDelaySeconds);
    ads->SetTurAtColor(1);
  }
  ads->StartSayacReklam();
}

void GameManager::ReklamBekleGoster() {
  if (auto* ads = dynamic_cast<ColoringAdSchedule*>(reklamci.get())) ads->GecisReklamiGoster();
}

void GameManager::Update() {
  // The cursor follows the pointer whatever the flags say.
  if (const engine::Camera* main = engine::Camera::main()) DrawCursor(GetCurrentPlatformClickPosition(main));
  if (!interactable || !pointerInDrawArea || !currentTool) {
    // A press that began on the picture ends wherever it ends: a lifted finger has left the
    // picture before this step, and a button may come up over a control or off the picture.
    if (engine::Input::GetMouseButtonUp(0)) EndPressOffTheArea();
    return;
  }
  HandleInput();
  switch (currentTool->feature) {
    case ToolFeature::Line:
      UseLineFeature();
      break;
    case ToolFeature::Fill:
      UseFillFeature();
      break;
    case ToolFeature::Stamp:
      UseStampFeature();
      break;
    case ToolFeature::Hand:
      break;  // the camera pans by itself
  }
}

void GameManager::HandleInput() {
  if (!engine::App::IsMobile()) {
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) {
      NextShape();
    } else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) {
      PreviousShape();
    }
  }
  // The feature still sees this release; the next press must allow drawing again.
  if (engine::Input::GetMouseButtonUp(0)) interactable = false;
}

// An open stroke is finished through its normal release, which also restores the cursor and hides
// the magnifier. Stamps and part fills did their work on the press, so only the cursor is left to
// restore. The flag is cleared last because the second branch still reads it.
void GameManager::EndPressOffTheArea() {
  if (currentLine) {
    LineFeatureOnClickReleased();
  } else if (interactable) {
    SetCursorDefaultSize();
  }
  interactable = false;
}

// Without a held press this does nothing. The press flag is cleared here because
// EndPressOffTheArea clears only interactable.
void GameManager::EndHeldPress() {
  if (!clickDownOnDrawArea && !currentLine) return;
  EndPressOffTheArea();
  clickDownOnDrawArea = false;
}

bool GameManager::UsesFingers() { return engine::App::IsMobile() && engine::Input::touchCount() > 0; }

// The same screen point can map to different world points through different cameras, so the caller
// chooses: Update passes the main camera for the cursor, while strokes, stamps and fills pass
// drawCamera.
engine::Vec3 GameManager::GetCurrentPlatformClickPosition(const engine::Camera* camera) const {
  // With a touch screen the first finger leads; a mouse beside it still works between touches.
  const engine::Vec3 screen =
      UsesFingers() ? engine::Vec3(engine::Input::GetTouch(0).position) : engine::Input::mousePosition();
  engine::Vec3 world = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
  world.z = 0.0f;
  return world;
}

void GameManager::DrawCursor(engine::Vec3 position) {
  if (cursor) cursor->transform().SetPosition(position);
}

// The drawing contents outlive this board, so they and the pictures are switched off rather than
// destroyed. The next board shows the current one again through LoadCurrentShape.
void GameManager::OnDestroy() {
  if (engine::Text* label = ShapesCanvas::shapeOrder.get()) label->gameObject().SetActive(false);
  if (ShapesManager* manager = ShapesManager::instance.get())
    for (const auto& shape : manager->shapes)
      if (shape.gamePrefab) shape.gamePrefab->SetActive(false);
  for (const auto& contents : Area::shapesDrawingContents)
    if (contents) contents->gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Pictures

engine::GameObject* GameManager::CurrentContentsObject() const {
  DrawingContents* contents = Area::Current();
  return contents != nullptr ? &contents->gameObject() : nullptr;
}

History* GameManager::CurrentHistory() const {
  engine::GameObject* contents = CurrentContentsObject();
  return contents != nullptr ? contents->GetComponent<History>() : nullptr;
}

engine::GameObject* GameManager::CurrentPicture() {
  const ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return nullptr;
  const int i = manager->lastSelectedShape;
  if (i < 0 || i >= static_cast<int>(manager->shapes.size())) return nullptr;
  return manager->shapes[static_cast<std::size_t>(i)].gamePrefab.get();
}

void GameManager::ShowCurrentShape(bool visible) {
  if (ShapesManager::instance.get() == nullptr) return;
  if (engine::GameObject* picture = CurrentPicture()) picture->SetActive(visible);
  if (engine::GameObject* contents = CurrentContentsObject()) contents->SetActive(visible);
}

void GameManager::LoadCurrentShape() {
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return;
  const int i = manager->lastSelectedShape;
  if (i < 0 || i >= static_cast<int>(manager->shapes.size())) return;
  SetShapeOrder();
  SetShapeOrderColor();
  ShowCurrentShape(true);
  // Whichever way the picture came on screen, it shows its stored colouring, once a run.
  if (auto canvas = engine::GameObject::Find(kCanvasObject)) canvas->SendMessage(kLoadStoredOperation);
  // Each picture has its own history, so the undo and redo buttons are refreshed after a switch;
  // otherwise they would still show the state of the picture before.
  if (History* history = CurrentHistory()) history->CheckUnDoRedoButtonsStatus();
}

// Must run before lastSelectedShape changes. ShowCurrentShape(false) acts on the current index, so
// a later call would hide the new picture and leave the old one on screen.
void GameManager::LeaveCurrentShape() {
  if (auto canvas = engine::GameObject::Find(kCanvasObject)) canvas->SendMessage(kPictureLeavingOperation);
  ShowCurrentShape(false);
}

void GameManager::NextShape() {
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return;
  LeaveCurrentShape();
  const int next = manager->lastSelectedShape + 1;
  // Wraps round at the end: with five pictures, index 4 gives 5 and so becomes 0. PreviousShape
  // does the reverse, where index 0 gives -1 and becomes 4.
  manager->lastSelectedShape = next == static_cast<int>(manager->shapes.size()) ? 0 : next;
  LoadCurrentShape();
}

void GameManager::PreviousShape() {
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return;
  LeaveCurrentShape();
  const int previous = manager->lastSelectedShape - 1;
  manager->lastSelectedShape = previous < 0 ? static_cast<int>(manager->shapes.size()) - 1 : previous;
  LoadCurrentShape();
}

void GameManager::SetShapeOrder() {
  ShapesManager* manager = ShapesManager::instance.get();
  engine::Text* label = ShapesCanvas::shapeOrder.get();
  if (manager == nullptr || label == nullptr) return;
  label->text = std::to_string(manager->lastSelectedShape + 1) + "/" + std::to_string(manager->shapes.size());
}

void GameManager::SetShapeOrderColor() {
  engine::Text* label = ShapesCanvas::shapeOrder.get();
  if (label != nullptr && currentToolContent) label->color = currentToolContent->ContentColor();
}

// Looks the two holders up afresh. Unlike Awake it also shows the second child of ObjeB, and the
// counts are tested one by one so that a holder with a single child still shows that one.
void GameManager::DigerleriniAc() {
  ObjeA = engine::GameObject::Find(kShapesCanvasObject);
  ObjeB = engine::GameObject::Find(kDrawObject);
  if (ObjeA && ObjeA->childCount() > 0) ObjeA->GetChild(0)->SetActive(true);
  if (ObjeB && ObjeB->childCount() > 0) ObjeB->GetChild(0)->SetActive(true);
  if (ObjeB && ObjeB->childCount() > 1) ObjeB->GetChild(1)->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Wiping

void GameManager::CleanCurrentShapeScreen() {
  DrawingContents* contents = Area::Current();
  if (contents == nullptr) return;
  if (History* history = contents->gameObject().GetComponent<History>()) {
    // Undoing everything takes back flood fills and part colours too, not only strokes.
    for (int n = history->GetPoolSize(); n > 0; --n) history->UnDo();
    // The pool is emptied only after the loop, since UnDo needs its elements to take the marks
    // back.
    history->CleanPool();
  }
  linesCount = 0;
  // With both orders at 0 the next stroke gets order 7, and a stamp or part fill in its place gets
  // 1.
  contents->currentSortingOrder = 0;
  contents->lastPartSortingOrder = 0;
}

void GameManager::CleanShapes() {
  ShapesManager* manager = ShapesManager::instance.get();
  if (manager == nullptr) return;
  const std::size_t count = std::min(manager->shapes.size(), Area::shapesDrawingContents.size());
  for (std::size_t i = 0; i < count; ++i) {
    DrawingContents* contents = Area::shapesDrawingContents[i].get();
    if (contents == nullptr) continue;
    // The history is dropped rather than undone, because ResetPicture takes away the drawings that
    // its elements refer to.
    if (History* history = contents->gameObject().GetComponent<History>()) history->CleanPool();
    ResetPicture(*contents, manager->shapes[i].gamePrefab.get());
  }
  linesCount = 0;
}

void GameManager::ResetPicture(DrawingContents& contents, const engine::GameObject* picture) {
  for (const auto& drawing : contents.gameObject().children()) engine::GameObject::Destroy(drawing.get());
  if (const engine::GameObject* parts = picture != nullptr ? picture->FindChild(kPartsChild) : nullptr) {
    for (const auto& part : parts->children()) {
      // Children without a ShapePart turn white too, but only a ShapePart has a first draw order
      // to go back to. That order is copied to the contents below so that their record agrees with
      // the part.
      if (auto* sprite = part->GetComponent<engine::SpriteRenderer>()) sprite->color = engine::RgbaF::White();
      contents.shapePartsColors[part->name()] = engine::RgbaF::White();
      if (auto* shapePart = part->GetComponent<ShapePart>()) {
        shapePart->ApplyInitialSortingOrder();
        shapePart->ApplyInitialColor();
        contents.shapePartsSortingOrder[part->name()] = shapePart->initialSortingOrder;
      }
    }
  }
  contents.currentSortingOrder = 0;
  contents.lastPartSortingOrder = 0;
}

// ---------------------------------------------------------------------------------------------
// Cursor

void GameManager::ShowCursorSprite(const std::shared_ptr<engine::Sprite>& sprite, bool withShadow) {
  if (!cursor) return;
  if (auto* drawer = cursor->GetComponent<engine::SpriteRenderer>()) drawer->sprite = sprite;
  if (!withShadow) return;
  if (engine::GameObject* shadow = cursor->FindChild(kShadowChild))
    if (auto* drawer = shadow->GetComponent<engine::SpriteRenderer>()) drawer->sprite = sprite;
}

void GameManager::ChangeCursorToArrow() {
  if (!cursor) return;
  ShowCursorSprite(arrowSprite, true);
  cursor->transform().localEulerAngles.z = kArrowRotation;
}

void GameManager::ChangeCursorToCurrentSprite() {
  if (!currentTool) return;
  SetCursorDefaultSize();
  if (!cursor) return;
  ShowCursorSprite(currentCursorSprite, true);
  cursor->transform().localEulerAngles = {0.0f, 0.0f, currentTool->cursorRotation};
}

void GameManager::SetCursorSprite(std::shared_ptr<engine::Sprite> sprite) {
  // A stamp cursor's scale depends on the thickness, so it is set back to the idle size before the
  // new sprite shows. The shadow is left out of this change.
  if (currentTool && currentTool->feature == ToolFeature::Stamp && currentThickness) SetCursorDefaultSize();
  ShowCursorSprite(sprite, false);
}

void GameManager::SetCursorDefaultSize() { SetCursorScale(false); }
void GameManager::SetCursorClickSize() { SetCursorScale(true); }

void GameManager::SetCursorScale(bool pressed) {
  if (!cursor) return;
  auto& scale = cursor->transform().localScale;
  if (!currentTool || currentTool->feature != ToolFeature::Stamp) {
    scale = pressed ? cursorClickSize : cursorDefaultSize;
    return;
  }
  // A stamp cursor shows the stamp at the size it will have.
  const StampSize* size = currentThickness ? StampSizeFor(currentThickness->value) : nullptr;
  // A thickness outside the table leaves the cursor at its present scale. For 0.1 the scale is 12
  // when idle and 10 when pressed.
  if (size == nullptr) return;
  const float s = pressed ? size->pressedScale : size->idleScale;
  scale = {s, s, s};
}

void GameManager::ShowMagnifier(bool visible) {
  if (CursorZoomOutput) CursorZoomOutput->gameObject().SetActive(visible);
}

}  // namespace Norvale::Tintcraft::Logic
