// The window, its renderer and the frame texture; the event translation; the window loop.
#include "engine/sdl/desktop_window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/browser.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/input/mobile_mode.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/rendering.h"

namespace engine {
namespace {

constexpr const char* kNoDisplay = "; run with --headless to play without a display";

// SDL falls back to drawing nowhere when it finds no display; that is no window for a player.
bool IsRealDisplay(const char* driver) {
  // SDL may return null for the driver; an empty view makes the comparisons below well defined.
  const std::string_view d = driver != nullptr ? driver : "";
  if (d != "offscreen" && d != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && d == asked;
}

// Writes key only when it returns true, so callers must test the result before reading it.
bool KeyOf(SDL_Keycode sym, KeyCode& key) {
  switch (sym) {
    case SDLK_LEFT: key = KeyCode::LeftArrow; return true;
    case SDLK_RIGHT: key = KeyCode::RightArrow; return true;
    case SDLK_UP: key = KeyCode::UpArrow; return true;
    case SDLK_DOWN: key = KeyCode::DownArrow; return true;
    case SDLK_SPACE: key = KeyCode::Space; return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = KeyCode::Escape; return true;  // the platform back key
    default: return false;
  }
}

// OpenGL emulated on the processor (what a machine without a graphics chip offers) spreads every
// frame over a thread per core and costs several times what SDL's own software renderer does for
// the same picture; the game's frames are made for that one anyway.
bool DrawsWithoutAGraphicsChip(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr || SDL_GL_GetCurrentContext() == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (name == nullptr) return false;
  const std::string_view n = name;
  for (std::string_view emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (n.find(emulated) != std::string_view::npos) return true;
  return false;
}

// SDL counts the middle button before the right one, so its numbers cannot be passed on by
// subtracting one. Other buttons give -1, which HandleEvent drops.
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// The smaller of the two ratios makes the whole frame fit. For a 1920 x 1080 frame in a 1280 x 800
// window that is 2/3 rather than 0.74, leaving x at 0 and y at (800 - 720) / 2 = 40. Sizes below 1
// are raised to 1, so the scale stays above zero and ToFrame can divide by it.
Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  const float w = static_cast<float>(std::max(windowWidth, 1)), h = static_cast<float>(std::max(windowHeight, 1));
  Letterbox b;
  b.scale = std::min(w / static_cast<float>(Screen::width), h / static_cast<float>(Screen::height));
  b.x = (w - static_cast<float>(Screen::width) * b.scale) / 2;
  b.y = (h - static_cast<float>(Screen::height) * b.scale) / 2;
  return b;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kNoDisplay;
    return nullptr;
  }
  std::unique_ptr<DesktopWindow> w(new DesktopWindow);
  if (!IsRealDisplay(SDL_GetCurrentVideoDriver())) {
    error = std::string("no display to open a window on") + kNoDisplay;
    return nullptr;  // the destructor gives the video subsystem back
  }
  // Touches arrive as touches; mouse events made up from them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")" + kNoDisplay;
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  const Uint32 sync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
  if (w->renderer_ != nullptr && DrawsWithoutAGraphicsChip(w->renderer_)) {
    SDL_DestroyRenderer(w->renderer_);
    w->renderer_ = nullptr;
  }
  if (w->renderer_ == nullptr)
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (w->renderer_ == nullptr) {
    error = std::string("cannot draw in a window (") + SDL_GetError() + ")" + kNoDisplay;
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->vsynced_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(w->window_, &mode) == 0 && mode.refresh_rate > 0)
    w->refreshSeconds_ = 1.0 / mode.refresh_rate;
  w->frame_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, Screen::width,
                                Screen::height);
  if (w->frame_ == nullptr) {
    error = std::string("cannot make the frame (") + SDL_GetError() + ")" + kNoDisplay;
    return nullptr;
  }
  SDL_SetTextureScaleMode(w->frame_, SDL_ScaleModeLinear);
  return w;
}

DesktopWindow::~DesktopWindow() {
  // Released in reverse order of creation, as the texture belongs to the renderer and the renderer
  // to the window. A failed Open leaves the later ones null.
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Measured in window units, the ones mouse events use, whereas Present measures in pixels; on a
// dense screen the two differ.
Letterbox DesktopWindow::letterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit(w, h);
}

bool DesktopWindow::TakeTargetLost() {
  const bool lost = targetLost_;
  targetLost_ = false;
  return lost;
}

void DesktopWindow::Present(bool changed) {
  if (!changed && !repaint_) {
    // Nothing new to show: a still screen costs no drawing, only the wait for the next refresh.
    KeepPace();
    return;
  }
  repaint_ = false;
  ++presented_;
  SDL_SetRenderTarget(renderer_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);  // pixels, which on a dense screen exceed points
  const Letterbox box = Letterbox::Fit(w, h);
  const SDL_FRect dst{box.x, box.y, Screen::width * box.scale, Screen::height * box.scale};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopyF(renderer_, frame_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  if (vsynced_)
    lastPresent_ = SDL_GetPerformanceCounter();  // the display paced this one
  else
    KeepPace();
}

void DesktopWindow::KeepPace() {
#ifdef __EMSCRIPTEN__
  return;  // the browser calls each frame at the display's rate; a wait here would only spin
#endif
  // Without the display's pacing, keep to its rate rather than spinning.
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double since = lastPresent_ == 0 ? refreshSeconds_
                                         : static_cast<double>(now - lastPresent_) /
                                               static_cast<double>(SDL_GetPerformanceFrequency());
  if (since < refreshSeconds_) SDL_Delay(static_cast<Uint32>((refreshSeconds_ - since) * 1000.0));
  lastPresent_ = SDL_GetPerformanceCounter();
}

void DesktopWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) HandleEvent(e);
}

