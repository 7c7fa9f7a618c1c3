// What the photo component asks of the puzzle board: the finished picture as shipped and what
// the gallery file of a puzzle is named after. The puzzle board implements it; the photo
// component holds the board as `Manager` and does without while it is absent.
#pragma once

#include <memory>
#include <string>

#include "platform/rendering.h"

namespace pictures_out {

class PuzzlePhotoSource {
 public:
  virtual ~PuzzlePhotoSource() = default;
  virtual int PhotoPictureNumber() const = 0;  // the puzzle's 1-based picture number
  virtual int PhotoDifficulty() const = 0;
  virtual std::string PhotoTimerText() const = 0;  // the running clock exactly as displayed
  // The whole picture of the puzzle, not a screen capture; none when it has no picture.
  virtual std::shared_ptr<engine::Texture> PhotoPicture() const = 0;
};

}  // namespace pictures_out
