// Laying out the level bar and the best-players board for small hands: big numbers, a star for
// the level, a gold row for the player, a turning spinner while the board waits.
#include "scenes/scoreboard_builders.h"

#include "puzzle/leve_olay.h"
#include "puzzle/skor_board.h"
#include "scenes/menu_builders.h"
#include "scenes/scoreboard_art.h"
#include "shell/shell_names.h"

namespace scenes::scoreboard {
namespace {

using menu::AddImage;
using menu::Place;
using menu::Stretch;
namespace art = scoreboard_art;

constexpr engine::RgbaF kGold{1.0f, 0.62f, 0.10f, 1.0f};
// Handed to the board as the colour of the player's own row.
constexpr engine::RgbaF kOwnGold{1.0f, 0.88f, 0.40f, 1.0f};
constexpr engine::RgbaF kInk{0.16f, 0.20f, 0.35f, 1.0f};
constexpr engine::RgbaF kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::RgbaF kBarBack{0.10f, 0.12f, 0.25f, 0.55f};
constexpr engine::RgbaF kBarFill{0.36f, 0.86f, 0.40f, 1.0f};
constexpr engine::RgbaF kRankBlue{0.30f, 0.56f, 0.96f, 1.0f};
constexpr engine::RgbaF kTrack{0.85f, 0.87f, 0.93f, 1.0f};
// Shared by the row template, the grid's cells and the holder of the player's own row, so they
// stay the same size. 1240 by 96 is about 12.9 to 1, hence the 13 to 1 card behind a row.
constexpr engine::Vec2 kRowSize{1240, 96};

// Adds a bold label that runs past its box rather than wrapping and leaves taps to whatever lies
// under it. The reference points at the object's own component, so it is good only as long as that
// object lives.
engine::Text& AddText(engine::GameObject& object, int size, engine::TextAnchor alignment, engine::RgbaF colour) {
  auto* text = object.AddComponent<engine::Text>();
  text->fontSize = size;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = alignment;
  text->color = colour;
  text->horizontalOverflow = engine::Text::WrapMode::Overflow;
  text->raycastTarget = false;
  return *text;
}

// A star with a number on it: the level, on the bar and in the rows.
engine::Text& StarWithNumber(const engine::Ref<engine::GameObject>& star, float size) {
  AddImage(*star, art::Star()).color = kGold;
  star->GetComponent<engine::Image>()->raycastTarget = false;
  auto number = engine::GameObject::Create(kLevelNumberName, star);
  // The box and font follow the star's size: 170 gives a box of 170 by 85 with font size 61, and
  // 92 gives 92 by 46 with font size 33.
  Place(*number, {0.5f, 0.5f}, {size, size * 0.5f}, {0, -size * 0.02f});
  auto& text = AddText(*number, static_cast<int>(size * 0.36f), engine::TextAnchor::MiddleCenter, kWhite);
  auto* outline = number->AddComponent<engine::Outline>();
  // A dark edge keeps the white digits readable on the gold.
  outline->effectColor = {0.55f, 0.35f, 0.0f, 1.0f};
  outline->effectDistance = {2.0f, -2.0f};
  return text;
}

// Builds the row that the board uses as its pattern, with its three labels wired into
// PlayerSkorBilgi. An existing template of that name is returned as it is, so building the board
// again makes no second one.
engine::Ref<engine::GameObject> RowTemplate() {
  if (auto found = engine::GameObject::FindTemplate(kRowTemplateName)) return found;
  auto row = engine::GameObject::CreateTemplate(kRowTemplateName);
  Place(*row, {0.5f, 0.5f}, kRowSize, {0, 0});
  AddImage(*row, art::RoundedCard(13)).raycastTarget = false;
  auto* info = row->AddComponent<PlayerSkorBilgi>();

  auto rank = engine::GameObject::Create(kRowRankName, row);
  Place(*rank, {0.0f, 0.5f}, {80, 80}, {14, 0});
  AddImage(*rank, art::Disc()).color = kRankBlue;
  auto rankNumber = engine::GameObject::Create(kRowRankNumberName, rank);
  Stretch(*rankNumber);
  info->RankText = &AddText(*rankNumber, 40, engine::TextAnchor::MiddleCenter, kWhite);

  auto name = engine::GameObject::Create(kRowNameName, row);
  Place(*name, {0.0f, 0.5f}, {800, 80}, {130, 0});
  info->NameText = &AddText(*name, 46, engine::TextAnchor::MiddleLeft, kInk);

  auto level = engine::GameObject::Create(kRowLevelName, row);
  Place(*level, {1.0f, 0.5f}, {92, 92}, {-20, 0});
  info->LevelText = &StarWithNumber(level, 92);
  return row;
}

}  // namespace

engine::Ref<engine::GameObject> BuildLevelBar() {
  auto root = engine::GameObject::Create(kLevelCanvasName);
  // MenuControl finds the bar by this tag, both to show or hide its parts and to hand over earned
  // experience.
  root->SetTag(shell::kLevelCanvasTag);
  root->AddComponent<engine::Canvas>()->sortingOrder = kLevelBarSortingOrder;

  // Bottom right, clear of every scene's buttons: a standing bar that fills upward, the star
  // with the level under it.
  auto bar = engine::GameObject::Create(kLevelBarName, root);
  Place(*bar, {1.0f, 0.0f}, {56, 250}, {-40, 176});
  AddImage(*bar, art::StandingCard(4)).color = kBarBack;
  bar->GetComponent<engine::Image>()->raycastTarget = false;
  auto fill = engine::GameObject::Create(kLevelFillName, bar);
  // Leaves a rim of 9 units on each side of the 56 by 250 back.
  Place(*fill, {0.5f, 0.5f}, {38, 232}, {0, 0});
  auto& fillImage = AddImage(*fill, art::StandingCard(6));
  fillImage.color = kBarFill;
  fillImage.type = engine::Image::Type::Filled;
  fillImage.fillMethod = engine::Image::FillMethod::Vertical;
  fillImage.fillOrigin = 0;
  // Empty until a level is applied; an amount of 0.25 would show the lowest quarter.
  fillImage.fillAmount = 0.0f;
  fillImage.raycastTarget = false;

  // Created after the bar so that it becomes child 1. MenuControl reaches both by index, so
  // another child added before them would be shown and hidden in their place.
  auto star = engine::GameObject::Create(kLevelStarName, root);
  Place(*star, {1.0f, 0.0f}, {170, 170}, {-10, 8});
  auto& number = StarWithNumber(star, 170);

  auto* level = root->AddComponent<LeveOlay>();
  level->LevelIndDeger = &number;
  level->YukleBar = &fillImage;
  return root;
}

// Builds the board with all its parts active, hides the ones that wait for a state, wires
// everything into SkorBoard and the menu, and hides the board last. The menu's MenuButtonObje must
// be set before the call, because the close button takes its copy here.
engine::Ref<engine::GameObject> BuildBoard(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu) {
  auto board = engine::GameObject::Create(kBoardName, canvas);
  // Clear of the level bar at the right edge.
  Place(*board, {0.5f, 0.5f}, {1500, 860}, {-60, -60});
  AddImage(*board, shell::icons::IconSprite(shell::icons::Icon::Panel));

  auto trophy = engine::GameObject::Create("Board Trophy", board);
  Place(*trophy, {0.5f, 1.0f}, {130, 130}, {-300, -24});
  AddImage(*trophy, shell::icons::IconSprite(shell::icons::Icon::Trophy)).raycastTarget = false;
  // One line in every language, clear of the trophy.
  menu::Label(board, "Board Title", shell::wording::kBestPlayers, 60, {700, 110}, {90, 340});

  // No action is passed in; the two listeners added below do the work.
  auto close = menu::IconButton(board, kBoardCloseName, shell::icons::Icon::Back, {130, 130}, {-640, 340}, true, nullptr);
  engine::Ref<engine::GameObject> boardRef = board;
  engine::Ref<engine::GameObject> buttons = menu.MenuButtonObje;
  // Does the same as MenuControl::CloseTopMenuPanel does for the back key, so the two should
  // change together. Both references are tested at the click, since either object may be gone by
  // then.
  close->GetComponent<engine::Button>()->onClick.AddListener([boardRef, buttons] {
    if (boardRef) boardRef->SetActive(false);
    if (buttons) buttons->SetActive(true);
  });
  close->GetComponent<engine::Button>()->onClick.AddListener(menu::Calls(menu, &MenuControl::ButtonSesVer));

  // The list: a scrolling view of rows, best first, with its bar on the right.
  auto view = engine::GameObject::Create("Player List View", board);
  Place(*view, {0.5f, 0.5f}, {1280, 480}, {-20, 20});
  // Cuts the rows off at the view's edges. A row takes 96 + 12 = 108 units, so four fit in the 480
  // with part of a fifth showing.
  view->AddComponent<engine::RectMask2D>();
  AddImage(*view, nullptr).color = {1.0f, 1.0f, 1.0f, 0.01f};  // catches the drags between rows
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  auto list = engine::GameObject::Create(kBoardListName, view);
  // The height of 0 is only a start: the size fitter below sets it from the grid. Ten rows, for
  // example, need 6 + 10 × 96 + 9 × 12 = 1074 units.
  auto& listRect = Place(*list, {0.5f, 1.0f}, {kRowSize.x, 0}, {0, 0});
  auto* grid = list->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kRowSize;
  grid->spacing = {0, 12};
  grid->padding.top = 6;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  list->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &listRect;

  auto track = engine::GameObject::Create("Board Scrollbar", board);
  Place(*track, {0.5f, 0.5f}, {28, 480}, {660, 20});
  AddImage(*track, art::RoundedCard(1)).color = kTrack;
  auto* bar = track->AddComponent<engine::Scrollbar>();
  bar->direction = engine::Scrollbar::Direction::BottomToTop;
  auto handle = engine::GameObject::Create("Board Scrollbar Handle", track);
  Stretch(*handle);
  AddImage(*handle, art::RoundedCard(1)).color = kRankBlue;
  bar->handleRect = handle->GetComponent<engine::RectTransform>();
  scroll->verticalScrollbar = bar;

  // The player's own row below the list.
  auto own = engine::GameObject::Create(kOwnRowName, board);
  // An empty holder of one row's size, with the list view's sideways offset of -20 so that the two
  // line up.
  Place(*own, {0.5f, 0.5f}, kRowSize, {-20, -320});

  auto spinner = engine::GameObject::Create(kSpinnerName, board);
  // The spinner and the no-connection picture share one spot over the list and both start hidden.
  Place(*spinner, {0.5f, 0.5f}, {160, 160}, {0, 20});
  AddImage(*spinner, art::Arc()).color = kRankBlue;
  spinner->AddComponent<Spinner>();
  spinner->SetActive(false);

  auto offline = engine::GameObject::Create(kNoConnectionName, board);
  Place(*offline, {0.5f, 0.5f}, {300, 300}, {0, 20});
  AddImage(*offline, shell::icons::IconSprite(shell::icons::Icon::NoInternet)).raycastTarget = false;
  offline->SetActive(false);

  auto* skor = board->AddComponent<SkorBoard>();
  skor->OyuncuListeKonum = list;
  // The template itself, not a row on show.
  skor->Oyuncum = RowTemplate();
  skor->Bars = bar;
  skor->PlayerDetayliGornum = own;
  skor->KendiRengim = kOwnGold;
  skor->Bekleme = spinner;
  skor->BaglantiYok = offline;

  // The menu holds the board in two fields and uses both: the back key closes it through
  // skorTaplosuObje, and the settings toggle hides it through SkorTalosu.
  menu.skorTaplosuObje = board;
  menu.SkorTalosu = board;
  board->SetActive(false);
  return board;
}

}  // namespace scenes::scoreboard
