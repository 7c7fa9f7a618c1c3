// The shell's scene objects, built in code: the camera, the background, the scene-change
// curtain, the carrier "Music", the audio sources, the navigation controller on "Scripts", the
// menu's mode choice, button row, settings panel and no-internet panel, the colouring screen's
// save question, and the whole start-up and "Menu" scenes. Every play scene takes the shared
// pieces from here; the menu's pieces are separate so that the menu can be laid out anew.
//
// Call these inside an engine::BuildScope (a scene builder is one), so that every field is set
// before the components wake.
#pragma once

#include <functional>
#include <string>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"
#include "scenes/ui_layout.h"
#include "shell/menu_control.h"
#include "shell/menu_icons.h"
#include "shell/wording.h"

namespace scenes::menu {

// Objects the driver and tests reach by name; the buttons' names have no spaces, so that a
// script can tap them by name.
inline constexpr const char* kCameraName = "Main Camera";
inline constexpr const char* kUiCanvasName = "Menu Canvas";
inline constexpr const char* kTitleName = "Title";
inline constexpr const char* kMenuButtonsName = "Menu Buttons";
inline constexpr const char* kPuzzleModeName = "PuzzleMode";
inline constexpr const char* kColouringModeName = "ColouringMode";
inline constexpr const char* kPuzzleMarkerName = "PuzzleSelected";
inline constexpr const char* kColouringMarkerName = "ColouringSelected";
inline constexpr const char* kPlayName = "PlayButton";
inline constexpr const char* kSettingsName = "SettingsButton";
inline constexpr const char* kScoreboardName = "ScoreboardButton";
inline constexpr const char* kMoreGamesName = "MoreGamesButton";
inline constexpr const char* kPrivacyName = "PrivacyButton";
inline constexpr const char* kExitName = "ExitButton";
inline constexpr const char* kSettingsButtonsName = "Settings Buttons";
inline constexpr const char* kRotationOnName = "RotationOn";
inline constexpr const char* kRotationOffName = "RotationOff";
inline constexpr const char* kSoundOnName = "SoundOn";
inline constexpr const char* kSoundOffName = "SoundOff";
inline constexpr const char* kLanguageName = "LanguageButton";
inline constexpr const char* kCurrentFlagName = "CurrentFlag";
inline constexpr const char* kFlagRowName = "Flags";
// A flag button is "Flag" + its language number ("Flag2" is French).
inline constexpr const char* kFlagPrefix = "Flag";
inline constexpr const char* kSettingsBackName = "SettingsBack";
inline constexpr const char* kNoInternetName = "No Internet";
inline constexpr const char* kNoInternetCloseName = "NoInternetClose";
inline constexpr const char* kExitPanelName = "Exit Panel";
inline constexpr const char* kSaveQuestionName = "Save Question";
inline constexpr const char* kSaveYesName = "SaveYes";
inline constexpr const char* kSaveNoName = "SaveNo";
inline constexpr const char* kLogoMarkName = "Logo Mark";
inline constexpr const char* kConsentObjectName = "GDPR";      // carries the consent step

// Over the screen behind a question: the colouring screen's questions dim with it too.
inline constexpr engine::RgbaF kQuestionDim{0.10f, 0.12f, 0.25f, 0.45f};

// The flag row's languages, left to right: the order MenuControl::BayrakIndex expects.
inline constexpr int kFlagRowLanguages[] = {DilOlay::kFR, DilOlay::kGR, DilOlay::kES, DilOlay::kTR, DilOlay::kEN};

// --- placing UI (scenes/ui_layout.h), reachable as menu:: where the scenes have long called it ---
using scenes::AddImage;
using scenes::Place;
using scenes::Stretch;
// A translated label centred in its rect.
engine::Ref<engine::GameObject> Label(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                      const shell::wording::Wording& wording, int fontSize, engine::Vec2 size,
                                      engine::Vec2 position);
// A button showing a picture; with `tile`, the picture sits on a white card.
engine::Ref<engine::GameObject> IconButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                           shell::icons::Icon icon, engine::Vec2 size, engine::Vec2 position,
                                           bool tile, std::function<void()> onClick);
// A listener that calls an operation of the controller while it lives.
std::function<void()> Calls(MenuControl& menu, void (MenuControl::*operation)());
std::function<void()> Calls(MenuControl& menu, void (MenuControl::*operation)(int), int argument);

// --- pieces every play scene has ---
engine::Ref<engine::GameObject> BuildCamera(engine::RgbaF clear);
// "Main Background": a canvas drawn by the camera, behind everything, showing the picture.
engine::Ref<engine::GameObject> BuildBackground(const std::shared_ptr<engine::Sprite>& picture);
// "Screen Background": over everything, fades in with "Scene Animation" and out at scene start.
engine::Ref<engine::GameObject> BuildCurtain();
engine::Ref<engine::GameObject> BuildCarrier();
engine::Ref<engine::GameObject> BuildAudioSources();
// "Scripts" with the controller and its click.
MenuControl& BuildScripts();
engine::Ref<engine::GameObject> BuildUiCanvas(const std::string& name, int sortingOrder = 0);

// --- the menu's parts; each sets the controller fields it provides ---
// Title, mode tiles with their markers, the start button, and the bottom row of buttons.
engine::Ref<engine::GameObject> BuildMenuButtons(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu);
// Rotation, sound, and the language with its flag row; hidden until opened.
engine::Ref<engine::GameObject> BuildSettingsPanel(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu);
engine::Ref<engine::GameObject> BuildNoInternetPanel(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu);

// The colouring screen's question on leaving: keep the picture or not. Hidden until Back.
engine::Ref<engine::GameObject> BuildSaveQuestion(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu);

// --- whole scenes ---
void BuildMenuScene();
// The start-up screen: a logo and the product name, then "Menu" after five seconds.
void BuildLogoScene();

}  // namespace scenes::menu
