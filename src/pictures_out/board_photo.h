// The colouring photographed at the size the puzzle board needs, for when the album thumbnail
// (a crop of the screen) is smaller than that: the open picture drawn again, strokes and stamps
// included, through a camera of its own.
#pragma once

#include <functional>
#include <memory>

#include "platform/rendering.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace pictures_out {

// What the puzzle board asks of a picture (the board's sizes are the puzzle's): whether an image
// of that size can be cut for it, a picture of that shape (width / height) being wanted, and how
// large a photo of that shape must be otherwise. Empty: no board-size photo is kept.
struct BoardPictureNeed {
  std::function<bool(int width, int height, float aspect)> fits;
  std::function<engine::Vec2(float aspect)> size;
  explicit operator bool() const { return fits && size; }
};

// What `view` sees of the rectangle, drawn at width x height pixels (blank without a renderer);
// none for an empty rectangle.
std::shared_ptr<engine::Texture> Photograph(const engine::RectTransform& picture, const engine::Camera& view,
                                            int width, int height);

// The board-size photo of the picture in `rect` to keep beside `thumbnail`, when the board cannot
// be cut from the thumbnail; none when it can (or nothing is needed).
std::shared_ptr<engine::Texture> BoardPicture(const BoardPictureNeed& need, const engine::Texture& thumbnail,
                                              const engine::RectTransform& rect, const engine::Camera& view);

}  // namespace pictures_out
