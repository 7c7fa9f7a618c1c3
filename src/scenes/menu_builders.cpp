// Building the shell's shared scene objects and the "Menu" scene.
#include "scenes/menu_builders.h"

#include <memory>
#include <utility>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/config.h"
#include "platform/resources.h"
#include "scenes/parents_corner_builders.h"
#include "scenes/promo_builders.h"
#include "ads/gdpr_script.h"
#include "ads/test_reklam.h"
#include "shell/audio_sources.h"
#include "shell/dont_load.h"
#include "shell/kamera.h"
#include "scenes/scoreboard_builders.h"
#include "shell/shell_names.h"

namespace scenes::menu {

using shell::icons::Icon;
namespace wording = shell::wording;

namespace {

// BuildLogoScene writes the same four numbers out by hand for its camera. Change both together, or
// the clear colour jumps when the logo gives way to the menu.
constexpr engine::RgbaF kSky{0.42f, 0.75f, 0.98f, 1.0f};
constexpr engine::RgbaF kCurtainColour{1.0f, 0.86f, 0.36f, 1.0f};
constexpr engine::RgbaF kInk{0.16f, 0.20f, 0.35f, 1.0f};
constexpr engine::RgbaF kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::RgbaF kDim = kQuestionDim;
// Applies to the uncovering only. The covering clip in BuildCurtain takes its length from
// MenuControl::kCurtainSeconds, so the two can differ.
constexpr float kCurtainRevealSeconds = 0.5f;
// The stacking in this file runs from the background at -100, through the panels at 10, to the
// curtain at 1000. A new canvas that the curtain must hide has to stay below 1000.
constexpr int kCurtainSortingOrder = 1000;
constexpr int kPanelSortingOrder = 10;
// Over the level bar, which the best-players board shows beside it, and under the gate and the
// consent question that the corner opens: the corner's dimmed backdrop covers the star too.
constexpr int kParentsSortingOrder = scoreboard::kLevelBarSortingOrder + 10;
constexpr const char* kCurtainImageName = "Curtain";
constexpr const char* kClickSound = "Sounds/click";
constexpr const char* kMusicSound = "Sounds/music_loop";
constexpr const char* kEffectsName = "Effects";

// Sounds are optional until the build has made them.
std::shared_ptr<engine::AudioClip> Clip(const char* path) {
  // A missing file gives null instead of an error. AddSource still adds its component with that
  // null clip, so the object has the same sources whether or not the sounds exist.
  return engine::Resources::Exists(path) ? engine::Resources::LoadClip(path) : nullptr;
}

// The music flag sets both looping and starting by itself: true gives a source that plays on awake
// and repeats, false one that waits to be told. The object owns the source; the returned reference
// is for further settings, such as the volume in BuildAudioSources.
engine::AudioSource& AddSource(engine::GameObject& object, std::shared_ptr<engine::AudioClip> clip, bool music) {
  auto* source = object.AddComponent<engine::AudioSource>();
  source->clip = std::move(clip);
  source->loop = music;
  source->playOnAwake = music;
  return *source;
}

// A parent with no picture of its own, so that one SetActive call shows or hides everything placed
// under it.
engine::Ref<engine::GameObject> Group(const engine::Ref<engine::GameObject>& parent, const char* name) {
  auto group = engine::GameObject::Create(name, parent);
  Stretch(*group);
  return group;
}

// The second of a pair takes over when the first is tapped, and the other way round.
void TogglePair(const engine::Ref<engine::GameObject>& first, const engine::Ref<engine::GameObject>& second) {
  // The returned listener keeps its own copies of both references, because it runs long after
  // TogglePair has returned. Each is tested at the tap, in case the object has gone by then.
  auto swap = [](engine::Ref<engine::GameObject> hide, engine::Ref<engine::GameObject> show) {
    return [hide, show] {
      if (hide) hide->SetActive(false);
      if (show) show->SetActive(true);
    };
  };
  // Both objects must already carry a Button, as those from IconButton do. The swap is added
  // beside the listener that IconButton attached, so one tap both calls the menu and changes the
  // picture. Which of the two shows at first is not decided here.
  first->GetComponent<engine::Button>()->onClick.AddListener(swap(first, second));
  second->GetComponent<engine::Button>()->onClick.AddListener(swap(second, first));
}

// The marker is a child of the tile, so it moves and hides with it and BuildMenuButtons can find
// it by markerName. At 470 against the tile's 400 it reaches 35 units past each edge, which leaves
// a visible frame around the tile.
engine::Ref<engine::GameObject> ModeTile(const engine::Ref<engine::GameObject>& parent, const char* name,
                                         const char* markerName, Icon icon, const wording::Wording& label,
                                         float x, std::function<void()> onClick) {
  auto tile = IconButton(parent, name, icon, {400, 400}, {x, 50}, true, std::move(onClick));
  auto marker = engine::GameObject::Create(markerName, tile);
  Place(*marker, {0.5f, 0.5f}, {470, 470}, {0, 0});
  AddImage(*marker, shell::icons::IconSprite(Icon::Selected)).raycastTarget = false;
  Label(tile, std::string(name) + " Label", label, 60, {520, 80}, {0, -255});
  return tile;
}

}  // namespace

// The text component gets its look here but no words: wording::Translate supplies those at the
// end, once the component is on the object. Use this for wording that depends on the language; the
// product name in BuildMenuButtons is set directly instead.
engine::Ref<engine::GameObject> Label(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                      const wording::Wording& words, int fontSize, engine::Vec2 size,
                                      engine::Vec2 position) {
  auto object = engine::GameObject::Create(name, parent);
  Place(*object, {0.5f, 0.5f}, size, position);
  auto* text = object->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kInk;
  // Labels overlap or sit near buttons, so they must not catch taps meant for what lies beneath
  // them.
  text->raycastTarget = false;
  auto* halo = object->AddComponent<engine::Outline>();
  halo->effectColor = {1.0f, 1.0f, 1.0f, 0.8f};
  halo->effectDistance = {2.0f, -2.0f};
  wording::Translate(*object, words);
  return object;
}

// With tile set, the button's own image is the shared tile and the icon becomes a smaller child;
// without it, the icon is the button's image. The onClick may be empty, as for the language
// button, whose listener is added afterwards.
engine::Ref<engine::GameObject> IconButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                           Icon icon, engine::Vec2 size, engine::Vec2 position, bool tile,
                                           std::function<void()> onClick) {
  auto object = engine::GameObject::Create(name, parent);
  Place(*object, {0.5f, 0.5f}, size, position);
  auto& image = AddImage(*object, shell::icons::IconSprite(tile ? Icon::Tile : icon));
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = &image;
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (tile) {
    auto picture = engine::GameObject::Create(name + " Icon", object);
    // The picture takes 72% of the button, so a 400 tile holds a 288 icon. The child ignores taps,
    // leaving them to the button's own image.
    Place(*picture, {0.5f, 0.5f}, size * 0.72f, {0, 4});
    AddImage(*picture, shell::icons::IconSprite(icon)).raycastTarget = false;
  }
  return object;
}

