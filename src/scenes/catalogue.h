// The twelve colouring pictures as scene data: one template per picture (the line picture as a
// paintable UI image, with its colourable parts for the pictures that have them), the picture
// registry and live-picture canvas built over them, and the builders of the two scenes that
// show them, "Album" and "Coloring".
#pragma once

#include <string>
#include <vector>

#include "colouring/colouring_names.h"
#include "colouring/shapes_canvas.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "scenes/coloring_builders.h"

namespace scenes::catalogue {

inline constexpr int kPictureCount = 12;
// Side of a picture on the 1920 x 1080 frame: as large as the space between the tool column
// and the colour panel allows.
inline constexpr float kPictureSide = 860.0f;
// Pictures sit a little below the middle of the screen, clear of the buttons along the top.
inline constexpr float kPictureDrop = -20.0f;
// Part sprites start far below the first stroke's draw order, so strokes and stamps cover parts
// that were never filled.
inline constexpr int kFirstPartOrder = -100;
// The live pictures draw under every part, stroke and stamp.
inline constexpr int kPicturesCanvasOrder = -1000;
using Norvale::Tintcraft::Logic::kPartsChild;
inline constexpr const char* kTemplatePrefix = "Line Picture ";

// A part's picture cut to its visible pixels and a clear rim of kTrimRim: a part covers a
// little of its 1024 x 1024 picture, and the rest would be uploaded and blended for nothing.
// Drawn over `side` local units for the whole picture, at the whole picture's sharpness, it
// covers exactly the pixels the whole picture would.
inline constexpr int kTrimRim = 2;
std::shared_ptr<engine::Sprite> TrimmedSprite(const engine::Texture& whole, float side);

// Resource paths of picture `number` (1-based, as the child sees it).
std::string LinePath(int number);
std::string ModelPath(int number);
std::string PartsFolder(int number);

// The template of picture `number`: built on first use and found by name afterwards, since
// templates outlive scenes. Its texture is its own copy, so painting it leaves the shared one
// alone. None (with an error line from the registry) when the line picture is missing.
engine::Ref<engine::GameObject> PictureTemplate(int number);
// All twelve, in catalogue order (entry i is picture i + 1).
std::vector<engine::Ref<engine::GameObject>> PictureTemplates();

// The pictures a scene puts into its "ShapesManager": all twelve in the first scene that builds
// the registry, none later, since the later copy only removes itself.
std::vector<engine::Ref<engine::GameObject>> CataloguePictures();
// "ShapesManager" and "ShapesCanvas" over the twelve pictures, drawn by `camera` (none in
// scenes without a drawing camera). The first scene that builds them keeps them for the run.
engine::Ref<Norvale::Tintcraft::Logic::ShapesCanvas> BuildCatalogue(const engine::Ref<engine::Camera>& camera);
// Puts the live pictures' canvas in the drawing layer, under every part, stroke and stamp, and
// the pictures in their place on screen.
void PlacePicturesUnderDrawings();

// The pens, paint can, stamps and hand of the colouring screen, with their colours and stamps.
std::vector<coloring::ToolArt> ToolArts();
// Everything the drawing board shows, from the build's art.
coloring::BoardArt GameBoardArt();

// --- the scenes ---
void BuildAlbumScene();
void BuildColoringScene();

}  // namespace scenes::catalogue
