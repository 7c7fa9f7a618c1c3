// The "Album" scene: the twelve pictures one to a page, big arrows and page dots to browse them,
// a glowing frame round the page on screen, and a back button to the menu. A tap on the picture
// opens it in "Coloring".
#include "platform/animation.h"
#include "platform/resources.h"
#include "scenes/album_builders.h"
#include "scenes/catalogue.h"
#include "scenes/coloring_builders.h"
#include "scenes/menu_builders.h"
#include "scenes/scoreboard_builders.h"
#include "shell/menu_icons.h"

namespace scenes::catalogue {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

constexpr const char* kCanvasName = "Album Canvas";
constexpr const char* kHighlightName = "Highlight";
constexpr const char* kBackName = "BackButton";
constexpr const char* kGlowState = "Glow";
constexpr engine::RgbaF kSky{0.42f, 0.75f, 0.98f, 1.0f};
constexpr float kPage = 760.0f;       // a picture button
constexpr float kFrame = 860.0f;      // the glow round it
constexpr float kBackButton = 150.0f;
constexpr float kGlowSeconds = 1.6f;
constexpr float kGlowScale = 1.03f;

std::shared_ptr<engine::Sprite> Art(const char* path) {
  return engine::Resources::Exists(path) ? engine::Resources::LoadSprite(path) : nullptr;
}

album::AlbumLayout Layout() {
  album::AlbumLayout layout;
  layout.viewSize = {1560.0f, 820.0f};
  layout.buttonCell = {kPage, kPage};
  // The dots are cut to a fixed share of the bar's width; a bar wider than the screen gives
  // dots a child's finger can hit, and they sit in its middle.
  layout.pointerBarSize = {2700.0f, 100.0f};
  layout.shapesPerGroup = 1;
  layout.columnsPerGroup = 1;
  return layout;
}

// Behind the page: a frame that breathes, so the picture on screen stands out.
Ref<GameObject> BuildHighlight(const Ref<GameObject>& canvas) {
  auto frame = GameObject::Create(kHighlightName, canvas);
  menu::Place(*frame, {0.5f, 0.5f}, {kFrame, kFrame}, {0.0f, 20.0f});
  menu::AddImage(*frame, Art("UI/frame")).raycastTarget = false;
  auto* glow = frame->AddComponent<engine::Animator>();
  glow->AddState(kGlowState, engine::AnimationClip(kGlowState)
                                 .Scale("", {{0.0f, {1, 1, 1}},
                                             {kGlowSeconds / 2, {kGlowScale, kGlowScale, 1}},
                                             {kGlowSeconds, {1, 1, 1}}})
                                 .Looping());
  return frame;
}

}  // namespace

void BuildAlbumScene() {
  menu::BuildCamera(kSky);
  menu::BuildBackground(shell::icons::IconSprite(shell::icons::Icon::Background));
  menu::BuildCarrier();
  menu::BuildAudioSources();
  // The registry wakes before the album, which copies its live pictures into the buttons.
  BuildCatalogue({});
  MenuControl& scripts = menu::BuildScripts();
  // The picture taps' handler: remembers the tapped picture and opens it behind the curtain.
  GameObject::Create(coloring::kEventSystemObject)->AddComponent<Norvale::Tintcraft::Logic::UIEvents>();
  scoreboard::BuildLevelBar();

  auto canvas = menu::BuildUiCanvas(kCanvasName);
  auto highlight = BuildHighlight(canvas);
  album::AlbumArt art;
  art.buttonFrame = Art("UI/frame");
  art.pointerEnabled = Art("UI/dot_active");
  art.pointerDisabled = Art("UI/dot");
  art.nextArrow = Art("UI/next");
  art.previousArrow = Art("UI/previous");
  const auto layout = Layout();
  const auto view = album::BuildAlbumView(canvas, art, layout);
  auto* table = album::BuildShapesTable(canvas, view, art, layout);
  table->shapeBright = highlight;
  table->lastShape = view.view;

  auto back = GameObject::Create(kBackName, canvas);
  menu::Place(*back, {0.0f, 1.0f}, {kBackButton, kBackButton}, {40.0f, -30.0f});
  menu::AddImage(*back, Art("UI/back"));
  back->AddComponent<engine::Button>()->onClick.AddListener(menu::Calls(scripts, &MenuControl::Back));

  menu::BuildCurtain();
}

}  // namespace scenes::catalogue
