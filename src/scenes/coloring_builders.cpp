// The drawing board's objects, laid out on the 1920 x 1080 reference frame for small hands:
// tools down the left, colours and thicknesses on the right, picture controls along the top.
#include "scenes/coloring_builders.h"

#include "colouring/drawing_contents.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/confirm_dialog.h"
#include "drawing_board/line.h"
#include "platform/animation.h"
#include "scenes/ui_layout.h"

namespace scenes::coloring {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
namespace logic = Norvale::Tintcraft::Logic;

// Shared by camera masks, strokes and pictures. An object left off this layer goes to the main
// camera instead and escapes both the drawing camera and the magnifier.
constexpr const char* kMiddleLayer = Norvale::Tintcraft::Logic::kMiddleCameraLayer;
constexpr const char* kIdleState = "Idle";
constexpr const char* kSelectedState = "Selected";
constexpr const char* kHiddenState = "Hidden";
constexpr const char* kShownState = "Shown";
// Serves both as the child's object name and as the path in the animation clips, so the two must
// stay equal for the clips to find it.
constexpr const char* kDimObject = "Dim";
constexpr float kCameraDistance = -10.0f;
constexpr float kCameraAspect = 16.0f / 9.0f;
constexpr float kSelectedScale = 1.15f;
constexpr float kButtonSize = 110.0f;
// Leaves 15 units between 110-unit buttons. A selected one grows to 126.5, reaching 63.25 from its
// centre, while its neighbour's edge starts 70 away, so the mark does not overlap the next tool.
constexpr float kToolSpacing = 125.0f;
constexpr int kCapVertices = 8;
constexpr int kCornerVertices = 4;
constexpr int kMagnifierPixels = 256;
constexpr int kContentColumns = 3;
// Total growth over the button in each direction, so 8 units show on each side.
constexpr float kMarkMargin = 16.0f;

// Recurses because a layer belongs to one object and is not inherited: a picture's colourable
// parts would otherwise stay on their old layer and be culled by the drawing camera.
void SetLayerBelow(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.children()) SetLayerBelow(*child, layer);
}

// Controls other than the drawing area block drawing when pressed; found at the moment of use,
// since content buttons are copies of templates.
void BlockDrawingOnPress(GameObject& control) {
  // Reuses a trigger that is already there, so several handlers can share one component; content
  // buttons get their tap handler on this same trigger.
  auto* trigger = control.GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = control.AddComponent<engine::EventTrigger>();
  // The counterpart is the PointerDown handler in BindDrawArea, which enables the manager again
  // when the picture itself is pressed.
  trigger->Add(engine::EventTriggerType::PointerDown, [](const engine::PointerEventData&) {
    if (auto* events = logic::GameManager::uiEvents.get()) events->DisableGameManager();
  });
}

// The selection mark of tool and content buttons: a slightly larger button.
void AddSelectionAnimator(GameObject& button) {
  // Both transitions follow one bool, so code that selects a button only sets kRunScaleParameter
  // and the animator moves either way. The idle clip writes scale 1 explicitly, which undoes the
  // enlargement on the way back.
  auto* animator = button.AddComponent<engine::Animator>();
  animator->AddState(kIdleState, engine::AnimationClip().Scale("", {{0.0f, {1, 1, 1}}}));
  animator->AddState(kSelectedState, engine::AnimationClip().Scale(
                                         "", {{0.0f, {1, 1, 1}}, {0.15f, {kSelectedScale, kSelectedScale, 1}}}));
  animator->AddTransition(kIdleState, kSelectedState).WhenBool(logic::kRunScaleParameter, true);
  animator->AddTransition(kSelectedState, kIdleState).WhenBool(logic::kRunScaleParameter, false);
  // The state outlasts the button being switched off, so a selected button still carries its mark
  // when it is shown again.
  animator->keepStateOnDisable = true;
}

