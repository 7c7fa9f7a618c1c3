// The backend without a display: SDL's software renderer drawing the frame on a surface in
// memory, so tests and scripted runs see real pixels without a window or a GPU.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Surface;

namespace engine {

class HeadlessBackend final : public RenderBackend {
 public:
  // None, with the reason in `error`, when SDL cannot make the renderer.
  static std::unique_ptr<HeadlessBackend> Create(std::string& error);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  SDL_Renderer* sdlRenderer() const override { return renderer_; }
  SDL_Texture* frameTarget() const override { return nullptr; }
  SDL_Surface* frameSurface() const override { return surface_; }

 private:
  HeadlessBackend(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace engine
