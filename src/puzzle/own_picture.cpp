// Finding and loading the child's saved colouring of a puzzle picture.
#include "puzzle/own_picture.h"

#include <algorithm>
#include <cmath>

#include "pictures_out/picture_files.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "puzzle/piece_shapes.h"
#include "puzzle/piece_templates.h"

namespace puzzle {
namespace {

// What float rounding leaves of a size that is exactly enough.
constexpr float kSlack = 1e-3f;

std::shared_ptr<engine::Sprite> Whole(const std::shared_ptr<engine::Texture>& texture) {
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
}

// Cache files are numbered by catalogue index, from 0; puzzle pictures from 1.
int CacheIndex(int picture) { return picture - 1; }

// The board-size photo when there is one: it is only ever written when the thumbnail is too small.
std::filesystem::path SourceFile(int picture) {
  const auto photo = pictures_out::PuzzlePicturePath(CacheIndex(picture));
  return engine::App::FileExists(photo) ? photo : pictures_out::ThumbnailPath(CacheIndex(picture));
}

}  // namespace

engine::Vec2 BoardPictureSize(float aspect) {
  // The board shows all of the picture but a hair round it.
  float width = 0, height = 0;
  for (int d = 1; d <= 3; ++d) {
    const BoardGeometry g = BoardGeometry::For(d);
    width = std::max(width, g.boardSize.x * kShapePixelsPerUnit / (1.0f - 2.0f * kPictureEdgeShare));
    height = std::max(height, g.boardSize.y * kShapePixelsPerUnit / (1.0f - 2.0f * kPictureEdgeShare));
  }
  if (aspect > 0) {
    if (width < height * aspect) {
      width = height * aspect;
    } else {
      height = width / aspect;
    }
  }
  return {std::ceil(width - kSlack), std::ceil(height - kSlack)};
}

bool FitsBoard(int width, int height, float plainAspect) {
  if (width <= 0 || height <= 0 || !(plainAspect > 0)) return false;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The cut is made in shares of the picture, so any other shape would cut other pieces.
  if (std::fabs(w - h * plainAspect) > std::max(1.0f, plainAspect) + kSlack) return false;
  for (int d = 1; d <= 3; ++d) {
    const engine::PixelRect board = BoardArea({0, 0, w, h}, d);
    if (board.width + kSlack < BoardGeometry::For(d).boardSize.x * kShapePixelsPerUnit) return false;
  }
  return true;
}

std::optional<OwnPicture> FindOwnPicture(int picture, float plainAspect) {
  const auto thumbnailFile = pictures_out::ThumbnailPath(CacheIndex(picture));
  if (!engine::App::FileExists(thumbnailFile)) return std::nullopt;
  const engine::ImageResult thumbnail = engine::LoadImageFile(thumbnailFile);  // says why it refuses
  if (!thumbnail) return std::nullopt;
  OwnPicture own{Whole(thumbnail.texture), SourceFile(picture)};
  if (own.source == thumbnailFile &&
      !FitsBoard(thumbnail.texture->width(), thumbnail.texture->height(), plainAspect)) {
    // A colouring saved before board-size photos were kept: played plain until saved again.
    engine::Log::Line(kNoBoardSizeColouringLog + thumbnailFile.filename().string());
    return std::nullopt;
  }
  return own;
}

std::shared_ptr<engine::Sprite> LoadOwnPicture(int picture, float plainAspect) {
  const auto file = SourceFile(picture);
  if (!engine::App::FileExists(file)) {
    engine::Log::Line(kNoBoardSizeColouringLog + file.filename().string());
    return nullptr;
  }
  const engine::ImageResult image = engine::LoadImageFile(file);
  if (!image) {
    // Set aside as the album sets a damaged thumbnail aside: the next save writes a good one.
    if (file == pictures_out::PuzzlePicturePath(CacheIndex(picture)))
      engine::App::SetAsideDamaged(file, pictures_out::kPuzzlePictureWhat, pictures_out::kPictureDoesNotDecode);
    return nullptr;
  }
  if (!FitsBoard(image.texture->width(), image.texture->height(), plainAspect)) {
    engine::Log::Line(kColouringNotBoardSizeLog + file.filename().string());
    return nullptr;
  }
  return Whole(image.texture);
}

}  // namespace puzzle