// The live picture the board shows, which is the drawing area the pointers are over.
GameObject* PictureOnScreen() {
  // Looked up on each call, as the selection changes while the board is open. With twelve shapes,
  // indices 0 to 11 pass; a negative index, one past the end or a missing manager gives null,
  // which callers must handle.
  const logic::ShapesManager* manager = logic::ShapesManager::instance.get();
  if (manager == nullptr) return nullptr;
  const int i = manager->lastSelectedShape;
  if (i < 0 || i >= static_cast<int>(manager->shapes.size())) return nullptr;
  return manager->shapes[static_cast<std::size_t>(i)].gamePrefab.get();
}

// Icons keep their shape in whatever box they get.
engine::Image& AddFittedImage(GameObject& object, const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image& image = AddImage(object, sprite);
  image.preserveAspect = true;
  return image;
}

// The content button's own operations on a tap; the trigger is copied with the template and
// finds the copy that was tapped from the event.
void ClickContentOnTap(GameObject& button, bool showsPenSizes) {
  // showsPenSizes is captured by value, so it is fixed when the template is built and every copy
  // carries the same choice.
  auto* trigger = button.GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = button.AddComponent<engine::EventTrigger>();
  trigger->Add(engine::EventTriggerType::PointerClick, [showsPenSizes](const engine::PointerEventData& tap) {
    // The pressed object comes from the event rather than from the captured button, which is the
    // template and not the copy on screen.
    GameObject* tapped = tap.pointerPress.get();
    auto* content = tapped != nullptr ? tapped->GetComponent<logic::ToolContent>() : nullptr;
    if (content == nullptr) return;
    content->SesTikla();
    // Runs only for contents of a Fill tool, since BuildToolButton passes false for that feature
    // alone.
    if (!showsPenSizes) content->BekleKapatKalem();
  });
}

}  // namespace

// Two cameras split the world by layer: the drawing camera shows the middle layer alone, the main
// camera everything else. They start at the same place and size, so a world position falls on the
// same screen point in both.
Cameras BuildCameras() {
  auto main = GameObject::Create(kMainCameraObject);
  main->SetTag(engine::Camera::kMainCameraTag);
  main->transform().localPosition = {0.0f, 0.0f, kCameraDistance};
  auto* mainCamera = main->AddComponent<engine::Camera>();
  mainCamera->orthographicSize = kCameraSize;
  // Higher than the drawing camera's 0, so this camera renders second and its objects, such as the
  // cursor, come out over the drawing.
  mainCamera->depth = 1.0f;
  // Clearing here would wipe out the picture and strokes that the drawing camera has just
  // rendered.
  mainCamera->clearFlags = engine::Camera::ClearFlags::Nothing;
  mainCamera->cullingMask = ~engine::LayerMask::GetMask({kMiddleLayer});

  auto middle = GameObject::Create(kMiddleCameraObject);
  middle->transform().localPosition = {0.0f, 0.0f, kCameraDistance};
  auto* drawCamera = middle->AddComponent<engine::Camera>();
  drawCamera->orthographicSize = kCameraSize;
  drawCamera->depth = 0.0f;
  // The paper: whatever no picture, part or stroke covers shows as white.
  drawCamera->backgroundColor = engine::RgbaF::White();
  drawCamera->cullingMask = engine::LayerMask::GetMask({kMiddleLayer});
  return {mainCamera, drawCamera};
}

