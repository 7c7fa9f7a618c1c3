// The "Pictures" scene: the twelve puzzle pictures as big buttons with their stars and the
// total, a small button of the child's own colouring on each picture saved coloured, then the
// difficulty panel with pictures of 12, 24 and 48 pieces.
#include <functional>
#include <memory>
#include <string>

#include "platform/resources.h"
#include "platform/ui.h"
#include "puzzle/item_veri_tabani.h"
#include "puzzle/own_picture.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/stars.h"
#include "scenes/menu_builders.h"
#include "scenes/puzzle_builders.h"
#include "scenes/scoreboard_builders.h"
#include "shell/dont_load.h"
#include "shell/shell_names.h"

namespace scenes::puzzle_scene {
namespace {

using engine::GameObject;
using engine::Ref;
using shell::icons::Icon;

constexpr engine::RgbaF kSky{0.55f, 0.80f, 0.98f, 1.0f};
constexpr int kPictures = 12;
constexpr int kColumns = 6;
constexpr engine::Vec2 kCard{250, 250};
constexpr float kPitchX = 290, kRowTop = 200, kPitchY = 400;
constexpr float kArtShare = 0.84f;  // of a card, its picture
// The button of the child's own colouring sits over the card's top right corner, clear of the
// next card.
constexpr engine::Vec2 kOwnCard{140, 140};
constexpr engine::Vec2 kOwnCardOffset{90, 90};

// Three stars under a picture, tagged so the total counts them.
Ref<GameObject> StarRow(const Ref<GameObject>& card, int picture) {
  auto row = GameObject::Create(kStarGroupPrefix + std::to_string(picture), card);
  menu::Place(*row, {0.5f, 0.5f}, {210, 70}, {0, -170});
  const auto star = Art("UI/star");
  for (int s = 0; s < 3; ++s) {
    auto object = GameObject::Create("Star " + std::to_string(s + 1), row);
    object->SetTag(::puzzle::kStarsTag);
    menu::Place(*object, {0.5f, 0.5f}, {64, 64}, {static_cast<float>(s - 1) * 70.0f, 0});
    menu::AddImage(*object, star).raycastTarget = false;
  }
  return row;
}

// Whether the game that follows is cut from the child's colouring or from the plain picture.
void ChooseOwnColouring(bool own) {
  auto music = GameObject::Find(shell::kMusicObject);
  if (auto* carrier = music ? music->GetComponent<DontLoad>() : nullptr) carrier->ownColouring = own;
}

// A picture card or its colouring's button: the choice, then the difficulty panel showing it.
std::function<void()> OpensLevels(Ref<GameObject> list, Ref<GameObject> levels, Ref<engine::Image> chosen,
                                  std::shared_ptr<engine::Sprite> shown, bool own) {
  return [list, levels, chosen, shown, own] {
    ChooseOwnColouring(own);
    if (chosen) chosen->sprite = shown;
    if (list) list->SetActive(false);
    if (levels) levels->SetActive(true);
  };
}

}  // namespace

void BuildPicturesScene() {
  menu::BuildCamera(kSky);
  menu::BuildBackground(shell::icons::IconSprite(Icon::Background));
  menu::BuildCarrier();
  menu::BuildAudioSources();
  MenuControl& menu = menu::BuildScripts();
  scoreboard::BuildLevelBar();
  menu.gameObject().AddComponent<ItemVeriTabani>();
  auto* stars = menu.gameObject().AddComponent<Stars>();

  auto canvas = menu::BuildUiCanvas(kPicturesCanvasName);
  auto sceneObjects = GameObject::Create(shell::kSceneObjectsObject, canvas);
  menu::Stretch(*sceneObjects);
  auto list = GameObject::Create(kPictureListName, sceneObjects);
  menu::Stretch(*list);
  auto levels = GameObject::Create(shell::kLevelsPanelObject, canvas);
  menu::Stretch(*levels);

  // The panel shows the picture that was chosen, large, over the three difficulties.
  auto chosen = GameObject::Create(kChosenPictureName, levels);
  menu::Place(*chosen, {0.5f, 0.5f}, {420, 420}, {0, 200});
  auto& chosenImage = menu::AddImage(*chosen, nullptr);
  chosenImage.raycastTarget = false;
  chosenImage.preserveAspect = true;
  Ref<engine::Image> chosenRef = &chosenImage;
  Ref<GameObject> listRef = list, levelsRef = levels;

  for (int n = 1; n <= kPictures; ++n) {
    const int column = (n - 1) % kColumns, row = (n - 1) / kColumns;
    const engine::Vec2 at{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kPitchX, kRowTop - static_cast<float>(row) * kPitchY};
    auto picture = Art(std::string(::puzzle::kPicturePrefix) + std::to_string(n));
    auto card = menu::IconButton(list, kPictureButtonPrefix + std::to_string(n), Icon::Tile, kCard, at, false,
                                 menu::Calls(menu, &MenuControl::ResimSec, n));
    auto inner = GameObject::Create(kPictureButtonPrefix + std::to_string(n) + " Art", card);
    menu::Place(*inner, {0.5f, 0.5f}, kCard * kArtShare, {0, 0});
    menu::AddImage(*inner, picture).raycastTarget = false;
    card->GetComponent<engine::Button>()->onClick.AddListener(OpensLevels(listRef, levelsRef, chosenRef, picture, false));
    if (picture && picture->rect.height > 0)
      if (const auto own = ::puzzle::FindOwnPicture(n, picture->rect.width / picture->rect.height)) {
        const std::string name = kOwnPictureButtonPrefix + std::to_string(n);
        // Beside the card, not in it, so its tap is its own.
        auto button = menu::IconButton(list, name, Icon::Tile, kOwnCard, at + kOwnCardOffset, false,
                                       menu::Calls(menu, &MenuControl::ResimSec, n));
        auto art = GameObject::Create(name + " Art", button);
        menu::Place(*art, {0.5f, 0.5f}, kOwnCard * kArtShare, {0, 0});
        menu::AddImage(*art, own->thumbnail).raycastTarget = false;
        button->GetComponent<engine::Button>()->onClick.AddListener(
            OpensLevels(listRef, levelsRef, chosenRef, own->thumbnail, true));
      }
    stars->YildizBase.push_back(StarRow(card, n));
  }

  auto total = GameObject::Create(kStarTotalName, list);
  // Room for the widest total, "36/36", on one line beside its star.
  menu::Place(*total, {1.0f, 1.0f}, {380, 110}, {-30, -30});
  auto totalStar = GameObject::Create("Star Total Icon", total);
  menu::Place(*totalStar, {0.0f, 0.5f}, {100, 100}, {0, 0});
  menu::AddImage(*totalStar, Art("UI/star")).raycastTarget = false;
  auto& text = NumberText(total, "Star Total Text", {1.0f, 0.5f}, {270, 100}, 72);
  text.horizontalOverflow = engine::Text::WrapMode::Overflow;
  text.text = std::string("0") + Stars::kTotalSuffix;
  stars->YildizTxt = &text;

  const char* difficultyArt[] = {"UI/pieces_12", "UI/pieces_24", "UI/pieces_48"};
  for (int d = 1; d <= 3; ++d) {
    auto button = menu::IconButton(levels, kLevelButtonPrefix + std::to_string(d), Icon::Tile, {340, 340},
                                   {static_cast<float>(d - 2) * 440.0f, -250}, false,
                                   menu::Calls(menu, &MenuControl::SeviyeSecme, d));
    auto art = GameObject::Create(kLevelButtonPrefix + std::to_string(d) + " Art", button);
    menu::Place(*art, {0.5f, 0.5f}, {290, 290}, {0, 0});
    menu::AddImage(*art, Art(difficultyArt[d - 1])).raycastTarget = false;
  }
  levels->SetActive(false);

  menu::IconButton(canvas, kBackButtonName, Icon::Back, {150, 150}, {-820, 420}, true,
                   menu::Calls(menu, &MenuControl::Back));
  menu::BuildCurtain();
}

}  // namespace scenes::puzzle_scene
