// Names and places of the pictures that leave the game.
#include "pictures_out/picture_files.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <system_error>

#include "colouring/shapes_table.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace pictures_out {
namespace {

// Builds file names and stores images under them, in the cache folder or the gallery. Both cache
// pictures are keyed by picture number and share this PNG writer, which drops alpha and returns
// false when encoding gives nothing or the write fails. For one picture the thumbnail must be
// written before the board-size image, because WriteThumbnail deletes the latter. ClampToScreen
// stands apart, trimming a rectangle to pixels that can be read.
bool WriteOpaquePng(const engine::Texture& image, const std::filesystem::path& file) {
  const std::string png = engine::EncodePng(image, engine::PngAlpha::Drop);
  return !png.empty() && engine::App::WriteFile(file, png);
}

}  // namespace

std::filesystem::path ThumbnailPath(int picture) {
  // The album owns the name; it reads what is written here.
  return engine::App::CacheDir() / (std::to_string(picture) + Norvale::Tintcraft::Logic::ShapesTable::kSavedImageSuffix);
}

bool WriteThumbnail(const engine::Texture& image, int picture) {
  std::error_code ignored;  // there is often none to remove
  // Removed before the write, so the older photo is gone even if writing the new thumbnail fails.
  std::filesystem::remove(PuzzlePicturePath(picture), ignored);
  return WriteOpaquePng(image, ThumbnailPath(picture));
}

std::filesystem::path PuzzlePicturePath(int picture) {
  return engine::App::CacheDir() / (std::to_string(picture) + kPuzzlePictureSuffix);
}

bool WritePuzzlePicture(const engine::Texture& image, int picture) {
  return WriteOpaquePng(image, PuzzlePicturePath(picture));
}

std::string GalleryName(int number) { return kGalleryPrefix + std::to_string(number) + kJpegExtension; }

// Range leaves out its upper bound, hence the + 1 that lets 9999 be drawn.
std::string GalleryName() { return GalleryName(engine::Random::Range(kGalleryNumberMin, kGalleryNumberMax + 1)); }

std::string PuzzleGalleryName(int picture, int difficulty, std::string_view timerText) {
  return std::to_string(picture) + std::to_string(difficulty) + std::string(timerText) + kJpegExtension;
}

engine::GalleryPermission SaveToGallery(const engine::Texture& image, const std::string& fileName) {
  const auto permission =
      engine::Gallery::SaveImage(image, engine::App::ProductName(), fileName, kGalleryJpegQuality);
  engine::Log::Line(kPermissionLog + std::string(engine::ToString(permission)));
  return permission;
}

// 9, 5, 7 gives "Screenshot957.png".
std::string ScreenshotName(int hour, int minute, int second) {
  return kScreenshotPrefix + std::to_string(hour) + std::to_string(minute) + std::to_string(second) + kPngExtension;
}

std::string ScreenshotNameNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ScreenshotName(local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<engine::PixelRect> ClampToScreen(engine::PixelRect rect) {
  // Origin as the read-back takes it (whole pixels down), size truncated towards zero.
  const float left = std::floor(rect.x), bottom = std::floor(rect.y);
  // The right edge is measured from the unclamped left: x -10.5 and width 100.9 become left -11
  // and right 89, so 89 pixels remain from x 0.
  const float right = std::min(left + std::trunc(rect.width), static_cast<float>(engine::Screen::width));
  const float top = std::min(bottom + std::trunc(rect.height), static_cast<float>(engine::Screen::height));
  const float x = std::max(left, 0.0f), y = std::max(bottom, 0.0f);
  // Negative sizes and rectangles wholly off screen end here too, as their far edge falls short of
  // the clamped origin.
  if (right - x < 1.0f || top - y < 1.0f) return std::nullopt;
  return engine::PixelRect{x, y, right - x, top - y};
}

}  // namespace pictures_out
