// Software rendering onto a 1920 x 1080 surface.
#include "engine/headless/headless_backend.h"

#include <SDL.h>

#include "platform/rendering.h"

namespace engine {

// Makes the surface first, since the renderer draws into its pixels; `error` is written only on
// failure.
std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    error = SDL_GetError();
    // No backend owns the surface yet, so it would leak without this.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<HeadlessBackend>(new HeadlessBackend(surface, renderer));
}

HeadlessBackend::~HeadlessBackend() {
  // The renderer goes first because it refers to the surface but does not free it.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

}  // namespace engine