// Turns a MenuControl operation into a click listener. It holds an engine::Ref and looks the
// target up at each tap, so a tap after the menu has gone does nothing.
std::function<void()> Calls(MenuControl& menu, void (MenuControl::*operation)()) {
  engine::Ref<MenuControl> target = &menu;
  return [target, operation] {
    if (MenuControl* m = target.get()) (m->*operation)();
  };
}

// The argument is copied when the listener is made, not read at the tap. That lets the flag loop
// in BuildSettingsPanel give each flag its own language number from one loop variable.
std::function<void()> Calls(MenuControl& menu, void (MenuControl::*operation)(int), int argument) {
  engine::Ref<MenuControl> target = &menu;
  return [target, operation, argument] {
    if (MenuControl* m = target.get()) (m->*operation)(argument);
  };
}

// ---------------------------------------------------------------------------------------------
// Pieces every play scene has

engine::Ref<engine::GameObject> BuildCamera(engine::RgbaF clear) {
  auto object = engine::GameObject::Create(kCameraName);
  object->SetTag(engine::Camera::kMainCameraTag);
  // Set back along z, so that objects lying at z = 0 are in front of the camera and not at its own
  // position.
  object->transform().localPosition = {0, 0, -10};
  auto* camera = object->AddComponent<engine::Camera>();
  camera->backgroundColor = clear;
  object->AddComponent<KameraAyarAta>();
  object->AddComponent<KameraAta>();
  return object;
}