// Gives a finger the smallest free number and keeps it until the finger lifts: with 0 and 1 down,
// lifting 0 lets the next finger become 0 while the other remains 1. A move or lift of an unknown
// finger gives -1 and is dropped.
int DesktopWindow::FingerId(std::int64_t sdlFinger, bool begin) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!begin) return -1;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

void DesktopWindow::HandleEvent(const SDL_Event& e) {
  const Letterbox box = letterbox();
  auto at = [&box](float x, float y) { return box.ToFrame({x, y}); };
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      App::Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      App::GoToBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      App::ComeToForeground();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      targetLost_ = true;
      repaint_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) App::Quit();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        repaint_ = true;
      // On a phone, losing the focus is how a call or the home button starts; the app may be
      // ended from there without another event.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && App::IsMobile()) App::GoToBackground();
      // A minimised or hidden desktop window is out of the child's sight just the same.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        App::GoToBackground();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN)
        App::ComeToForeground();
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        InputFeed::MouseMove(at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int b = ButtonOf(e.button.button); b >= 0 && e.button.which != SDL_TOUCH_MOUSEID)
        InputFeed::MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                               at(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InputFeed::Wheel(e.wheel.preciseY * flip, e.wheel.preciseX * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger positions are fractions of the window.
      const Vec2 p = at(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
      const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        InputFeed::TouchBegin(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        InputFeed::TouchMove(id, p);
      } else {
        InputFeed::TouchEnd(id);
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key;
      if (e.key.repeat == 0 && KeyOf(e.key.keysym.sym, key)) InputFeed::Key(key, e.type == SDL_KEYDOWN);
      break;
    }
    default:
      break;
  }
}

int RunInWindow(World& world, const WindowOptions& options) {
  std::string error;
  auto window = DesktopWindow::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "pictureplay: %s\n", error.c_str());
    return 1;
  }
  DesktopWindow* w = window.get();
#ifdef __EMSCRIPTEN__
  input::DecideMobile(web::IsTouchScreen());
#else
  input::DecideMobile(SDL_GetNumTouchDevices() > 0);
#endif
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: it calls one frame per display refresh and needs control back
  // between frames. The loop's state lives as long as the page, so nothing here is undone.
  struct Loop {
    World* world;
    DesktopWindow* window;
    Renderer* renderer;
  };
  static Loop loop{&world, w, new Renderer(world, std::move(window))};
  emscripten_set_main_loop_arg(
      [](void* state) {
        auto& l = *static_cast<Loop*>(state);
        const double start = emscripten_get_now();
        l.window->PumpEvents();
        l.world->Frame();
        // For the page, its check and its benchmark: when the first frame was done, the screen
        // on show, and, while Module.ppFrameTimes is a list, how long each frame's step took.
        EM_ASM(
            {
              if (!Module.ppFirstFrameAt) Module.ppFirstFrameAt = performance.now();
              if (Module.ppFrameTimes) Module.ppFrameTimes.push($0);
              Module.ppScene = UTF8ToString($1);
            },
            emscripten_get_now() - start, l.world->activeScene().c_str());
      },
      &loop, 0, true);
  return 0;
#else
  Renderer renderer(world, std::move(window));
  // Events are taken before each frame, so the frame's input step sees them.
  while (!App::QuitRequested()) {
    w->PumpEvents();
    if (App::QuitRequested()) break;
    world.Frame();
  }
  return 0;
#endif
}

}  // namespace engine
