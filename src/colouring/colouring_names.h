// Names of the colouring screen's objects and settings that other code looks up or builds. A
// leaf header (it includes nothing), so any game folder may include it; the board's own names
// are in drawing_board/board_names.h.
#pragma once

namespace Norvale::Tintcraft::Logic {

inline constexpr const char* kShapesManagerObject = "ShapesManager";  // the picture registry
inline constexpr const char* kShapesCanvasObject = "ShapesCanvas";    // the live pictures' canvas
inline constexpr const char* kShapesObject = "Shapes";  // its child n: the tap-to-colour picture n
inline constexpr const char* kAreaObject = "Area";      // its child n: picture n's drawings
inline constexpr const char* kMiddleCameraObject = "MiddleCamera";
// The layer that only the middle camera draws (the drawing contents) is named after it.
inline constexpr const char* kMiddleCameraLayer = kMiddleCameraObject;
inline constexpr const char* kPartsChild = "Parts";  // a picture's parts, filled by the fill tool

// Colouring-time experience not yet given to the level bar (float), written by BoyamaZaman and
// handed on by the menu.
inline constexpr const char* kArtiVerilecekExpKey = "ArtiVerilecekExp";
// The most experience a stored amount (this one, the puzzle points waiting for the level bar,
// the experience towards the next level) ever holds: more than a lifetime of play (a hard puzzle
// with turned pieces brings 18, colouring one every 12 seconds), and few enough levels that the
// bar climbs through them at once. Writers stop there; a larger stored amount is damage.
inline constexpr float kMostExperience = 100000.0f;

}  // namespace Norvale::Tintcraft::Logic