engine::Ref<engine::GameObject> BuildBackground(const std::shared_ptr<engine::Sprite>& picture) {
  auto object = engine::GameObject::Create(shell::kMainBackgroundObject);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
  // Far below the other canvases built here, so the picture stays behind them whatever order they
  // are created in.
  canvas->sortingOrder = -100;
  auto image = engine::GameObject::Create("Background Picture", object);
  Stretch(*image);
  AddImage(*image, picture).raycastTarget = false;
  return object;
}

// Both clips fade the child named kCurtainImageName, so the cover must be created under that same
// name. The reveal state takes its alpha from 1 to 0 in half a second; the other state takes it
// from 0 to 1 and covers the scene before a change.
engine::Ref<engine::GameObject> BuildCurtain() {
  auto object = engine::GameObject::Create(shell::kCurtainObject);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kCurtainSortingOrder;
  auto cover = engine::GameObject::Create(kCurtainImageName, object);
  Stretch(*cover);
  // With no sprite the image is a plain block of colour, which is all the curtain needs.
  auto& image = AddImage(*cover, nullptr);
  image.color = kCurtainColour;
  image.raycastTarget = false;  // taps during a change still land, and the latest change wins
  auto* animator = object->AddComponent<engine::Animator>();
  animator->AddState(shell::kCurtainRevealState, engine::AnimationClip(shell::kCurtainRevealState).Alpha(kCurtainImageName, {{0.0f, 1.0f}, {kCurtainRevealSeconds, 0.0f}}));
  animator->AddState(shell::kCurtainState,
                     engine::AnimationClip(shell::kCurtainState)
                         .Alpha(kCurtainImageName, {{0.0f, 0.0f}, {MenuControl::kCurtainSeconds, 1.0f}}));
  return object;
}

// Despite the object's name and tag, no sound source is added here; the looping music belongs to
// BuildAudioSources.
engine::Ref<engine::GameObject> BuildCarrier() {
  auto object = engine::GameObject::Create(shell::kMusicObject);
  object->SetTag(shell::kMusicTag);
  object->AddComponent<DontLoad>();
  object->AddComponent<TestReklam>();
  return object;
}

engine::Ref<engine::GameObject> BuildAudioSources() {
  auto object = engine::GameObject::Create(shell::kAudioSourcesObject);
  // First, so that a later copy hides before its sources could start.
  object->AddComponent<Norvale::Tintcraft::Logic::AudioSources>();
  // Music plays at half volume so that the click sounds stand out over it. The volume is set
  // through the reference AddSource returns.
  AddSource(*object, Clip(kMusicSound), true).volume = 0.5f;
  // This source starts without a clip, so it stays silent until something gives it one.
  AddSource(*object, nullptr, false);
  auto effects = engine::GameObject::Create(kEffectsName, object);
  AddSource(*effects, Clip(kClickSound), false);
  return object;
}

// Has to run before the menu's parts are built: each part takes this MenuControl to bind its
// buttons and to store its objects in the control's fields. The reference is good for as long as
// the scripts object lives.
MenuControl& BuildScripts() {
  auto object = engine::GameObject::Create(shell::kScriptsObject);
  auto* menu = object->AddComponent<MenuControl>();
  menu->_ses = &AddSource(*object, Clip(kClickSound), false);
  return *menu;
}

engine::Ref<engine::GameObject> BuildUiCanvas(const std::string& name, int sortingOrder) {
  auto object = engine::GameObject::Create(name);
  object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return object;
}

// ---------------------------------------------------------------------------------------------
// The menu's parts

