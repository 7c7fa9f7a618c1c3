// The level bar (the persistent "LevelCanvas") and the menu's best-players board.
#pragma once

#include "platform/scene.h"
#include "shell/menu_control.h"

namespace scenes::scoreboard {

// Objects the driver and tests reach by name.
inline constexpr const char* kLevelCanvasName = "LevelCanvas";
inline constexpr const char* kLevelBarName = "Level Bar";
inline constexpr const char* kLevelFillName = "Level Fill";
inline constexpr const char* kLevelStarName = "Level Star";
inline constexpr const char* kLevelNumberName = "Level Number";
inline constexpr const char* kBoardName = "Best Players Board";
inline constexpr const char* kBoardListName = "Player List";
inline constexpr const char* kOwnRowName = "Own Row";
inline constexpr const char* kSpinnerName = "Board Spinner";
inline constexpr const char* kNoConnectionName = "Board No Connection";
inline constexpr const char* kBoardCloseName = "BoardClose";
// Over every scene's own canvases; a panel meant to dim the star too draws above it.
inline constexpr int kLevelBarSortingOrder = 20;
inline constexpr const char* kRowTemplateName = "Player Row";
inline constexpr const char* kRowRankName = "Rank";
inline constexpr const char* kRowRankNumberName = "Rank Number";
inline constexpr const char* kRowNameName = "Name";
inline constexpr const char* kRowLevelName = "Level";

// The level bar: child 0 the fill bar, child 1 the star with the level number (the children
// the menu shows and hides). Every scene with the navigation controller builds one; the copy
// of a later scene removes itself.
engine::Ref<engine::GameObject> BuildLevelBar();

// The board, hidden until the connectivity check opens it; it sets the controller's fields for
// the board.
engine::Ref<engine::GameObject> BuildBoard(const engine::Ref<engine::GameObject>& canvas, MenuControl& menu);

}  // namespace scenes::scoreboard