// Takes the pictures as templates, prepares each for drawing, and lists them in the manager. An
// empty list is allowed and leaves the manager without shapes. drawCamera may be none, so nothing
// here reads the view from it.
Ref<logic::ShapesCanvas> BuildPictureCatalogue(const std::vector<Ref<GameObject>>& pictures,
                                               const Ref<engine::Camera>& drawCamera) {
  const int layer = engine::LayerMask::NameToLayer(kMiddleLayer);
  auto* manager = GameObject::Create(kShapesManagerObject)->AddComponent<logic::ShapesManager>();
  for (const auto& picture : pictures) {
    // A missing picture is skipped here but still gets its entry below, so the positions of the
    // later ones do not shift: if the third is missing, the fourth stays at index 3.
    if (picture) {
      SetLayerBelow(*picture, layer);
      BindDrawArea(*picture);
    }
    manager->shapes.push_back({picture});
  }
  auto canvasObject = GameObject::Create(kShapesCanvasObject);
  canvasObject->SetLayer(layer);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  // In the world with the strokes, over what the drawing camera shows unzoomed, so the picture
  // zooms and pans with what is drawn on it and the magnifier sees its lines.
  canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
  canvas->worldCamera = drawCamera;
  // The view of the drawing camera as BuildCameras makes it, also when the album builds the
  // canvas first, without a camera: the canvas lives on for the whole run.
  canvasObject->transform().SetPosition({0.0f, 0.0f, kCameraDistance + canvas->planeDistance});
  // An orthographic size is half the view's height, hence the doubling.
  const float height = 2.0f * kCameraSize;
  // Maps the reference frame onto the camera's view. As 1920 / 1080 equals 16 / 9, both factors
  // come to height / 1080 and pictures are not stretched; changing the aspect or the reference
  // resolution alone would distort them.
  canvasObject->transform().localScale = {height * kCameraAspect / engine::Canvas::kReferenceResolution.x,
                                          height / engine::Canvas::kReferenceResolution.y, 1.0f};
  // The container fills the whole reference frame, so positions inside it are measured from the
  // middle of the drawing view.
  auto shapes = PlaceNew(kShapesObject, canvasObject, {0.5f, 0.5f}, engine::Canvas::kReferenceResolution, {0.0f, 0.0f});
  shapes->SetLayer(layer);
  auto* shapesCanvas = canvasObject->AddComponent<logic::ShapesCanvas>();
  shapesCanvas->shapesContainer = shapes;
  return shapesCanvas;
}

// Makes the drawing area and the magnifier's camera. The camera is not returned: BuildDrawingBoard
// finds it by name later, so this has to run before the magnifier's view is set up.
Ref<GameObject> BuildDrawCanvas() {
  auto draw = GameObject::Create(kDrawObject);
  auto area = GameObject::Create(kAreaObject, draw);
  area->AddComponent<logic::Area>();
  area->SetLayer(engine::LayerMask::NameToLayer(kMiddleLayer));
  auto magnifier = GameObject::Create(kCursorZoomCameraObject, draw);
  magnifier->transform().localPosition = {0.0f, 0.0f, kCameraDistance};
  auto* camera = magnifier->AddComponent<engine::Camera>();
  // Shows 3 world units from top to bottom, which gives about 85 texture pixels per unit at 256
  // pixels.
  camera->orthographicSize = 1.5f;
  // Matches the square target texture; any other aspect would squeeze the magnified picture.
  camera->aspect = 1.0f;
  camera->cullingMask = engine::LayerMask::GetMask({kMiddleLayer});
  camera->backgroundColor = engine::RgbaF::White();
  camera->targetTexture = std::make_shared<engine::Texture>(kMagnifierPixels, kMagnifierPixels, kCursorZoomCameraObject);
  return area;
}

// Turns pointer events on a picture into calls on the board's UIEvents. The handlers sit on
// templates that outlive the scene, so they fetch the current UIEvents at each event instead of
// holding one, and do nothing while there is none.
void BindDrawArea(GameObject& area) {
  using Type = engine::EventTriggerType;
  auto* trigger = area.AddComponent<engine::EventTrigger>();
  const auto events = [] { return logic::GameManager::uiEvents.get(); };
  trigger->Add(Type::PointerEnter, [events](const engine::PointerEventData&) {
    if (auto* e = events()) {
      e->OnPointerEnterDrawArea();
      e->ChangeCursorToCurrentSprite();
    }
  });
  trigger->Add(Type::PointerExit, [events](const engine::PointerEventData& left) {
    // The board draws while any finger is on the picture: a second finger lifting or sliding
    // off leaves the first one drawing.
    if (GameObject* picture = PictureOnScreen(); picture != nullptr &&
                                                 engine::EventSystem::IsOtherPointerOver(*picture, left.pointerId))
      return;
    if (auto* e = events()) {
      e->OnPointerExitDrawArea();
      e->ChangeCursorToArrow();
    }
  });
  trigger->Add(Type::PointerDown, [events](const engine::PointerEventData&) {
    if (auto* e = events()) {
      e->OnDrawAreaClickDown();
      // Undoes the block that BlockDrawingOnPress puts on when a control is pressed; without it
      // the board would stay disabled after the first tool tap.
      e->EnableGameManager();
    }
  });
  trigger->Add(Type::PointerUp, [events](const engine::PointerEventData&) {
    if (auto* e = events()) e->OnDrawAreaClickUp();
  });
}

