// What the renderer draws through: an SDL renderer and the target that holds the frame. The
// headless backend draws on a surface in memory; the desktop backend into a texture that it
// shows letterboxed in its window.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual SDL_Renderer* sdlRenderer() const = 0;
  // Where the 1920 x 1080 frame is composed; none: the renderer's own output.
  virtual SDL_Texture* frameTarget() const = 0;
  // When the frame is a surface in memory that the renderer draws on directly: that surface, so
  // plain triangles can be filled into it without the renderer's slower triangle path.
  virtual SDL_Surface* frameSurface() const { return nullptr; }
  // Shows the finished frame; `changed` false: the frame is the one shown last time, which a
  // window need not show again. Headless: nothing.
  virtual void Present(bool changed) { (void)changed; }
  // Whether what the frame target held was lost since the last call (a graphics device reset):
  // the next frame must then be drawn whole.
  virtual bool TakeTargetLost() { return false; }
};

}  // namespace engine