engine::Ref<engine::GameObject> BuildMenuButtons(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu) {
  auto group = Group(canvas, kMenuButtonsName);
  // Both fields name the same group, so hiding through either one hides the title, the mode tiles
  // and the lower row together.
  menu.MenuButtonlar = group;
  menu.MenuButtonObje = group;

  auto title = engine::GameObject::Create(kTitleName, group);
  Place(*title, {0.5f, 1.0f}, {1600, 160}, {0, -50});
  auto* text = title->AddComponent<engine::Text>();
  text->text = engine::CurrentConfig().productName;
  text->fontSize = 120;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kWhite;
  text->raycastTarget = false;
  auto* outline = title->AddComponent<engine::Outline>();
  outline->effectColor = kInk;
  outline->effectDistance = {4.0f, -4.0f};

  // Choosing a mode lights its marker at once; the stored mode lights it at the next start.
  auto puzzle = ModeTile(group, kPuzzleModeName, kPuzzleMarkerName, Icon::Puzzle, wording::kPuzzle, -540,
                         Calls(menu, &MenuControl::HangiModSecili, 0));
  auto colouring = ModeTile(group, kColouringModeName, kColouringMarkerName, Icon::Colouring, wording::kColouring, 540,
                            Calls(menu, &MenuControl::HangiModSecili, 1));
  // The markers are looked up by the names ModeTile gave them, so the same constants must be used
  // in both places.
  menu.PuzzleModSelect = puzzle->FindChild(kPuzzleMarkerName);
  menu.ClorModSelect = colouring->FindChild(kColouringMarkerName);
  // Unlike TogglePair, this sets a fixed result: tapping the mode already chosen leaves its marker
  // lit. A tap on the puzzle tile calls HangiModSecili(0), lights the puzzle marker and puts out
  // the colouring one.
  auto mark = [](engine::Ref<engine::GameObject> on, engine::Ref<engine::GameObject> off) {
    return [on, off] {
      if (on) on->SetActive(true);
      if (off) off->SetActive(false);
    };
  };
  puzzle->GetComponent<engine::Button>()->onClick.AddListener(mark(menu.PuzzleModSelect, menu.ClorModSelect));
  colouring->GetComponent<engine::Button>()->onClick.AddListener(mark(menu.ClorModSelect, menu.PuzzleModSelect));

  auto play = IconButton(group, kPlayName, Icon::Play, {340, 340}, {0, 50}, false,
                         Calls(menu, &MenuControl::SeciliModuBaslat));
  Label(play, std::string(kPlayName) + " Label", wording::kPlay, 64, {420, 80}, {0, -255});

  struct Small {
    const char* name;
    Icon icon;
    // A reference, not a copy, so the wording must outlive the row; the wording constants used
    // here do.
    const wording::Wording& words;
    std::function<void()> onClick;
  };
  const Small row[] = {
      {kSettingsName, Icon::Settings, wording::kSettings, Calls(menu, &MenuControl::AyarlarPanelAcKapat)},
      {kScoreboardName, Icon::Trophy, wording::kBestPlayers, Calls(menu, &MenuControl::NetKonturol)},
      {kMoreGamesName, Icon::MoreGames, wording::kMoreGames, Calls(menu, &MenuControl::OtherGames)},
      {kPrivacyName, Icon::Privacy, wording::kPrivacy, Calls(menu, &MenuControl::DataOpen)},
      {kExitName, Icon::Exit, wording::kExit, Calls(menu, &MenuControl::Back)},
  };
  // Five buttons at steps of 320 land on -640, -320, 0, 320 and 640, centred on the screen. Adding
  // or removing one means changing this start as well, or the row sits off centre.
  float x = -640;
  for (const Small& b : row) {
    auto button = IconButton(group, b.name, b.icon, {160, 160}, {x, -350}, true, b.onClick);
    // Two lines under the button, narrower than the step, so long words part from the next.
    Label(button, std::string(b.name) + " Label", b.words, 34, {290, 90}, {0, -128});
    x += 320;
  }
  return group;
}

