// Textures and sprites: plain CPU data; the renderer uploads a texture when its version moves.
#include "platform/rendering.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, std::string name)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

bool Texture::SetPixels32(std::vector<Rgba32> pixels) {
  if (pixels.size() != pixels_.size()) return false;
  pixels_ = std::move(pixels);
  return true;
}

Rgba32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Rgba32 colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

void Texture::ApplyRect(int x, int y, int w, int h) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  version_ = NextVersion();
  if (dirty_.width == 0 || dirty_.height == 0) {
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
    return;
  }
  const int dx0 = std::min(dirty_.x, x0), dy0 = std::min(dirty_.y, y0);
  const int dx1 = std::max(dirty_.x + dirty_.width, x1), dy1 = std::max(dirty_.y + dirty_.height, y1);
  dirty_ = {dx0, dy0, dx1 - dx0, dy1 - dy0};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = texture ? texture->name() : std::string{};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace engine
