// Where pictures that leave the game go, and under which names: the album thumbnail of a picture
// in the cache folder, gallery images in the album named after the product, and time-stamped
// screenshots. Also the part of a screen rectangle that can be read back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gallery.h"
#include "platform/rendering.h"

namespace pictures_out {

inline constexpr const char* kGalleryPrefix = "Tavik & Morlen";
inline constexpr const char* kJpegExtension = ".jpg";
inline constexpr const char* kScreenshotPrefix = "Screenshot";
inline constexpr const char* kPngExtension = ".png";
inline constexpr const char* kPermissionLog = "İzin durumu: ";
inline constexpr int kGalleryJpegQuality = 100;
// Gallery numbers are drawn from 1 to 9999; two saves may draw the same one.
inline constexpr int kGalleryNumberMin = 1;
inline constexpr int kGalleryNumberMax = 9999;

// The cache folder joined with n + " - Images.png", the name the album looks for.
std::filesystem::path ThumbnailPath(int picture);
// Writes the image as a 24-bit PNG over any earlier thumbnail of that picture. A board-size photo
// of the earlier colouring goes with it, so a puzzle is never cut from an older colouring.
bool WriteThumbnail(const engine::Texture& image, int picture);
// Beside the thumbnail: n + " - Images.puzzle.png", the colouring at the size the puzzle board
// needs, kept only when the thumbnail is smaller than that.
inline constexpr const char* kPuzzlePictureSuffix = " - Images.puzzle.png";
std::filesystem::path PuzzlePicturePath(int picture);
bool WritePuzzlePicture(const engine::Texture& image, int picture);

// "Tavik & Morlen" + k + ".jpg"; without an argument k is drawn from the random source.
std::string GalleryName(int number);
std::string GalleryName();
// The puzzle's picture number, difficulty and timer text as shown, run together, + ".jpg".
std::string PuzzleGalleryName(int picture, int difficulty, std::string_view timerText);
// Saves into the album named after the product and logs the permission state: a refusal is
// only reported, never stops the caller.
engine::GalleryPermission SaveToGallery(const engine::Texture& image, const std::string& fileName);

// "Screenshot" + hour + minute + second + ".png", each in decimal without padding.
std::string ScreenshotName(int hour, int minute, int second);
// The same for the local time now, 24-hour clock.
std::string ScreenshotNameNow();

// The rectangle with origin and size cut to whole pixels, then to the part inside the screen;
// none when nothing of it is on screen.
std::optional<engine::PixelRect> ClampToScreen(engine::PixelRect rect);

}  // namespace pictures_out