// The settings button and this panel's back button call the same operation, AyarlarPanelAcKapat,
// which has to tell opening from closing itself. The panel is built complete, handed to the menu
// and then hidden.
engine::Ref<engine::GameObject> BuildSettingsPanel(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu) {
  auto group = Group(canvas, kSettingsButtonsName);
  menu.setingsButtonlar = group;
  Label(group, "Settings Title", wording::kSettings, 100, {1200, 140}, {0, 400});
  IconButton(group, kSettingsBackName, Icon::Back, {150, 150}, {-820, 420}, true,
             Calls(menu, &MenuControl::AyarlarPanelAcKapat));

  // The shared height of the three tiles. Their labels hang from it at 90 - 230 = -140 and, being
  // 130 high, reach down to -205, just clear of the flags, whose top edge is at -330 + 72 = -258.
  constexpr float kRow = 90;
  // Room for two lines under each tile: the Greek and French for turning pieces take both.
  constexpr float kSettingLabelHeight = 130;
  constexpr engine::Vec2 kTile{300, 300};
  // A rotation "on" tap turns it off, and so on; the shown button says what is in force.
  auto rotationOn = IconButton(group, kRotationOnName, Icon::RotationOn, kTile, {-480, kRow}, true,
                               Calls(menu, &MenuControl::DondurmeAktif, 0));
  // Placed exactly over the "on" button, so the two must not be visible together; TogglePair keeps
  // to that once one of them is tapped.
  auto rotationOff = IconButton(group, kRotationOffName, Icon::RotationOff, kTile, {-480, kRow}, true,
                                Calls(menu, &MenuControl::DondurmeAktif, 1));
  TogglePair(rotationOn, rotationOff);
  menu.DonmeTrue = rotationOn;
  menu.DonmeFalse = rotationOff;
  Label(group, "Rotation Label", wording::kTurningPieces, 50, {460, kSettingLabelHeight}, {-480, kRow - 230});

  // The "on" button turns sound off (MenuControl::Sound), the "off" button back on (Mute).
  auto soundOn = IconButton(group, kSoundOnName, Icon::SoundOn, kTile, {0, kRow}, true, Calls(menu, &MenuControl::Sound));
  auto soundOff = IconButton(group, kSoundOffName, Icon::SoundOff, kTile, {0, kRow}, true, Calls(menu, &MenuControl::Mute));
  TogglePair(soundOn, soundOff);
  // Added to both buttons, so a tap in either direction also calls ButtonSesVer, besides changing
  // the setting and swapping the pair.
  for (const auto& b : {soundOn, soundOff}) b->GetComponent<engine::Button>()->onClick.AddListener(Calls(menu, &MenuControl::ButtonSesVer));
  menu.ONSesButton = soundOn;
  menu.OFFSesButton = soundOff;
  Label(group, "Sound Label", wording::kSound, 50, {460, kSettingLabelHeight}, {0, kRow - 230});

  // Asks for the tile picture as a plain icon, so that IconButton adds no smaller picture and the
  // current flag can take that place. The listener is added by hand because ResimBayraklariAcKapat
  // takes a bool, which neither form of Calls accepts.
  auto language = IconButton(group, kLanguageName, Icon::Tile, kTile, {480, kRow}, false, nullptr);
  engine::Ref<MenuControl> target = &menu;
  language->GetComponent<engine::Button>()->onClick.AddListener([target] {
    if (target) target->ResimBayraklariAcKapat(true);
  });
  auto current = engine::GameObject::Create(kCurrentFlagName, language);
  Place(*current, {0.5f, 0.5f}, {210, 140}, {0, 4});
  auto& currentFlag = AddImage(*current, shell::icons::FlagSprite(DilOlay::kEN));
  currentFlag.raycastTarget = false;
  // The menu keeps the image itself, so it can change the flag shown on the button. Until it does,
  // the flag is the one for DilOlay::kEN.
  menu.SeciliDilresmi = &currentFlag;
  Label(group, "Language Label", wording::kLanguage, 50, {460, kSettingLabelHeight}, {480, kRow - 230});

  // This group stays active while the flags in it are hidden one by one. Opening the row therefore
  // means activating the flags, not the group.
  auto flags = Group(group, kFlagRowName);
  // Emptied first, so that building again does not leave old images in front of the new ones. The
  // list follows the order of kFlagRowLanguages, so an index into it is a place in the row, not a
  // language number.
  menu.BayrakImageList.clear();
  // Each flag is 216 wide and the step is 260, which leaves 44 between neighbours. A fifth flag
  // lands at 520, balancing the first.
  float x = -520;
  for (int dil : kFlagRowLanguages) {
    auto flag = engine::GameObject::Create(kFlagPrefix + std::to_string(dil), flags);
    Place(*flag, {0.5f, 0.5f}, {216, 144}, {x, -330});
    auto& image = AddImage(*flag, shell::icons::FlagSprite(dil));
    flag->AddComponent<engine::Button>()->onClick.AddListener(Calls(menu, &MenuControl::DilDegistir, dil));
    menu.BayrakImageList.emplace_back(&image);
    flag->SetActive(false);  // the row opens from the language button
    x += 260;
  }
  group->SetActive(false);
  return group;
}

