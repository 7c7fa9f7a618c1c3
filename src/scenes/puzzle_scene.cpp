// The "Puzzle" scene: the picture behind the three boards of four layouts each, the two trays
// with their scroll bars and held scroll buttons, the table, the board's hand over everything,
// the clock, the peek button, the end panel, the balloons and the sounds.
#include <string>

#include "pictures_out/resimcek.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "puzzle/ana_konturol.h"
#include "puzzle/game_manager.h"
#include "puzzle/item_veri_tabani.h"
#include "puzzle/piece_shapes.h"
#include "puzzle/piece_templates.h"
#include "puzzle/puzzle_names.h"
#include "scenes/menu_builders.h"
#include "scenes/photo_builders.h"
#include "scenes/puzzle_builders.h"
#include "shell/shell_names.h"

namespace scenes::puzzle_scene {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using shell::icons::Icon;

constexpr engine::RgbaF kSky{0.62f, 0.84f, 0.96f, 1.0f};
constexpr engine::RgbaF kTrayColour{1.0f, 1.0f, 1.0f, 0.45f};
constexpr engine::RgbaF kFrameColour{0.36f, 0.27f, 0.55f, 1.0f};
constexpr float kBoardY = -40.0f;          // the board's centre from the screen's: under the buttons
constexpr float kTrayX = 160.0f;           // a tray's centre from its screen edge
// A tray as seen (in tray units): three pieces whole at the bottom, under its two buttons.
constexpr Vec2 kTrayView{180.0f, 520.0f};
constexpr float kTrayY = -15.0f;           // its centre from the screen's
constexpr float kTrayButton = 130.0f;      // each of its two scroll buttons
constexpr float kTrayScale = 1.5f;         // pieces in a tray are 150 pixels across
constexpr Vec2 kTableArea{1300.0f, 885.0f};  // screen pixels
constexpr float kTableCentreY = -87.5f;         // its centre from the screen's, y up
constexpr int kHudOrder = 10, kHandOrder = 5, kBalloonOrder = 20;
constexpr const char* kSeatSound = "Sounds/stamp_pop";
constexpr const char* kClickSound = "Sounds/click";
constexpr const char* kLayoutNames[] = {"MapA", "MapB", "MapC", "MapD"};

// Null when the sound is absent, so a scene without its sounds can still be built.
std::shared_ptr<engine::AudioClip> Clip(const char* path) {
  return engine::Resources::Exists(path) ? engine::Resources::LoadClip(path) : nullptr;
}

// Builds three boards of four layouts on the same centre. The boards stay active and the twelve
// layouts are switched off, so a layout has to be switched on before its holes show.
Ref<GameObject> Boards(const Ref<GameObject>& imageAndMap, GameManager& board) {
  Ref<GameObject> boards[3];
  for (int d = 1; d <= 3; ++d) {
    const auto g = ::puzzle::BoardGeometry::For(d);
    auto object = GameObject::Create(kBoardPrefix + std::to_string(d), imageAndMap);
    menu::Place(*object, {0.5f, 0.5f}, g.boardSize, {0, 0});
    for (int l = 0; l < ::puzzle::BoardGeometry::kLayouts; ++l) {
      auto layout = GameObject::Create(kLayoutNames[l], object);
      menu::Stretch(*layout);
      // Child 0 of a layout is not a hole; the holes follow it.
      menu::Stretch(*GameObject::Create(kFrameName, layout));
      // Tells the layout which cut it is; both numbers are set before the component wakes.
      auto* cells = layout->AddComponent<::puzzle::LayoutCells>();
      cells->difficulty = d;
      cells->layout = l;
      layout->SetActive(false);
    }
    // Difficulties count from 1 and the array from 0.
    boards[d - 1] = object;
  }
  board.KolaySistem = boards[0];
  board.OrtaSistem = boards[1];
  board.ZorSistem = boards[2];
  return boards[0];
}

// A column of pieces that scrolls, with its bar beside it on the controls' canvas.
Ref<GameObject> Tray(const Ref<GameObject>& canvas, const Ref<GameObject>& hud, const char* name, bool right,
                     Ref<engine::Scrollbar>& bar) {
  const float x = right ? -kTrayX : kTrayX;
  const Vec2 anchor{right ? 1.0f : 0.0f, 0.5f};
  auto view = GameObject::Create(std::string(name) + " View", canvas);
  auto& viewRect = engine::RectTransform::Require(*view);
  viewRect.SetAnchors(anchor, anchor);
  viewRect.SetPivot({0.5f, 0.5f});
  viewRect.SetSizeDelta(kTrayView);
  viewRect.SetAnchoredPosition({x, kTrayY});
  view->transform().localScale = {kTrayScale, kTrayScale, 1.0f};
  menu::AddImage(*view, nullptr).color = kTrayColour;
  view->AddComponent<engine::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->inertia = false;

  auto content = GameObject::Create(name, view);
  auto& rect = engine::RectTransform::Require(*content);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta({0.0f, kTrayView.y});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  // Pieces stack from the bottom: the scroll buttons push the column down to show more.
  auto* grid = content->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {::puzzle::BoardGeometry::kPieceSize, ::puzzle::BoardGeometry::kPieceSize};
  grid->spacing = {0, static_cast<float>(GameManager::kTrayStep) - ::puzzle::BoardGeometry::kPieceSize};
  grid->padding = {10, 10, 40, 40};
  grid->startCorner = engine::GridLayoutGroup::Corner::LowerLeft;
  grid->childAlignment = engine::TextAnchor::LowerCenter;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &rect;

  auto barObject = GameObject::Create(std::string(name) + " Bar", hud);
  menu::Place(*barObject, anchor, {24, kTrayView.y * kTrayScale}, {right ? -22.0f : 22.0f, kTrayY});
  engine::RectTransform::Require(*barObject).SetPivot({0.5f, 0.5f});
  menu::AddImage(*barObject, nullptr).color = {1, 1, 1, 0.6f};
  auto* scrollbar = barObject->AddComponent<engine::Scrollbar>();
  scrollbar->direction = engine::Scrollbar::Direction::BottomToTop;
  auto handle = GameObject::Create(std::string(name) + " Handle", barObject);
  menu::Stretch(*handle);
  menu::AddImage(*handle, nullptr).color = kFrameColour;
  scrollbar->handleRect = handle->GetComponent<engine::RectTransform>();
  scroll->verticalScrollbar = scrollbar;
  bar = scrollbar;
  return content;
}

// A button that acts while it is held: down starts, up stops. Ids 1 and 2 show more of the left
// and the right tray's column, 3 and 4 go back down it.
void HeldButton(const Ref<GameObject>& parent, const char* name, Vec2 anchor, Vec2 position, GameManager& board, int id) {
  auto button = GameObject::Create(name, parent);
  menu::Place(*button, anchor, {kTrayButton, kTrayButton}, position, scenes::kCentrePivot);
  menu::AddImage(*button, Art("UI/scroll_up"));
  if (id > 2) button->transform().localEulerAngles = {0, 0, 180};  // the same arrow, pointing down
  auto* trigger = button->AddComponent<engine::EventTrigger>();
  Ref<GameManager> target = &board;
  trigger->Add(engine::EventTriggerType::PointerDown, [target, id](const engine::PointerEventData&) {
    if (target) target->ButtonAsagiDown(id);
  });
  trigger->Add(engine::EventTriggerType::PointerUp, [target, id](const engine::PointerEventData&) {
    if (target) target->ButtonAsagiUp(id);
  });
}

// The picture is the whole button, without a card. An empty onClick is allowed: the help button
// passes none and adds its listener later, because that listener needs the finished button.
Ref<GameObject> ArtButton(const Ref<GameObject>& parent, const char* name, const char* art, Vec2 anchor, Vec2 size,
                          Vec2 position, std::function<void()> onClick) {
  auto button = GameObject::Create(name, parent);
  menu::Place(*button, anchor, size, position);
  menu::AddImage(*button, Art(art));
  auto* b = button->AddComponent<engine::Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return button;
}

// The help: a tap asks for a rewarded ad and the button rests until the clock wakes it; it
// pulses after half a minute without a help.
void HelpButton(const Ref<GameObject>& hud, GameManager& board) {
  auto help = ArtButton(hud, kHelpButtonName, "UI/help", {0.5f, 1.0f}, {130, 130}, {330, -15}, nullptr);
  auto* animator = help->AddComponent<engine::Animator>();
  // Resting also writes the scale, so a pulse broken off halfway does not leave the button
  // enlarged.
  animator->AddState(kHelpRestState, engine::AnimationClip().Scale("", {{0.0f, {1, 1, 1}}}));
  // Starts and ends at the same size, so the 0.8 second loop has no jump.
  animator->AddState(kHelpPulseState, engine::AnimationClip()
                                          .Scale("", {{0.0f, {1, 1, 1}}, {0.4f, {1.15f, 1.15f, 1}}, {0.8f, {1, 1, 1}}})
                                          .Looping());
  animator->SetDefaultState(kHelpRestState);
  // One flag drives both directions: GameManager sets it to start the pulse and clears it to end
  // it.
  animator->AddTransition(kHelpRestState, kHelpPulseState).WhenBool(GameManager::kPulseParameter, true);
  animator->AddTransition(kHelpPulseState, kHelpRestState).WhenBool(GameManager::kPulseParameter, false);
  Ref<GameManager> target = &board;
  Ref<engine::Button> button = help->GetComponent<engine::Button>();
  button->onClick.AddListener([target, button] {
    // Switched off before the ad is asked for, so a second tap cannot ask for another one
    // meanwhile.
    if (button) button->interactable = false;
    if (target) target->OdulluReklamGoster();
  });
  board.OdulButtonu = help;
}

void Hud(const Ref<GameObject>& hud, MenuControl& menu, GameManager& board) {
  menu::IconButton(hud, kBackButtonName, Icon::Back, {120, 120}, {-560, 465}, true, menu::Calls(menu, &MenuControl::Back));

  auto clock = GameObject::Create(kTimerName, hud);
  menu::Place(*clock, {0.5f, 1.0f}, {260, 110}, {-120, -20});
  auto clockIcon = GameObject::Create("Timer Icon", clock);
  menu::Place(*clockIcon, {0.0f, 0.5f}, {100, 100}, {0, 0});
  menu::AddImage(*clockIcon, Art("UI/clock")).raycastTarget = false;
  auto& text = NumberText(clock, "Timer Text", {1.0f, 0.5f}, {150, 100}, 70);
  board.ZamanText = &text;

  Ref<GameManager> target = &board;
  ArtButton(hud, kPeekButtonName, "UI/eye", {0.5f, 1.0f}, {120, 120}, {150, -15}, [target] {
    if (target) target->OpaklikAyarla();
  });
  auto peek = GameObject::Create(kPeekPictureName, hud);
  menu::Place(*peek, {1.0f, 1.0f}, {170, 170}, {-330, -8});  // clear of the board
  menu::AddImage(*peek, nullptr).raycastTarget = false;
  peek->SetActive(false);
  board.Resim = peek;

  // Over each tray: the way up its column at the screen's edge, the way back down beside it.
  constexpr float kOuter = kTrayX - 70, kInner = kTrayX + 70, kButtonY = -20 - kTrayButton / 2;
  HeldButton(hud, kLeftScrollName, {0.0f, 1.0f}, {kOuter, kButtonY}, board, 1);
  HeldButton(hud, kLeftScrollBackName, {0.0f, 1.0f}, {kInner, kButtonY}, board, 3);
  HeldButton(hud, kRightScrollName, {1.0f, 1.0f}, {-kOuter, kButtonY}, board, 2);
  HeldButton(hud, kRightScrollBackName, {1.0f, 1.0f}, {-kInner, kButtonY}, board, 4);

  // The help piece sets off from the help button.
  auto start = GameObject::Create(kHelpStartName, hud);
  menu::Place(*start, {0.5f, 1.0f}, {10, 10}, {330, -80});
  HelpButton(hud, board);
  board.BostaIlkKonumOlsun = start;

  auto hint = GameObject::Create(kTurnHintName, hud);
  menu::Place(*hint, {0.5f, 0.5f}, {360, 360}, {0, kBoardY});
  menu::AddImage(*hint, Art("UI/turn_hint")).raycastTarget = false;
  hint->SetActive(false);
  board.HelpAnimasyonObje = hint;
}

void EndPanel(const Ref<GameObject>& hud, MenuControl& menu, GameManager& board) {
  auto panel = GameObject::Create(kEndPanelName, hud);
  menu::Stretch(*panel);
  auto* photo = panel->AddComponent<Resimcek>();
  photo->Manager = &board;
  photo->FlasResim = photo::BuildFlash(Clip(photo::kShutterSound));
  Ref<Resimcek> photoRef = photo;
  // Beside the finished picture, which fills the height under the buttons: again and the photo on
  // its left, the next picture and the way back on its right.
  constexpr float kColumnX = 545.0f, kRowY = 110.0f;
  const auto at = [](float x, float y) { return Vec2{x, kBoardY + y}; };
  auto place = [&panel](const char* name, const char* art, Vec2 position, std::function<void()> onClick) {
    ArtButton(panel, name, art, {0.5f, 0.5f}, {170, 170}, position, std::move(onClick));
  };
  place(kReplayName, "UI/replay", at(-kColumnX, kRowY), menu::Calls(menu, &MenuControl::Replay));
  place(kPhotoName, photo::kCameraIcon, at(-kColumnX, -kRowY), [photoRef] {
    if (!photoRef) return;
    photoRef->EkranResmiAlPuzzle();
    photoRef->FlasAc();
    photoRef->Invoke("FlasKapat", 0.5f);
  });
  place(kNextName, "UI/next", at(kColumnX, kRowY), menu::Calls(menu, &MenuControl::Ileri));
  place(kHomeName, "UI/home", at(kColumnX, -kRowY), menu::Calls(menu, &MenuControl::Back));
  panel->SetActive(false);
  board.OyunSonuPanel = panel;
}

}  // namespace

