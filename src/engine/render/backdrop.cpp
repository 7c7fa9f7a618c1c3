// The backdrop picture: a software renderer of its own over a surface in memory, drawn with the
// same painter as a frame in memory is, so it holds the pixels the batches would leave there.
#include "engine/render/backdrop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace engine {

static_assert(sizeof(Rgba32) == 4, "the picture's rows are read and written as bytes, four a pixel");

Backdrop::~Backdrop() {
  painter_.reset();  // its uploads belong to the renderer
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool Backdrop::Make(int width, int height) {
  if (surface_ != nullptr && surface_->w == width && surface_->h == height) return true;
  painter_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  held_.clear();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    Log::Error(std::string("cannot make a backdrop: ") + SDL_GetError());
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  painter_ = std::make_unique<Painter>(renderer_, surface_);
  return true;
}

std::size_t Backdrop::HeldOf(std::span<const std::uint64_t> prints) const {
  if (held_.size() > prints.size() || !std::equal(held_.begin(), held_.end(), prints.begin())) return 0;
  return held_.size();
}

bool Backdrop::Bring(std::span<const DrawBatch* const> order, std::span<const std::uint64_t> prints, std::size_t keep,
                     RgbaF clear, int width, int height, bool afresh) {
  if (!Make(width, height)) return false;
  keep = std::min({keep, order.size(), prints.size()});
  std::size_t from = HeldOf(prints);
  if (afresh || from > keep || (from == 0 && !held_.empty())) from = 0;
  if (from == 0) held_.clear();
  if (from == keep && !held_.empty()) return true;
  painter_->Begin(nullptr, width, height);
  if (from == 0) painter_->Clear(clear);
  painter_->Draw(order.subspan(from, keep - from));
  SDL_RenderFlush(renderer_);
  held_.assign(prints.begin(), prints.begin() + static_cast<std::ptrdiff_t>(keep));
  // Uploads of pictures it no longer draws go; their own pixels stay as the screen keeps them.
  painter_->Sweep(false);
  return true;
}

void Backdrop::Sample(const CameraView& drawn, const CameraView& view, Texture& out) {
  if (surface_ == nullptr) return;
  const int w = out.width(), h = out.height();
  const int sw = surface_->w, sh = surface_->h;
  const auto* src = static_cast<const Rgba32*>(surface_->pixels);
  const int pitch = surface_->pitch / 4;
  // Output pixel centres in the world, then in picture pixels (x from the left, y from the top).
  const float toX = static_cast<float>(sw) / (2.0f * drawn.halfWidth);
  const float toY = static_cast<float>(sh) / (2.0f * drawn.halfHeight);
  const float stepX = 2.0f * view.halfWidth / static_cast<float>(w) * toX;
  const float stepY = 2.0f * view.halfHeight / static_cast<float>(h) * toY;
  const float x0 = (view.centre.x - view.halfWidth - drawn.centre.x + drawn.halfWidth) * toX + 0.5f * stepX - 0.5f;
  const float y0 = (drawn.centre.y + drawn.halfHeight - view.centre.y - view.halfHeight) * toY + 0.5f * stepY - 0.5f;
  // Each column's two source pixels and the weight of the second, in 256ths, found once.
  columns_.resize(static_cast<std::size_t>(w));
  for (int col = 0; col < w; ++col) {
    const float fx = std::clamp(x0 + stepX * static_cast<float>(col), 0.0f, static_cast<float>(sw - 1));
    const int xa = static_cast<int>(fx);
    columns_[static_cast<std::size_t>(col)] = {xa, std::min(xa + 1, sw - 1), static_cast<int>((fx - static_cast<float>(xa)) * 256.0f)};
  }
  auto& px = out.MutablePixels();
  for (int row = 0; row < h; ++row) {  // from the top
    const float fy = std::clamp(y0 + stepY * static_cast<float>(row), 0.0f, static_cast<float>(sh - 1));
    const int ya = static_cast<int>(fy), yb = std::min(ya + 1, sh - 1);
    const int wy = static_cast<int>((fy - static_cast<float>(ya)) * 256.0f);
    const auto* a = reinterpret_cast<const std::uint8_t*>(src + static_cast<std::ptrdiff_t>(ya) * pitch);
    const auto* b = reinterpret_cast<const std::uint8_t*>(src + static_cast<std::ptrdiff_t>(yb) * pitch);
    auto* dst = reinterpret_cast<std::uint8_t*>(px.data() + static_cast<std::ptrdiff_t>(h - 1 - row) * w);
    for (const Column& c : columns_) {
      const int ia = c.first * 4, ib = c.second * 4;
      for (int k = 0; k < 4; ++k) {
        const int top = a[ia + k] * (256 - c.weight) + a[ib + k] * c.weight;
        const int bottom = b[ia + k] * (256 - c.weight) + b[ib + k] * c.weight;
        *dst++ = static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + (1 << 15)) >> 16);
      }
    }
  }
  out.Apply();
}

}  // namespace engine
