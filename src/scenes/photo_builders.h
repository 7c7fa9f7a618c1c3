// Builders of the colouring screen's photo pieces: the photo component on "Canvas" wired to the
// board, the white flash over the whole screen with its shutter sound, and the camera button.
//
// Call them inside the same engine::BuildScope as BuildDrawingBoard (a scene builder is one).
#pragma once

#include <memory>

#include "pictures_out/resimcek.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/coloring_builders.h"

namespace scenes::photo {

inline constexpr const char* kFlashCanvasObject = "Flash";
inline constexpr const char* kFlashImageObject = "Flash Image";
inline constexpr const char* kCameraButtonObject = "CameraButton";
inline constexpr const char* kShutterSound = "Sounds/camera_shutter";
inline constexpr const char* kCameraIcon = "UI/camera";
inline constexpr const char* kNotSavedObject = "NotSaved";
inline constexpr const char* kNotSavedCross = "UI/no";
// Over the whole game, under the scene-change curtain.
inline constexpr int kFlashSortingOrder = 900;

// A hidden white image over the whole screen, on its own canvas; its object carries the shutter.
engine::Ref<engine::Image> BuildFlash(const std::shared_ptr<engine::AudioClip>& shutter);

// Resimcek on the board's "Canvas": the drawing camera (with its zoom) to reset and to project
// the pictures, the board's pen-size panel, a new flash with the game's shutter, and the
// interface to hide during the crop (not "Canvas" itself, which carries the photo).
engine::Ref<Resimcek> AddPhotoTaker(const coloring::Board& board, const engine::Ref<engine::GameObject>& hiddenInterface);

// The sign that a picture was not kept: the camera with a cross, large in the middle of the
// screen, over the board and under the flash; hidden until a save fails.
engine::Ref<engine::GameObject> BuildNotSavedSign();

// A board control showing the camera that photographs the picture without leaving.
engine::Ref<engine::Button> BuildCameraButton(const engine::Ref<engine::GameObject>& parent, Resimcek& photo,
                                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

}  // namespace scenes::photo
