// Names of the drawing board that other code looks up, builds or sends. A leaf header (it
// includes nothing), so any game folder may include it.
#pragma once

namespace Norvale::Tintcraft::Logic {

inline constexpr const char* kBoardObject = "Buttons and Colors";  // carries the board's controller
inline constexpr const char* kDrawObject = "Draw";      // the board's world side, parent of "Area"
inline constexpr const char* kCanvasObject = "Canvas";  // carries the screenshot and balloon components
inline constexpr const char* kDrawingLayer = "Background";  // strokes, stamps and picture parts

// Asks the balloon component on "Canvas" for a balloon, with the id of the occasion (int).
inline constexpr const char* kBalloonOperation = "BalonGelsin";
// Asks the board to take back everything on the picture on screen (the bin, or no to saving).
inline constexpr const char* kCleanPictureOperation = "CleanCurrentShapeScreen";
// Asks the stored colouring on "Canvas" to put itself on the picture on screen, unless this run
// already did.
inline constexpr const char* kLoadStoredOperation = "LoadHistoryOnce";
// Tells the photo component on "Canvas" that the picture on screen is about to make way for
// another (Next, Previous, the arrow keys): photographed as it is, it can show on its album card.
inline constexpr const char* kPictureLeavingOperation = "PictureLeaving";

}  // namespace Norvale::Tintcraft::Logic
