// PNG output through SDL_image.
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/log.h"

namespace engine {

// Alpha is dropped, not blended: a transparent pixel is written with whatever colour it holds. On
// failure the reason is logged and false returned.
bool WriteRgbPng(const std::filesystem::path& file, const Texture& texture) {
  const int w = texture.width(), h = texture.height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (s == nullptr) {
    Log::Error("cannot write " + file.string() + ": " + SDL_GetError());
    return false;
  }
  auto* bytes = static_cast<Uint8*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch because SDL may pad them: three bytes times the width can be less
    // than a full row.
    Uint8* row = bytes + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < w; ++x) {
      const Rgba32 p = texture.GetPixel(x, h - 1 - y);  // files store the top row first
      row[3 * x] = p.r;
      row[3 * x + 1] = p.g;
      row[3 * x + 2] = p.b;
    }
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) Log::Error("cannot write " + file.string() + ": " + IMG_GetError());
  // Reached whether or not saving worked, so the surface is released either way.
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
