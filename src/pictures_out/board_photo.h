// The colouring photographed at the size the puzzle board needs, for when the album thumbnail
// (a crop of the screen) is smaller than that: the open picture drawn again, strokes and stamps
// included, through a camera of its own.
#pragma once

#include <memory>

#include "platform/rendering.h"
#include "platform/ui.h"

namespace pictures_out {

// What `view` sees of the rectangle, drawn at width x height pixels (blank without a renderer);
// none for an empty rectangle.
std::shared_ptr<engine::Texture> Photograph(const engine::RectTransform& picture, const engine::Camera& view,
                                            int width, int height);

// After the thumbnail of `picture` was written from `thumbnail`: when the board could not be
// cut from it, the board-size photo is written beside it.
void KeepPuzzlePicture(const engine::Texture& thumbnail, int picture, const engine::RectTransform& rect,
                       const engine::Camera& view);

}  // namespace pictures_out
