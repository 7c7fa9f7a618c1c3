// The puzzle half's scene objects, built in code: the balloons that both the puzzle and the
// colouring screen let go, and the whole "Pictures" and "Puzzle" scenes.
//
// Call these inside an engine::BuildScope (a scene builder is one).
#pragma once

#include <memory>
#include <string>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "puzzle/balon_olay.h"

namespace scenes::puzzle_scene {

// Names the driver and the tests reach; no spaces in the buttons' names, so a script can tap
// them by name.
inline constexpr const char* kPicturesCanvasName = "Pictures Canvas";
inline constexpr const char* kPictureListName = "Picture List";
inline constexpr const char* kPictureButtonPrefix = "Picture";   // + 1..12
inline constexpr const char* kOwnPictureButtonPrefix = "MyPicture";  // + 1..12, the child's colouring
inline constexpr const char* kStarGroupPrefix = "Stars ";        // + 1..12
inline constexpr const char* kLevelButtonPrefix = "Level";       // + 1..3
inline constexpr const char* kStarTotalName = "Star Total";
inline constexpr const char* kBackButtonName = "BackButton";
inline constexpr const char* kChosenPictureName = "Chosen Picture";

inline constexpr const char* kBoardCanvasName = "Puzzle Canvas";
inline constexpr const char* kBoardPictureName = "Board Picture";
inline constexpr const char* kBoardPrefix = "Board ";            // + 1..3
inline constexpr const char* kFrameName = "Frame";
inline constexpr const char* kTableName = "Table";
inline constexpr const char* kLeftTrayName = "Left Tray";
inline constexpr const char* kRightTrayName = "Right Tray";
inline constexpr const char* kOverlayName = "Board Hand";
inline constexpr const char* kTimerName = "Timer";
inline constexpr const char* kPeekButtonName = "PeekButton";
inline constexpr const char* kPeekPictureName = "Peek Picture";
inline constexpr const char* kLeftScrollName = "LeftScrollButton";
inline constexpr const char* kRightScrollName = "RightScrollButton";
inline constexpr const char* kLeftScrollBackName = "LeftScrollBackButton";
inline constexpr const char* kRightScrollBackName = "RightScrollBackButton";
inline constexpr const char* kHelpButtonName = "HelpButton";
inline constexpr const char* kHelpStartName = "Help Start";
inline constexpr const char* kHelpRestState = "Rest";
inline constexpr const char* kHelpPulseState = "Pulse";
inline constexpr const char* kTurnHintName = "Turn Hint";
inline constexpr const char* kEndPanelName = "End Panel";
inline constexpr const char* kReplayName = "ReplayButton";
inline constexpr const char* kNextName = "NextButton";
inline constexpr const char* kPhotoName = "PhotoButton";
inline constexpr const char* kHomeName = "HomeButton";
inline constexpr const char* kBalloonsName = "Balloons";

// A picture of the game's art, or none while the build has not made it.
std::shared_ptr<engine::Sprite> Art(const std::string& path);
// A bold number (the clock, the star total) in the ink of the menus, not hit by pointers.
engine::Text& NumberText(const engine::Ref<engine::GameObject>& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 size, int fontSize);

// Four balloons under `parent` that float up and hide again, and the controller on
// `controllerObject` that lets them go.
BalonOlay& BuildBalloons(const engine::Ref<engine::GameObject>& parent, engine::GameObject& controllerObject);

void BuildPicturesScene();
void BuildPuzzleScene();

}  // namespace scenes::puzzle_scene
