// A picture in memory of what one camera sees that stays the same from frame to frame, so that
// a camera gliding over that view (the cursor magnifier over the drawing camera's) resamples it
// instead of drawing every stroke under it again each frame, and draws only what changed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/painter.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Backdrop {
 public:
  Backdrop() = default;
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // How many of `prints` (the fingerprints of the batches of a frame, in drawing order) the
  // picture holds already: all of what it holds, or none when what it holds is not where these
  // batches begin.
  std::size_t HeldOf(std::span<const std::uint64_t> prints) const;
  // Brings the picture to the first `keep` of `order` over `clear`, as drawn onto a width x
  // height output: drawing only the batches it lacks on top of what it holds, or all of them
  // again when it holds something else or `afresh` asks. False when no picture can be made.
  bool Bring(std::span<const DrawBatch* const> order, std::span<const std::uint64_t> prints, std::size_t keep,
             RgbaF clear, int width, int height, bool afresh);
  // The part of the picture `view` sees, resampled smoothly into `out` (its pixels, row 0 at the
  // bottom); `drawn` is the view the picture was drawn with, and must hold `view`.
  void Sample(const CameraView& drawn, const CameraView& view, Texture& out);

 private:
  bool Make(int width, int height);
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  std::vector<std::uint64_t> held_;
  struct Column {
    int first = 0, second = 0, weight = 0;
  };
  std::vector<Column> columns_;
};

}  // namespace engine