engine::Ref<engine::GameObject> BuildNoInternetPanel(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu) {
  auto backdrop = engine::GameObject::Create(kNoInternetName, canvas);
  Stretch(*backdrop);
  AddImage(*backdrop, nullptr).color = kDim;  // takes the taps meant for what lies below
  auto panel = engine::GameObject::Create("No Internet Card", backdrop);
  Place(*panel, {0.5f, 0.5f}, {1000, 640}, {0, 0});
  AddImage(*panel, shell::icons::IconSprite(Icon::Panel));
  auto icon = engine::GameObject::Create("No Internet Icon", panel);
  Place(*icon, {0.5f, 0.5f}, {240, 240}, {0, 140});
  AddImage(*icon, shell::icons::IconSprite(Icon::NoInternet)).raycastTarget = false;
  Label(panel, "No Internet Text", wording::kNoInternet, 50, {860, 150}, {0, -60});
  // The tick lies inside the backdrop that it hides, so closing takes the card, its text and the
  // tick away together.
  engine::Ref<engine::GameObject> hide = backdrop;
  IconButton(panel, kNoInternetCloseName, Icon::Tick, {140, 140}, {0, -220}, false, [hide] {
    if (hide) hide->SetActive(false);
  });
  menu.InternetYokPanel = backdrop;
  backdrop->SetActive(false);
  return backdrop;
}

// The card stays active inside the hidden backdrop, so activating ExitPanel alone brings up the
// question. The tick answers KaydetCevapla with 1 and the cross with 0. BuildMenuScene does not
// call this, so building that scene does not fill these two fields from here.
engine::Ref<engine::GameObject> BuildSaveQuestion(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu) {
  auto backdrop = engine::GameObject::Create(kExitPanelName, canvas);
  Stretch(*backdrop);
  AddImage(*backdrop, nullptr).color = kDim;
  auto panel = engine::GameObject::Create(kSaveQuestionName, backdrop);
  Place(*panel, {0.5f, 0.5f}, {1000, 600}, {0, 0});
  AddImage(*panel, shell::icons::IconSprite(Icon::Panel));
  Label(panel, "Save Question Text", wording::kSaveQuestion, 64, {860, 200}, {0, 120});
  IconButton(panel, kSaveYesName, Icon::Tick, {200, 200}, {-200, -130}, false, Calls(menu, &MenuControl::KaydetCevapla, 1));
  IconButton(panel, kSaveNoName, Icon::Cross, {200, 200}, {200, -130}, false, Calls(menu, &MenuControl::KaydetCevapla, 0));
  menu.ExitPanel = backdrop;
  menu.KaydetSorPanel = panel;
  backdrop->SetActive(false);
  return backdrop;
}

// ---------------------------------------------------------------------------------------------
// The "Menu" scene

void BuildMenuScene() {
  BuildCamera(kSky);
  BuildBackground(shell::icons::IconSprite(Icon::Background));
  BuildCarrier();
  BuildAudioSources();
  // Comes before the parts below, which all store into this control or bind their buttons to it.
  MenuControl& menu = BuildScripts();
  scoreboard::BuildLevelBar();
  auto canvas = BuildUiCanvas(kUiCanvasName);
  auto menuButtons = BuildMenuButtons(canvas, menu);
  // The banner and the share button hang under the menu buttons' group, so they disappear with it
  // when the group is hidden.
  promo::BuildOtherAppBanner(menuButtons, menu);
  auto share = promo::BuildShareButton(menuButtons, menu);
  auto settings = BuildSettingsPanel(canvas, menu);
  // A canvas of its own above the main one, so the no-internet card and the board cover the
  // buttons and the settings.
  auto panels = BuildUiCanvas("Menu Panels", kPanelSortingOrder);
  BuildNoInternetPanel(panels, menu);
  scoreboard::BuildBoard(panels, menu);
  auto parentsCanvas = BuildUiCanvas("Parents Canvas", kParentsSortingOrder);
  // The corner is built first, as the inner call, because the button in the settings panel needs
  // what it returns. The button goes under settings and so is hidden with that panel, while the
  // corner has its own higher canvas.
  parents::BuildParentsButton(settings, parents::BuildParentsCorner(parentsCanvas, menu, share));
  engine::GameObject::Create(kConsentObjectName)->AddComponent<GDPRScript>();
  BuildCurtain();
}

}  // namespace scenes::menu
