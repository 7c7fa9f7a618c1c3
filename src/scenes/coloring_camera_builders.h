// The colouring screen's pieces beyond the drawing board: pan and zoom on the drawing camera,
// the magnifier camera's follower, the drawing canvas that outlives scenes, the tool ring, and
// tap-to-colour with its stored fills and colouring time. Each takes what BuildDrawingBoard made.
//
// Call them inside the same engine::BuildScope as BuildDrawingBoard (a scene builder is one), so
// that their fields are set before anything wakes.
#pragma once

#include "colouring/kaydir_button.h"
#include "platform/scene.h"
#include "scenes/coloring_builders.h"

namespace scenes::coloring {

inline constexpr const char* kFloodFillObject = "FloodFill";
inline constexpr const char* kRingIdleState = "Idle";

// CameraZoom and CameraDrag on the drawing camera's object, CursorZoomCamera on the magnifier
// camera, DrawCanvas on "Draw".
void AddCameraControls(const Board& board);

// The held zoom buttons, on the board's canvas: while one is held the picture grows or shrinks
// back. `position` is the zoom-in button's centre from the canvas's bottom-left corner; the
// zoom-out one sits to its right.
inline constexpr const char* kZoomInButtonObject = "ZoomInButton";
inline constexpr const char* kZoomOutButtonObject = "ZoomOutButton";
void BuildZoomButtons(const Board& board, const std::shared_ptr<engine::Sprite>& zoomIn,
                      const std::shared_ptr<engine::Sprite>& zoomOut, engine::Vec2 position, float size);

// Makes a picture template a tap-to-colour picture (BoyanObje and the tag the history finds it
// by). Apply to the templates before they go into BoardArt.
void MakeTapToColour(engine::GameObject& pictureTemplate);

// The flood fill (once per app run), DataManager on "Canvas" and the colouring-time counter.
void AddTapToColour(const Board& board);

// The ring on the tools panel: its slots are the panel's children, its buttons the tools
// (tagged "Tool"), the tools' colours are tagged "Group" for the random pick, and the slides
// "Sol" / "Sag" move every slot towards its neighbour for the half second before a turn.
engine::Ref<KaydirButton> BuildToolRing(const Board& board);

}  // namespace scenes::coloring