// The shadow is a child, so it follows the cursor and shrinks with it: at scale 0.5 its offset of
// 0.04 becomes 0.02 world units.
Ref<GameObject> BuildCursor(const std::shared_ptr<engine::Sprite>& arrow, float scale) {
  auto cursor = GameObject::Create(kCursorObject);
  cursor->transform().localScale = {scale, scale, scale};
  auto* drawer = cursor->AddComponent<engine::SpriteRenderer>();
  drawer->sprite = arrow;
  drawer->sortingLayerName = "Foreground";
  drawer->sortingOrder = 100;
  auto shadow = GameObject::Create(kCursorShadowObject, cursor);
  shadow->transform().localPosition = {0.04f, -0.04f, 0.0f};
  auto* shadowDrawer = shadow->AddComponent<engine::SpriteRenderer>();
  shadowDrawer->sprite = arrow;
  shadowDrawer->color = {0.0f, 0.0f, 0.0f, 0.3f};
  shadowDrawer->sortingLayerName = "Foreground";
  // One below the arrow in the same sorting layer, which keeps the shadow behind it.
  shadowDrawer->sortingOrder = 99;
  return cursor;
}

Ref<GameObject> BuildStampSound(const std::shared_ptr<engine::AudioClip>& clip) {
  auto sound = GameObject::Create(kStampSoundObject);
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->clip = clip;
  // Otherwise the stamp sound would play once as soon as the board opens.
  source->playOnAwake = false;
  return sound;
}

// Templates outlive scenes: each is built on the first visit and found on every later one, so
// visits do not pile up copies of the art they hold.

Ref<GameObject> BuildLineTemplate() {
  // Finding the line is enough to skip both templates, because the drip is built in the same call
  // and the line refers to it.
  if (auto found = GameObject::FindTemplate(kLineTemplate)) return found;
  const int layer = engine::LayerMask::NameToLayer(kMiddleLayer);
  // Made before the line, which needs it for paintLinePrefab.
  auto drip = GameObject::CreateTemplate(kPaintLineTemplate);
  drip->SetLayer(layer);
  engine::RectTransform::Require(*drip);
  drip->AddComponent<engine::LineRenderer>()->numCapVertices = kCapVertices;
  drip->AddComponent<logic::PaintLine>();

  auto line = GameObject::CreateTemplate(kLineTemplate);
  line->SetLayer(layer);
  engine::RectTransform::Require(*line);
  auto* drawing = line->AddComponent<engine::LineRenderer>();
  drawing->numCapVertices = kCapVertices;
  // Rounds the joints between segments, so a sharp turn of the finger does not show a hard corner.
  drawing->numCornerVertices = kCornerVertices;
  line->AddComponent<logic::Line>()->paintLinePrefab = drip;
  return line;
}

Ref<GameObject> BuildStampTemplate() {
  if (auto found = GameObject::FindTemplate(kStampTemplate)) return found;
  auto stamp = GameObject::CreateTemplate(kStampTemplate);
  stamp->SetLayer(engine::LayerMask::NameToLayer(kMiddleLayer));
  // Left without a sprite, since one template serves all stamps.
  stamp->AddComponent<engine::SpriteRenderer>();
  return stamp;
}

