// The start-up screen: a rainbow over the product name on the menu's sky, a gentle bounce, and
// after five seconds the menu, or the album when the game was closed mid-colouring.
#include <limits>

#include "colouring/data_manager.h"
#include "platform/animation.h"
#include "platform/config.h"
#include "scenes/menu_builders.h"
#include "shell/logo.h"
#include "shell/shell_names.h"

namespace scenes::menu {

namespace {
constexpr const char* kBounceState = "Bounce";
constexpr const char* kNameLabel = "Product Name";
constexpr float kBounceSeconds = 1.6f;
}  // namespace

void BuildLogoScene() {
  BuildCamera({0.42f, 0.75f, 0.98f, 1.0f});
  BuildBackground(shell::icons::IconSprite(shell::icons::Icon::Background));
  auto canvas = BuildUiCanvas("Logo Canvas");

  auto mark = engine::GameObject::Create(kLogoMarkName, canvas);
  Place(*mark, {0.5f, 0.5f}, {900, 540}, {0, 110});
  AddImage(*mark, shell::icons::IconSprite(shell::icons::Icon::Rainbow)).raycastTarget = false;
  auto* bounce = mark->AddComponent<engine::Animator>();
  bounce->AddState(kBounceState, engine::AnimationClip(kBounceState)
                                     .Scale("", {{0.0f, {1, 1, 1}}, {kBounceSeconds / 2, {1.05f, 1.05f, 1}}, {kBounceSeconds, {1, 1, 1}}})
                                     .Looping());

  auto name = engine::GameObject::Create(kNameLabel, canvas);
  Place(*name, {0.5f, 0.5f}, {1600, 200}, {0, -250});
  auto* text = name->AddComponent<engine::Text>();
  text->text = engine::CurrentConfig().productName;
  text->fontSize = 150;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = {1.0f, 1.0f, 1.0f, 1.0f};
  text->raycastTarget = false;
  auto* outline = name->AddComponent<engine::Outline>();
  outline->effectColor = {0.16f, 0.20f, 0.35f, 1.0f};
  outline->effectDistance = {5.0f, -5.0f};

  auto timer = engine::GameObject::Create("Logo Timer");
  // Closed mid-colouring last time: straight back to the album, on that picture.
  const bool draft = DataManager::DraftShape(std::numeric_limits<int>::max()).has_value();
  timer->AddComponent<Norvale::Tintcraft::Logic::Logo>()->nextSceneName = draft ? shell::kAlbumScene : shell::kMenuScene;
}

}  // namespace scenes::menu