void BuildPuzzleScene() {
  menu::BuildCamera(kSky);
  menu::BuildBackground(shell::icons::IconSprite(Icon::Background));
  menu::BuildCarrier();
  menu::BuildAudioSources();
  MenuControl& menu = menu::BuildScripts();

  auto managerObject = GameObject::Create(::puzzle::kGameManagerObject);
  auto* board = managerObject->AddComponent<GameManager>();
  auto* seat = managerObject->AddComponent<engine::AudioSource>();
  seat->clip = Clip(kSeatSound);
  auto* click = managerObject->AddComponent<engine::AudioSource>();
  click->clip = Clip(kClickSound);
  board->_ses1 = seat;
  board->_ses2 = click;
  board->VeriTabani = managerObject->AddComponent<ItemVeriTabani>();

  auto canvas = menu::BuildUiCanvas(kBoardCanvasName);
  auto imageAndMap = GameObject::Create(::puzzle::kImageAndMapObject, canvas);
  menu::Place(*imageAndMap, {0.5f, 0.5f}, {960, 540}, {0, kBoardY});
  imageAndMap->transform().localScale = {::puzzle::kShapePixelsPerUnit, ::puzzle::kShapePixelsPerUnit, 1.0f};
  auto picture = GameObject::Create(kBoardPictureName, imageAndMap);
  menu::Place(*picture, {0.5f, 0.5f}, ::puzzle::BoardGeometry::For(1).boardSize, {0, 0});
  auto& pictureImage = menu::AddImage(*picture, nullptr);
  pictureImage.raycastTarget = false;
  board->ResimArka = &pictureImage;
  // A frame round the picture, outside it but for a hair over its edge, so that seated pieces
  // show the picture itself and the holes' smooth outer edges let none of it through.
  constexpr float kFrame = 6.0f, kOver = 1.0f;
  const struct {
    Vec2 min, max, offsetMin, offsetMax;
  } sides[] = {{{0, 1}, {1, 1}, {-kFrame, -kOver}, {kFrame, kFrame}},
               {{0, 0}, {1, 0}, {-kFrame, -kFrame}, {kFrame, kOver}},
               {{0, 0}, {0, 1}, {-kFrame, 0}, {kOver, 0}},
               {{1, 0}, {1, 1}, {-kOver, 0}, {kFrame, 0}}};
  for (const auto& side : sides) {
    auto bar = GameObject::Create(kFrameName, picture);
    auto& rect = engine::RectTransform::Require(*bar);
    rect.SetAnchors(side.min, side.max);
    rect.SetOffsetMin(side.offsetMin);
    rect.SetOffsetMax(side.offsetMax);
    auto& image = menu::AddImage(*bar, nullptr);
    image.color = kFrameColour;
    image.raycastTarget = false;
  }
  Boards(imageAndMap, *board);

  auto hud = menu::BuildUiCanvas("Puzzle Controls", kHudOrder);
  board->Sol = Tray(canvas, hud, kLeftTrayName, false, board->SolScrol);
  board->Sag = Tray(canvas, hud, kRightTrayName, true, board->SagScrol);
  // Drawn after the trays: a piece carried out of a tray, or back over one, is on top of it.
  imageAndMap->SetAsLastSibling();
  // The table is the room between the trays and under the buttons: a piece laid there is all in
  // sight and covers nothing the child needs.
  auto table = GameObject::Create(kTableName, imageAndMap);
  menu::Place(*table, {0.5f, 0.5f}, kTableArea / ::puzzle::kShapePixelsPerUnit,
              Vec2{0.0f, kTableCentreY - kBoardY} / ::puzzle::kShapePixelsPerUnit, scenes::kCentrePivot);
  board->Gorsel = table;

  // Over the board and the trays, under the controls: every press on the board comes here.
  auto handCanvas = menu::BuildUiCanvas("Board Hand Canvas", kHandOrder);
  auto hand = GameObject::Create(kOverlayName, handCanvas);
  menu::Stretch(*hand);
  menu::AddImage(*hand, nullptr).color = engine::RgbaF::Clear();
  hand->AddComponent<AnaKonturol>()->BindOverlay();

  Hud(hud, menu, *board);
  EndPanel(hud, menu, *board);
  auto balloons = menu::BuildUiCanvas("Balloon Canvas", kBalloonOrder);
  board->balonOlay = &BuildBalloons(balloons, *managerObject);
  menu::BuildCurtain();
}

}  // namespace scenes::puzzle_scene