// The name is the key. Once a template exists, later calls with that name return it unchanged and
// ignore the rest of art and showsPenSizes, so contents that differ need names that differ.
Ref<GameObject> BuildContentTemplate(const ContentArt& art, bool showsPenSizes) {
  if (auto found = GameObject::FindTemplate(art.name)) return found;
  auto button = GameObject::CreateTemplate(art.name);
  engine::RectTransform::Require(*button).SetSizeDelta({90.0f, 115.0f});
  AddFittedImage(*button, art.icon);
  button->AddComponent<engine::Button>();
  auto* content = button->AddComponent<logic::ToolContent>();
  content->gradientColor = art.gradient;
  content->sprite = art.strokeTexture;
  content->applyColor = art.applyColor;
  auto* shadow = button->AddComponent<engine::Shadow>();
  shadow->effectDistance = {3.0f, -3.0f};
  AddSelectionAnimator(*button);
  BlockDrawingOnPress(*button);
  // Follows BlockDrawingOnPress, whose trigger it finds and extends with the click.
  ClickContentOnTap(*button, showsPenSizes);
  return button;
}

// Builds one tool in its slot, with its content templates. The content buttons themselves are not
// placed here; the tool only lists their templates.
Ref<logic::Tool> BuildToolButton(const Ref<GameObject>& slot, const ToolArt& art) {
  auto button = PlaceNew(art.name, slot, {0.5f, 0.5f}, {kButtonSize, kButtonSize}, {0.0f, 0.0f});
  AddFittedImage(*button, art.icon);
  auto* control = button->AddComponent<engine::Button>();
  auto* tool = button->AddComponent<logic::Tool>();
  // Must come before the contents loop, which reads tool->feature to decide how each content
  // button reacts to a tap.
  if (art.settings) art.settings(*tool);
  for (const auto& content : art.contents)
    tool->contents.push_back(BuildContentTemplate(content, tool->feature != logic::ToolFeature::Fill));
  AddSelectionAnimator(*button);
  control->onClick.AddListener([ref = Ref<logic::Tool>(tool)] {
    if (auto* events = logic::GameManager::uiEvents.get()) events->ToolClickEvent(ref.get());
  });
  BlockDrawingOnPress(*button);
  return tool;
}

// Common maker of the board's plain buttons. An empty onClick adds no listener; the thickness
// buttons use this because their handler needs a component that is added only after the button
// exists.
Ref<engine::Button> BuildControl(const std::string& name, const Ref<GameObject>& parent,
                                 const std::shared_ptr<engine::Sprite>& icon, Vec2 anchor, Vec2 position, Vec2 size,
                                 std::function<void()> onClick) {
  auto object = PlaceNew(name, parent, anchor, size, position, kCentrePivot);
  AddFittedImage(*object, icon);
  auto* button = object->AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  BlockDrawingOnPress(*object);
  return button;
}

// The dimming sheet behind a question. The animator sits on the backdrop, which stays active,
// because it has to switch on the child that is off.
Ref<GameObject> BuildWhiteArea(const Ref<GameObject>& canvas, engine::RgbaF dimColour) {
  auto backdrop = PlaceNew(kWhiteAreaObject, canvas, {0.5f, 0.5f}, engine::Canvas::kReferenceResolution, {0.0f, 0.0f});
  auto dim = PlaceNew(kDimObject, backdrop, {0.5f, 0.5f}, engine::Canvas::kReferenceResolution, {0.0f, 0.0f});
  // Takes only the colour from dimColour. Its alpha is the end of the fade: with 0.6, the sheet
  // goes from clear to 0.6 in a quarter of a second.
  dim->AddComponent<engine::Image>()->color = {dimColour.r, dimColour.g, dimColour.b, 0.0f};
  dim->SetActive(false);  // it would catch every press while hidden
  auto* animator = backdrop->AddComponent<engine::Animator>();
  animator->AddState(kHiddenState, engine::AnimationClip().Active(kDimObject, {{0.0f, false}}));
  animator->AddState(kShownState, engine::AnimationClip()
                                      .Active(kDimObject, {{0.0f, true}})
                                      .Alpha(kDimObject, {{0.0f, 0.0f}, {0.25f, dimColour.a}}));
  // A bool instead of a trigger: the sheet stays for as long as the parameter is true and goes
  // when it turns false.
  animator->AddTransition(kHiddenState, kShownState).WhenBool(logic::kBackdropParameter, true);
  animator->AddTransition(kShownState, kHiddenState).WhenBool(logic::kBackdropParameter, false);
  backdrop->AddComponent<logic::WhiteArea>();
  return backdrop;
}

