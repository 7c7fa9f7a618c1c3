// Names and places of the pictures that leave the game, and the save of a colouring with its
// pictures in one step.
#include "pictures_out/picture_files.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "colouring/shapes_table.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/timing.h"

namespace pictures_out {

std::filesystem::path ThumbnailPath(int picture) {
  // The album owns the name; it reads what is written here.
  return engine::App::CacheDir() / (std::to_string(picture) + Norvale::Tintcraft::Logic::ShapesTable::kSavedImageSuffix);
}

std::filesystem::path PuzzlePicturePath(int picture) {
  return engine::App::CacheDir() / (std::to_string(picture) + kPuzzlePictureSuffix);
}

namespace {

// A save's pictures wait beside their final names until the store has the colouring.
constexpr const char* kPendingSuffix = ".new";
// What the store's marker says the pending save still has to do: 'T' put the new thumbnail in
// place, 'B' the new board-size picture, 'b' take the old board-size picture away (the new
// thumbnail is large enough), 'x' take both away (the save had no photo).
constexpr char kNewThumbnail = 'T', kNewBoard = 'B', kNoBoard = 'b', kNoPictures = 'x';

std::filesystem::path Pending(const std::filesystem::path& file) {
  std::filesystem::path pending = file;
  pending += kPendingSuffix;
  return pending;
}

std::string MarkerKey(int picture) { return std::to_string(picture) + kSavePicturesKey; }

// Moves the pending file over the final one, or takes the final one away; true when the file
// is as the save wants it.
bool PutInPlace(const std::filesystem::path& file, bool replace) {
  std::error_code error;
  const auto pending = Pending(file);
  if (replace) {
    // Gone already means moved by an earlier try: the marker is only written once it exists.
    if (!std::filesystem::exists(pending, error)) return true;
    std::filesystem::rename(pending, file, error);
  } else {
    std::filesystem::remove(file, error);
  }
  if (error) engine::Log::Error(kCannotPlaceLog + file.filename().string() + ": " + error.message());
  return !error;
}

void RemovePending(int picture) {
  std::error_code ignored;  // there is often none
  std::filesystem::remove(Pending(ThumbnailPath(picture)), ignored);
  std::filesystem::remove(Pending(PuzzlePicturePath(picture)), ignored);
}

// The writes that put back what the batch would change, as the store holds it now.
engine::SettingsBatch Undoing(const engine::SettingsBatch& batch) {
  engine::SettingsBatch undo;
  for (const auto& write : batch.writes()) {
    if (!engine::Settings::HasKey(write.key)) {
      undo.DeleteKey(write.key);
      continue;
    }
    switch (write.kind) {
      case engine::SettingKind::Int:
        undo.SetInt(write.key, engine::Settings::GetInt(write.key));
        break;
      case engine::SettingKind::Float:
        undo.SetFloat(write.key, engine::Settings::GetFloat(write.key));
        break;
      case engine::SettingKind::Text:
        undo.SetString(write.key, engine::Settings::GetString(write.key));
        break;
    }
  }
  return undo;
}

// Finishes the step the marker names, or takes back pending pictures no marker names.
bool FinishSave(int picture) {
  const std::string marker = MarkerKey(picture);
  if (!engine::Settings::HasKey(marker)) {
    // Cut short before the store had it: the earlier save stands, its pictures with it.
    RemovePending(picture);
    return true;
  }
  const std::string steps = engine::Settings::GetString(marker);
  const bool none = steps.find(kNoPictures) != std::string::npos;
  bool placed = PutInPlace(ThumbnailPath(picture), !none && steps.find(kNewThumbnail) != std::string::npos);
  if (none || steps.find(kNoBoard) != std::string::npos) placed = PutInPlace(PuzzlePicturePath(picture), false) && placed;
  if (steps.find(kNewBoard) != std::string::npos) placed = PutInPlace(PuzzlePicturePath(picture), true) && placed;
  if (!placed) return false;
  engine::SettingsBatch done;
  done.DeleteKey(marker);
  return engine::Settings::Commit(done);
}

}  // namespace

void FinishInterruptedSaves(int pictures) {
  for (int picture = 0; picture < pictures; ++picture) FinishSave(picture);
}

bool SaveColouring(int picture, const engine::SettingsBatch& colouring, const engine::Texture* thumbnail,
                   const engine::Texture* boardPicture) {
  // A step left unfinished first, so that the marker below is this save's alone.
  if (!FinishSave(picture)) return false;
  std::string steps;
  const auto writePending = [&](const engine::Texture& image, const std::filesystem::path& file) {
    const std::string png = engine::EncodePng(image, engine::PngAlpha::Drop);
    return !png.empty() && engine::App::WriteFile(Pending(file), png);
  };
  bool written = true;
  if (thumbnail == nullptr) {
    steps += kNoPictures;
  } else {
    written = writePending(*thumbnail, ThumbnailPath(picture));
    steps += kNewThumbnail;
    if (boardPicture != nullptr) {
      written = written && writePending(*boardPicture, PuzzlePicturePath(picture));
      steps += kNewBoard;
    } else {
      steps += kNoBoard;
    }
  }
  engine::SettingsBatch batch = colouring;
  batch.SetString(MarkerKey(picture), steps);
  const engine::SettingsBatch undo = Undoing(batch);
  if (!written || !engine::Settings::Commit(batch)) {
    RemovePending(picture);
    // The store keeps what it could not write in memory and writes it later; it must not keep
    // a colouring whose pictures are gone.
    if (written) engine::Settings::Commit(undo);
    engine::Log::Error(kNotSavedLog + std::to_string(picture));
    return false;
  }
  engine::Settings::Save();
  // From here the save is made: a kill before the end is finished at the next start.
  FinishSave(picture);
  return true;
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
