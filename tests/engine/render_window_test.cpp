// The desktop window: the letterbox, refusing to start without a display, and (on SDL's
// offscreen video driver, asked for by name) drawing the frame, turning window events into
// input, and quitting from the close button.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/sdl/desktop_window.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "support/scoped_env.h"

using namespace engine;

namespace {

using Environment = testsupport::ScopedEnv;

// The expected scale is the smaller of w / 1920 and h / 1080, and the space left over is split
// evenly into two bars.
TEST(RenderWindowTest, LetterboxFitsTheFrameAndMapsPointsBack) {
  struct Case {
    int w, h;
    float scale, x, y;
  };
  // At 2560 x 1080 the height limits the scale to 1 and leaves (2560 - 1920) / 2 = 320 on each
  // side. At 1000 x 1000 the width limits it to about 0.52, the frame becomes 562.5 high, and the
  // bars are 218.75 each.
  const Case cases[] = {{1280, 720, 2.0f / 3, 0, 0}, {1920, 1080, 1, 0, 0}, {2560, 1080, 1, 320, 0},
                        {1000, 1000, 1000.0f / 1920, 0, (1000 - 562.5f) / 2}};
  for (const Case& c : cases) {
    const Letterbox b = Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(b.scale, c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(b.x, c.x, 1e-3);
    EXPECT_NEAR(b.y, c.y, 1e-3);
    // The window's centre is the frame's centre, its frame corner the frame's corner.
    const Vec2 centre = b.ToFrame({c.w / 2.0f, c.h / 2.0f});
    EXPECT_NEAR(centre.x, 960, 1e-2);
    EXPECT_NEAR(centre.y, 540, 1e-2);
    // For the square window this point is (1000, 781.25), which must map back to (1920, 1080).
    const Vec2 corner = b.ToFrame({c.x + 1920 * c.scale, c.y + 1080 * c.scale});
    EXPECT_NEAR(corner.x, 1920, 1e-2);
    EXPECT_NEAR(corner.y, 1080, 1e-2);
  }
}

TEST(RenderWindowTest, WithoutADisplayTheReasonNamesHeadless) {
  Environment env;
  env.Set("DISPLAY", std::nullopt);
  env.Set("WAYLAND_DISPLAY", std::nullopt);
  // The first pass leaves the driver unset, so SDL chooses for itself; the second names one that
  // does not exist. Both must fail with a message of a single line.
  for (std::optional<std::string> driver : {std::optional<std::string>(), std::optional<std::string>("no-such-driver")}) {
    env.Set("SDL_VIDEODRIVER", driver);
    std::string error;
    EXPECT_EQ(DesktopWindow::Open({}, error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  World world;
  // The environment still names the missing driver from the last pass, so the window cannot open
  // and the loop reports 1 instead of running.
  EXPECT_EQ(RunInWindow(world), 1);
}

class OffscreenWindowTest : public ::testing::Test {
 protected:
  // The variables must be set before Open, because SDL reads them when it starts its video and
  // render parts.
  void SetUp() override {
    env.Set("SDL_VIDEODRIVER", "offscreen");
    // Software rendering throughout: a GPU driver stack would be loaded (and leak) just for the
    // test.
    env.Set("SDL_RENDER_DRIVER", "software");
    env.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
    std::string error;
    auto w = DesktopWindow::Open({}, error);
    // A skip returns from SetUp at once and the test body does not run, so no test meets the null
    // window or the empty renderer.
    if (!w) GTEST_SKIP() << "no offscreen video driver: " << error;
    // The plain pointer is taken before ownership moves to the renderer, and is valid only as long
    // as the renderer keeps the window.
    window = w.get();
    renderer = std::make_unique<Renderer>(world, std::move(w));
  }
  void Send(SDL_Event e) {
    // The event is handled before the frame runs, so the tests can read Input for that very frame
    // afterwards.
    window->HandleEvent(e);
    world.Frame();
  }
  // Members are destroyed in reverse order: the renderer goes first, then the world, and the
  // environment last.
  Environment env;
  World world;
  DesktopWindow* window = nullptr;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(OffscreenWindowTest, FrameIsDrawnAndReadBack) {
  auto cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  // With a width of 1 the stroke reaches 0.5 to each side, and its round ends reach x = -3.5 and
  // 3.5.
  line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
  line->SetWidth(1, 1);
  line->colorGradient = Gradient::Solid({1, 0, 0, 1});
  line->numCapVertices = 4;
  world.Frame();
  const auto frame = ScreenCapture::ReadFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetPixel(960, 540), (Rgba32{255, 0, 0, 255}));
  EXPECT_EQ(frame->GetPixel(960, 900), (Rgba32{0, 0, 255, 255}));
  // Outside the round end, where a flat one would reach.
  const Vec3 corner = cam->WorldToScreenPoint({3.45f, 0.45f, 0});
  // The point is 0.45 past the end and 0.45 up, about 0.64 from the end point: outside the cap's
  // radius of 0.5, yet inside a square end.
  EXPECT_EQ(frame->GetPixel(static_cast<int>(corner.x), static_cast<int>(corner.y)), (Rgba32{0, 0, 255, 255}));
}

// A screen on which nothing moves is not put on the display again: the battery is play time.
TEST_F(OffscreenWindowTest, AStillScreenIsNotPresentedAgain) {
  auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  world.Frame();
  const std::uint64_t shown = window->presented();
  EXPECT_GE(shown, 1u);
  world.RunFrames(4);
  EXPECT_EQ(window->presented(), shown) << "nothing changed";
  cam->backgroundColor = {1, 0, 0, 1};
  world.Frame();
  EXPECT_EQ(window->presented(), shown + 1);
  EXPECT_EQ(ScreenCapture::ReadFrame()->GetPixel(960, 540), (Rgba32{255, 0, 0, 255}));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  Send(e);
  EXPECT_EQ(window->presented(), shown + 2) << "the window asked for its picture back";

  // Something moving wholly off the screen (a balloon waiting to float in) changes no pixel.
  auto canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto balloon = GameObject::Create("Balloon", canvas.get());
  balloon->AddComponent<Image>();
  RectTransform::Require(*balloon).SetSizeDelta({100, 100});
  for (int i = 0; i < 4; ++i) {
    balloon->transform().SetPosition({-400.0f + 10.0f * static_cast<float>(i), 500.0f, 0.0f});
    world.Frame();
  }
  EXPECT_EQ(window->presented(), shown + 2);
}

TEST_F(OffscreenWindowTest, WindowEventsBecomeInputInFramePixels) {
  // The default window is 1280 x 720: two thirds of the frame, no bars.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // Each window pixel is 1.5 frame pixels, so 640 becomes 960, and 180 from the top becomes 270.
  e.motion.x = 640;
  e.motion.y = 180;
  Send(e);
  EXPECT_NEAR(Input::mousePosition().x, 960, 0.5);
  EXPECT_NEAR(Input::mousePosition().y, 1080 - 270, 0.5);  // input counts y from the bottom

  // Clearing the whole event keeps fields of the previous kind from showing through, as SDL_Event
  // is a union.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 10;
  e.button.y = 10;
  Send(e);
  // SDL numbers the right button 3, while Input calls it 1.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));

  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  // The system's finger id is arbitrary; the input layer must hand out its own, starting at 0.
  e.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window, so 0.25 of the width is frame x 480.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.5f;
  Send(e);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_NEAR(Input::GetTouch(0).position.x, 480, 0.5);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 540, 0.5);

  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  Send(e);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

  e = {};
  e.type = SDL_MOUSEWHEEL;
  // Only the precise field is set and the whole-step field stays 0, so the delta must come from
  // the precise one.
  e.wheel.preciseY = 2;
  Send(e);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2);
}

TEST_F(OffscreenWindowTest, CloseButtonAsksTheAppToQuit) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_FALSE(App::QuitRequested());
  // The event is handled without running a frame, so the request must be recorded at once.
  window->HandleEvent(e);
  EXPECT_TRUE(App::QuitRequested());
}

TEST_F(OffscreenWindowTest, TheSystemEndingOrHidingTheAppIsPassedOn) {
  const struct {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;
    bool mobile;
    bool quits;
    bool background;
  } cases[] = {
      {"quit event", SDL_QUIT, 0, false, true, false},
      {"app terminating", SDL_APP_TERMINATING, 0, true, true, false},
      {"will enter background", SDL_APP_WILLENTERBACKGROUND, 0, true, false, true},
      {"focus lost on a phone", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true, false, true},
      {"focus lost on a desktop", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false, false, false},
      {"minimised on a desktop", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false, false, true},
      {"hidden on a desktop", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, false, false, true},
  };
  for (const auto& c : cases) {
    App::ResetForTests();
    App::SetMobile(c.mobile);
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.windowEvent;
    window->HandleEvent(e);
    EXPECT_EQ(App::QuitRequested(), c.quits) << c.name;
    EXPECT_EQ(App::IsInBackground(), c.background) << c.name;
    EXPECT_EQ(App::TakeBackground(), c.background) << c.name;
  }
}

// Out of sight the clocks of play stand still; the window coming back starts them again.
TEST_F(OffscreenWindowTest, AWindowBroughtBackIsNoLongerInTheBackground) {
  for (const Uint8 back : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    App::ResetForTests();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    window->HandleEvent(e);
    ASSERT_TRUE(App::IsInBackground());
    e.window.event = back;
    window->HandleEvent(e);
    EXPECT_FALSE(App::IsInBackground()) << static_cast<int>(back);
  }
}

// Quits itself after a few frames, so the window loop can be seen to end.
class QuitLater : public ComponentOf<QuitLater> {
 public:
  // The count is read after the loop has returned, which works because the test's world still
  // holds the component.
  int frames = 0;
  void Update() override {
    // The equality makes the request once, during the third update.
    if (++frames == 3) App::Quit();
  }
};

TEST(RenderWindowLoopTest, RunsFramesUntilTheAppQuits) {
  Environment env;
  env.Set("SDL_VIDEODRIVER", "offscreen");
  env.Set("SDL_RENDER_DRIVER", "software");
  env.Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
  World world;
  auto* q = GameObject::Create("Quitter")->AddComponent<QuitLater>();
  EXPECT_EQ(RunInWindow(world, {"test", 320, 180, false}), 0);
  // Exactly three shows that the loop starts no further update once quitting is requested.
  EXPECT_EQ(q->frames, 3);
}

}  // namespace