// The dialog object stays active and only its panel is switched, so the animator and ConfirmDialog
// keep working while the question is hidden.
Ref<GameObject> BuildTrashDialog(const Ref<GameObject>& canvas, const BoardArt& art) {
  // The card and its tick and cross as big as the save question's.
  auto dialog = PlaceNew(kTrashDialogObject, canvas, {0.5f, 0.5f}, {1000.0f, 600.0f}, {0.0f, 0.0f});
  auto panel = PlaceNew(kDialogPanelObject, dialog, {0.5f, 0.5f}, {1000.0f, 600.0f}, {0.0f, 0.0f});
  AddImage(*panel, art.dialogPanel);
  panel->SetActive(false);
  auto* confirm = dialog->AddComponent<logic::ConfirmDialog>();
  // Shared by both buttons: the cross only hides, while the tick first reports the confirmation
  // and then hides.
  const auto hide = [ref = Ref<logic::ConfirmDialog>(confirm)] {
    if (auto* d = ref.get()) d->Hide();
  };
  BuildControl(kYesButtonObject, panel, art.yesIcon, {0.5f, 0.5f}, {-200.0f, -130.0f}, {200.0f, 200.0f}, [hide] {
    if (auto* events = logic::GameManager::uiEvents.get()) events->TrashConfirmDialogEvent();
    hide();
  });
  BuildControl(kNoButtonObject, panel, art.noIcon, {0.5f, 0.5f}, {200.0f, -130.0f}, {200.0f, 200.0f}, hide);
  auto* animator = dialog->AddComponent<engine::Animator>();
  animator->AddState(kHiddenState, engine::AnimationClip().Active(kDialogPanelObject, {{0.0f, false}}));
  animator->AddState(kShownState, engine::AnimationClip()
                                      .Active(kDialogPanelObject, {{0.0f, true}})
                                      .Scale(kDialogPanelObject, {{0.0f, {0.6f, 0.6f, 1}}, {0.2f, {1, 1, 1}}}));
  // Leaving from any state lets either trigger take effect whatever is showing, including a dialog
  // that is still popping up.
  animator->AddTransition(engine::Animator::kAnyState, kShownState).WhenTrigger(logic::kDialogOnParameter);
  animator->AddTransition(engine::Animator::kAnyState, kHiddenState).WhenTrigger(logic::kDialogOffParameter);
  return dialog;
}

