// Where pictures that leave the game go, and under which names: the album thumbnail of a picture
// in the cache folder and gallery images in the album named after the product. Also the part of
// a screen rectangle that can be read back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "colouring/shapes_table.h"
#include "platform/gallery.h"
#include "platform/rendering.h"
#include "platform/settings_store.h"

namespace pictures_out {

inline constexpr const char* kGalleryPrefix = "Tavik & Morlen";
inline constexpr const char* kJpegExtension = ".jpg";
inline constexpr const char* kPngExtension = ".png";
inline constexpr const char* kPermissionLog = "İzin durumu: ";
inline constexpr int kGalleryJpegQuality = 100;
// Gallery numbers are drawn from 1 to 9999; two saves may draw the same one.
inline constexpr int kGalleryNumberMin = 1;
inline constexpr int kGalleryNumberMax = 9999;

// The cache folder joined with n + " - Images.png", the name the album looks for.
std::filesystem::path ThumbnailPath(int picture);
// Beside the thumbnail: n + " - Images.puzzle.png", the colouring at the size the puzzle board
// needs, kept only when the thumbnail is smaller than that.
inline constexpr const char* kPuzzlePictureSuffix = " - Images.puzzle.png";
inline constexpr const char* kPuzzlePictureWhat = "board-size picture";
// Why a picture of the album's is set aside, as the album says it.
inline constexpr const char* kPictureDoesNotDecode = Norvale::Tintcraft::Logic::ShapesTable::kDoesNotDecode;
std::filesystem::path PuzzlePicturePath(int picture);

// A save in one step: the colouring's batch of the settings store, the album thumbnail (24-bit
// PNG) and the board-size picture are all the new ones afterwards, or all the earlier ones, after
// a kill or a full disk at any write. Without a board-size picture an earlier one goes (the
// thumbnail is large enough); without a thumbnail both go (there was no photo). False, with an
// error line, when the save was not made; the earlier save is then whole.
//
// The pictures are written beside their names first; the batch carries n + " Shape -Pictures",
// what is left to do with them, and a save cut short after the store took it is finished by
// FinishInterruptedSaves at the next start (before it, the pictures are taken back).
inline constexpr const char* kSavePicturesKey = " Shape -Pictures";
inline constexpr const char* kNotSavedLog = "the colouring could not be saved: picture ";
inline constexpr const char* kCannotPlaceLog = "cannot put a saved picture in place: ";
bool SaveColouring(int picture, const engine::SettingsBatch& colouring, const engine::Texture* thumbnail,
                   const engine::Texture* boardPicture);
void FinishInterruptedSaves(int pictures);

// "Tavik & Morlen" + k + ".jpg"; without an argument k is drawn from the random source.
std::string GalleryName(int number);
std::string GalleryName();
// The puzzle's picture number, difficulty and timer text as shown, run together, + ".jpg".
std::string PuzzleGalleryName(int picture, int difficulty, std::string_view timerText);
// Saves into the album named after the product and logs the permission state: a refusal is
// only reported, never stops the caller.
engine::GalleryPermission SaveToGallery(const engine::Texture& image, const std::string& fileName);

// The rectangle with origin and size cut to whole pixels, then to the part inside the screen;
// none when nothing of it is on screen.
std::optional<engine::PixelRect> ClampToScreen(engine::PixelRect rect);

}  // namespace pictures_out
