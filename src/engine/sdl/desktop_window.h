// The desktop backend: a resizable window that shows the 1920 x 1080 frame letterboxed, in step
// with the display, and hands the window's pointer, touch, wheel and key events to the input
// system in reference-frame pixels.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"
#include "platform/types.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class World;

struct WindowOptions {
  std::string title = "PicturePlay";
  int width = 1280;
  int height = 720;
  bool vsync = true;
};

// Where the frame sits in a window: scaled to fit, centred, bars on two sides.
struct Letterbox {
  float scale = 1;
  float x = 0, y = 0;  // top-left corner of the frame, in window units
  static Letterbox Fit(int windowWidth, int windowHeight);
  // A window point as reference-frame pixels (origin top-left); points on the bars fall outside
  // 0..1920 x 0..1080.
  Vec2 ToFrame(Vec2 window) const { return {(window.x - x) / scale, (window.y - y) / scale}; }
};

class DesktopWindow final : public RenderBackend {
 public:
  // None, with a one-line reason that names --headless, when there is no display (SDL's
  // offscreen and dummy video drivers count as none unless SDL_VIDEODRIVER asks for them).
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Renderer* sdlRenderer() const override { return renderer_; }
  SDL_Texture* frameTarget() const override { return frame_; }
  // The frame into the window, letterboxed, then shown at the display's next refresh; an
  // unchanged frame is not shown again unless the window needs its picture back, and the loop
  // then only keeps to the display's rate.
  void Present(bool changed) override;
  bool TakeTargetLost() override;
  // Frames put on the screen so far.
  std::uint64_t presented() const { return presented_; }

  // Takes every waiting window event (see HandleEvent).
  void PumpEvents();
  // Pointer, touch, wheel and keys go to the input system; closing the window (or the system
  // ending the app) asks the app to quit, and going to the background is passed on to the
  // frame loop.
  void HandleEvent(const SDL_Event& event);
  // The frame's place in the window, in the window units events use.
  Letterbox letterbox() const;

 private:
  DesktopWindow() = default;
  int FingerId(std::int64_t sdlFinger, bool begin);
  void KeepPace();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  bool vsynced_ = false;
  double refreshSeconds_ = 1.0 / 60.0;
  std::uint64_t lastPresent_ = 0;  // when the last frame ended, shown or not
  std::uint64_t presented_ = 0;
  bool repaint_ = true;     // the window lost its picture (shown, exposed, resized)
  bool targetLost_ = false;
  std::map<std::int64_t, int> fingers_;  // SDL finger -> our id, smallest free first
};

// Runs the World in a window until the app is asked to quit; returns the exit status. Without a
// display: the one-line reason on standard error, and 1.
int RunInWindow(World& world, const WindowOptions& options = {});

}  // namespace engine