// Builds the whole board and returns handles to its main pieces. Later steps use earlier ones: the
// cameras go to the catalogue and magnifier, the drawing canvas is searched by name, and the tools
// and thicknesses must exist before the starting ones are picked.
Board BuildDrawingBoard(const BoardArt& art) {
  // Everything is wired before anything wakes; creation order is waking order, and the
  // controller wakes last, after the catalogue it builds the drawing contents for.
  engine::BuildScope hold;
  Board board;
  const Cameras cameras = BuildCameras();
  board.drawCamera = cameras.draw;
  board.mainCamera = cameras.main;
  auto shapesCanvas = BuildPictureCatalogue(art.pictures, board.drawCamera);
  auto area = BuildDrawCanvas();

  board.events = GameObject::Create(kEventSystemObject)->AddComponent<logic::UIEvents>();
  // Reads the shared pointer on each call, so listeners can be wired here although uiEvents is
  // assigned only at the very end.
  const auto events = [] { return logic::GameManager::uiEvents.get(); };

  auto canvas = GameObject::Create(kCanvasObject);
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
  board.canvas = canvas;

  // Tools down the left edge, one slot each, named by position as the tool ring names them.
  const float toolCount = static_cast<float>(art.tools.size());
  board.toolsPanel = PlaceNew(kToolsObject, canvas, {0.0f, 0.5f}, {kButtonSize, toolCount * kToolSpacing}, {90.0f, 0.0f}, kCentrePivot);
  for (std::size_t i = 0; i < art.tools.size(); ++i) {
    // Centres the column and fills it from the top: four tools land at 187.5, 62.5, -62.5 and
    // -187.5. An empty list simply makes no slots.
    const float y = (toolCount - 1.0f) * kToolSpacing / 2.0f - static_cast<float>(i) * kToolSpacing;
    auto slot = PlaceNew(std::to_string(i), board.toolsPanel, {0.5f, 0.5f}, {kButtonSize, kButtonSize}, {0.0f, y});
    board.tools.push_back(BuildToolButton(slot, art.tools[i]));
  }

  auto contents = board.toolContents = PlaceNew(kToolContentsObject, canvas, {1.0f, 0.5f}, {300.0f, 760.0f}, {-170.0f, 60.0f}, kCentrePivot);
  auto* grid = contents->AddComponent<engine::GridLayoutGroup>();
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = kContentColumns;
  grid->childAlignment = engine::TextAnchor::UpperCenter;

  auto penSize = board.penSizes = PlaceNew(kPenSizeObject, canvas, {1.0f, 0.0f}, {300.0f, 110.0f}, {-170.0f, 90.0f}, kCentrePivot);
  std::vector<Ref<engine::Image>> thicknessImages;
  const float thicknessCount = static_cast<float>(art.thicknesses.size());
  for (std::size_t i = 0; i < art.thicknesses.size(); ++i) {
    const float value = art.thicknesses[i];
    // The button's size hints at its stroke: a value of 0.2 gives 50 units and 0.5 gives 80.
    const float side = 30.0f + 100.0f * value;
    // Centres the row at 72 units apart, so three thicknesses sit at -72, 0 and 72.
    const float x = (static_cast<float>(i) - (thicknessCount - 1.0f) / 2.0f) * 72.0f;
    auto button = BuildControl("Thickness " + std::to_string(i), penSize, art.thicknessIcon, {0.5f, 0.5f}, {x, 0.0f},
                               {side, side}, {});
    // The mark is optional art. It starts hidden and ignores pointers, since it is larger than its
    // button and would otherwise take the presses meant for it.
    if (art.thicknessMark) {
      auto mark = GameObject::Create(logic::ThicknessSize::kMarkObject, &button->gameObject());
      auto& rect = Stretch(*mark);
      rect.SetSizeDelta({kMarkMargin, kMarkMargin});  // just round the button, whatever size it gets
      AddImage(*mark, art.thicknessMark).raycastTarget = false;
      mark->SetActive(false);
    }
    auto* thickness = button->gameObject().AddComponent<logic::ThicknessSize>();
    thickness->value = value;
    button->onClick.AddListener([events, ref = Ref<logic::ThicknessSize>(thickness)] {
      if (auto* e = events()) e->ThicknessSizeEvent(ref.get());
    });
    board.thicknesses.emplace_back(thickness);
    // Filled in step with board.thicknesses, so the same index means the same button in both
    // lists.
    thicknessImages.emplace_back(button->gameObject().GetComponent<engine::Image>());
  }

  // Picture controls along the top.
  const Vec2 top{0.5f, 1.0f};
  const Vec2 size{kButtonSize, kButtonSize};
  BuildControl(kUndoButtonObject, canvas, art.undoIcon, top, {-560.0f, -70.0f}, size, [events] {
    if (auto* e = events()) e->UndoClickEvent();
  });
  BuildControl(kRedoButtonObject, canvas, art.redoIcon, top, {-420.0f, -70.0f}, size, [events] {
    if (auto* e = events()) e->RedoClickEvent();
  });
  BuildControl(kPreviousButtonObject, canvas, art.previousIcon, top, {-150.0f, -70.0f}, size, [events] {
    if (auto* e = events()) e->PreviousButtonClickEvent();
  });
  BuildControl(kNextButtonObject, canvas, art.nextIcon, top, {150.0f, -70.0f}, size, [events] {
    if (auto* e = events()) e->NextButtonClickEvent();
  });
  BuildControl(kTrashButtonObject, canvas, art.trashIcon, top, {560.0f, -70.0f}, size, [events] {
    if (auto* e = events()) e->ShowTrashConfirmDialog();
  });
  auto label = PlaceNew(kShapeOrderObject, canvas, top, {180.0f, 80.0f}, {0.0f, -70.0f}, kCentrePivot);
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 48;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  // A static slot that outlives the scene, so each board has to point it at its own label.
  logic::ShapesCanvas::shapeOrder = text;

  auto magnifier = board.magnifier = PlaceNew(kCursorZoomOutputObject, canvas, {0.0f, 1.0f}, {220.0f, 220.0f}, {330.0f, -150.0f}, kCentrePivot);
  auto* zoomView = magnifier->AddComponent<engine::RawImage>();
  zoomView->raycastTarget = false;
  // Joins the two halves of the magnifier: the camera from BuildDrawCanvas renders into a texture,
  // and this UI image shows that same texture.
  if (auto zoomCamera = GameObject::Find(kCursorZoomCameraObject))
    if (auto* camera = zoomCamera->GetComponent<engine::Camera>()) {
      zoomView->texture = camera->targetTexture;
      // It magnifies the drawing camera's view: what stays still under it is that view, scaled.
      camera->backdrop = board.drawCamera;
    }

  // Questions get a canvas of their own, so their sorting order lifts the sheet and card together,
  // apart from the tools.
  auto questions = GameObject::Create(kQuestionsCanvasObject);
  questions->AddComponent<engine::Canvas>()->sortingOrder = kQuestionsSortingOrder;
  board.questions = questions;
  // Created before the dialog, because later siblings draw on top and the card must lie over the
  // dimming.
  auto backdrop = BuildWhiteArea(questions, art.dimColour);
  if (auto* confirm = BuildTrashDialog(questions, art)->GetComponent<logic::ConfirmDialog>()) {
    confirm->whiteAreaAnimator = backdrop->GetComponent<engine::Animator>();
    board.events->trashDialog = confirm;
  }
  auto cursor = board.cursor = BuildCursor(art.arrow, art.cursorScale);
  auto stampSound = BuildStampSound(art.stampSound);

  auto controller = GameObject::Create(logic::GameManager::kObjectName);
  auto* manager = controller->AddComponent<logic::GameManager>();
  manager->cursor = cursor;
  manager->linePrefab = BuildLineTemplate();
  manager->stampPrefab = BuildStampTemplate();
  manager->drawingArea = area;
  manager->toolContentsParent = contents;
  manager->arrowSprite = art.arrow;
  manager->stampSound = stampSound->GetComponent<engine::AudioSource>();
  // An index out of range, such as -1, leaves currentTool as the manager has it, and an empty tool
  // list is covered too. The thickness below follows the same rule.
  if (art.initialTool >= 0 && art.initialTool < static_cast<int>(board.tools.size()))
    manager->currentTool = board.tools[static_cast<std::size_t>(art.initialTool)];
  if (art.initialThickness >= 0 && art.initialThickness < static_cast<int>(board.thicknesses.size()))
    manager->currentThickness = board.thicknesses[static_cast<std::size_t>(art.initialThickness)];
  manager->thicknessSizeImages = thicknessImages;
  manager->drawCamera = board.drawCamera;
  manager->CursorZoomOutput = zoomView;
  if (shapesCanvas) shapesCanvas->Manager = manager;
  board.manager = manager;
  board.events->board = manager;
  // From here on, the handlers wired above and those on the lasting templates reach this board's
  // events.
  logic::GameManager::uiEvents = board.events;
  return board;
}

}  // namespace scenes::coloring
