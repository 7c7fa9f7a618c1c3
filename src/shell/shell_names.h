// Names the app shell shares with the rest of the game: the scenes, and the objects and tags that
// outlive a scene or that several screens look up. Names owned by the colouring screen are taken
// over from its names headers, so each is written once.
#pragma once

#include "colouring/colouring_names.h"
#include "drawing_board/board_names.h"

namespace shell {

// --- scenes ---
inline constexpr const char* kLogoScene = "Logo";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kPicturesScene = "Pictures";
inline constexpr const char* kPuzzleScene = "Puzzle";
inline constexpr const char* kAlbumScene = "Album";
inline constexpr const char* kColoringScene = "Coloring";

// Build positions. "Next picture" in the puzzle loads position 2 by number, so the puzzle must
// sit there; "one scene back" steps down this order.
inline constexpr int kLogoPosition = 0;
inline constexpr int kMenuPosition = 1;
inline constexpr int kPuzzlePosition = 2;
inline constexpr int kPicturesPosition = 3;
inline constexpr int kAlbumPosition = 4;
inline constexpr int kColoringPosition = 5;

// --- objects looked up by name ---
inline constexpr const char* kScriptsObject = "Scripts";            // carries the MenuControl
inline constexpr const char* kCurtainObject = "Screen Background";  // the scene-change curtain
inline constexpr const char* kCurtainState = "Scene Animation";  // closes it
inline constexpr const char* kCurtainRevealState = "Reveal";       // opens it on a new scene
inline constexpr const char* kMusicObject = "Music";                // the puzzle choice carrier
inline constexpr const char* kAudioSourcesObject = "AudioSources";
using Norvale::Tintcraft::Logic::kShapesManagerObject;
using Norvale::Tintcraft::Logic::kShapesCanvasObject;
inline constexpr const char* kSelectedPhotoObject = "Selected Photo";
inline constexpr const char* kLevelsPanelObject = "Levels";          // difficulty panel of "Pictures"
inline constexpr const char* kSceneObjectsObject = "Scene Objects";  // its child 0: the picture list
using Norvale::Tintcraft::Logic::kCanvasObject;  // saving and photos in "Coloring"
using Norvale::Tintcraft::Logic::kDrawObject;
using Norvale::Tintcraft::Logic::kBoardObject;            // the drawing board's controller
using Norvale::Tintcraft::Logic::kCleanPictureOperation;  // on it: take the picture back
using Norvale::Tintcraft::Logic::kMostExperience;  // bounds the amounts the menu hands over
inline constexpr const char* kMainBackgroundObject = "Main Background";

// --- tags ---
inline constexpr const char* kMusicTag = "Music";
inline constexpr const char* kLevelCanvasTag = "LevelCanvas";

}  // namespace shell
