// Pan and zoom of the drawing camera as a child's fingers and a mouse drive them: the zoom
// scope, the limits that follow the zoom, the fling, the right-button pan, the zoom buttons'
// say over panning, the magnifier's camera and the one drawing canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "colouring/cursor_zoom_camera.h"
#include "tap_board_fixture.h"

namespace taptest {
namespace {

// One screen pixel as a finger drag at the main camera's size (5): 10 world units over 1080.
constexpr float kUnitsPerPixel = 10.0f / 1080.0f;

class CameraTest : public TapBoardTest {
 protected:
  void SetUp() override {
    TapBoardTest::SetUp();
    MoveTo(kCentre);  // over the picture: the camera reads input only there
  }
  Vec3 At() const { return built.drawCamera->transform().position(); }
  void Settle() { world.RunSeconds(3.0); }
  void Wheel(int frames, float dy) {
    for (int i = 0; i < frames; ++i) {
      engine::InputFeed::Wheel(dy);
      world.Frame();
    }
  }
  // Two fingers from `gap` apart to `gap + spread` apart, in ten moves.
  void Pinch(float gap, float spread) {
    const auto finger = [](float dx) { return Feed(kCentre + Vec2{dx, 0.0f}); };
    engine::InputFeed::TouchBegin(0, finger(-gap / 2));
    engine::InputFeed::TouchBegin(1, finger(gap / 2));
    world.Frame();
    for (int i = 1; i <= 10; ++i) {
      const float half = (gap + spread * static_cast<float>(i) / 10.0f) / 2;
      engine::InputFeed::TouchMove(0, finger(-half));
      engine::InputFeed::TouchMove(1, finger(half));
      world.Frame();
    }
    engine::InputFeed::TouchEnd(0);
    engine::InputFeed::TouchEnd(1);
    world.RunFrames(2);
    MoveTo(kCentre);
  }
  // A press of `button`, one frame per point, held still for a frame when asked, and the release.
  void Drag(std::vector<Vec2> path, int button = 0, bool holdStill = true) {
    MoveTo(path.front());
    engine::InputFeed::MouseButton(button, true, Feed(path.front()));
    world.Frame();
    for (std::size_t i = 1; i < path.size(); ++i) MoveTo(path[i]);
    if (holdStill) world.Frame();
    engine::InputFeed::MouseButton(button, false, Feed(path.back()));
    world.Frame();
  }
  // Wheel notches forward: each frame of one takes 0.2 off the size the camera eases to.
  void ZoomTo(float size) {
    MoveTo(kCentre);
    Wheel(static_cast<int>(std::lround((5.0f - size) / 0.2f)), 1.0f);
  }
};

TEST_F(CameraTest, TheZoomStaysWithinItsScope) {
  struct Case {
    const char* what;
    std::function<void()> input;
    float size;
  };
  const Case cases[] = {
      {"ten frames of wheel forward", [this] { Wheel(10, 1.0f); }, 3.0f},
      {"the wheel far forward", [this] { Wheel(100, 1.0f); }, 2.0f},
      {"the wheel back", [this] { Wheel(10, -1.0f); }, 5.0f},
      {"fingers spread by 100 pixels", [this] { Pinch(100.0f, 100.0f); }, 4.0f},
      {"fingers spread as far as they go", [this] { Pinch(100.0f, 800.0f); }, 2.0f},
      {"fingers pinched together", [this] { Pinch(900.0f, -800.0f); }, 5.0f},
  };
  for (const auto& c : cases) {
    c.input();
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, c.size, 1e-3f) << c.what;
    Settle();
    EXPECT_NEAR(camera().orthographicSize, c.size, 1e-3f) << c.what << ": the camera eases there";
    events().ResetZoom();  // the zoom-reset button
    Settle();
    EXPECT_NEAR(camera().orthographicSize, 5.0f, 1e-3f) << c.what;
  }
}

// A child drawing with one finger while another rests on a button beside the picture: the
// picture does not zoom, however far the drawing finger goes. Two fingers on the picture do.
TEST_F(CameraTest, AFingerRestingOnAButtonIsNoHalfOfAPinch) {
  engine::Canvas::ForceUpdateCanvases();
  const auto c = engine::RectTransform::Require(*GameObject::Find(board::kUndoButtonObject)).GetScreenCorners();
  struct Case {
    const char* what;
    Vec2 secondFinger;
    bool zooms;
  };
  for (const Case& k : {Case{"on the undo button", (c[0] + c[2]) / 2.0f, false},
                        Case{"on the picture", kCentre - Vec2{150.0f, 0.0f}, true}}) {
    engine::InputFeed::TouchBegin(0, Feed(kCentre));
    world.Frame();
    engine::InputFeed::TouchBegin(1, Feed(k.secondFinger));
    world.Frame();
    for (int i = 1; i <= 10; ++i) {
      engine::InputFeed::TouchMove(0, Feed(kCentre + Vec2{30.0f * static_cast<float>(i), 0.0f}));
      world.Frame();
    }
    engine::InputFeed::TouchEnd(0);
    engine::InputFeed::TouchEnd(1);
    world.RunFrames(2);
    EXPECT_EQ(std::abs(CameraZoom::currentOrthographicSize - 5.0f) > 0.5f, k.zooms) << k.what;
    events().ResetZoom();
    Settle();
    MoveTo(kCentre);
  }
}

TEST_F(CameraTest, APressedZoomButtonChangesTheSizeFiveUnitsASecond) {
  auto& zoom = *camera().gameObject().GetComponent<CameraZoom>();
  zoom.OnZoomInPress();
  world.RunSeconds(0.4);
  zoom.OnZoomInPressRelease();
  EXPECT_NEAR(CameraZoom::currentOrthographicSize, 3.0f, 0.01f);
  zoom.OnZoomOutPress();
  world.RunSeconds(0.2);
  zoom.OnZoomOutPressRelease();
  EXPECT_NEAR(CameraZoom::currentOrthographicSize, 4.0f, 0.01f);
}

TEST_F(CameraTest, PanningStaysInsideTheUnzoomedView) {
  camera().aspect = 0.5f;
  ChooseTool(kHand);
  MoveTo(kCentre);
  Drag({kCentre, kCentre + Vec2{-150.0f, 150.0f}, kCentre + Vec2{-300.0f, 300.0f}});
  Settle();
  EXPECT_EQ(At().xy(), (Vec2{0.0f, 0.0f})) << "unzoomed, the camera cannot move";

  ZoomTo(3.0f);
  Settle();
  struct Case {
    Vec2 fingerMove;
    Vec2 camera;  // the finger moves the picture, so the camera goes the other way
  };
  for (const Case c : {Case{{-400.0f, -400.0f}, {1.0f, 2.0f}}, Case{{800.0f, 800.0f}, {-1.0f, -2.0f}}}) {
    const Vec2 from = kCentre - c.fingerMove / 2;
    Drag({from, from + c.fingerMove / 4, from + c.fingerMove / 2, from + c.fingerMove * 0.75f, from + c.fingerMove});
    Settle();
    EXPECT_NEAR(At().x, c.camera.x, 1e-4f);
    EXPECT_NEAR(At().y, c.camera.y, 1e-4f);
  }
  // Pushed on past the limit and then back, the camera comes away from it at once.
  MoveTo(kCentre);
  engine::InputFeed::MouseButton(0, true, Feed(kCentre));
  world.Frame();
  MoveTo(kCentre + Vec2{300.0f, 0.0f});
  world.RunFrames(30);
  EXPECT_NEAR(At().x, -1.0f, 1e-4f);
  MoveTo(kCentre + Vec2{210.0f, 0.0f});
  world.RunFrames(60);
  EXPECT_NEAR(At().x, -1.0f + 90.0f * kUnitsPerPixel * 0.6f, 1e-3f);
  engine::InputFeed::MouseButton(0, false, Feed(kCentre + Vec2{210.0f, 0.0f}));
  world.Frame();

  events().ResetZoom();
  Settle();
  EXPECT_NEAR(At().x, 0.0f, 1e-4f) << "zooming out pulls the camera back inside";
  EXPECT_NEAR(At().y, 0.0f, 1e-4f);
}

TEST_F(CameraTest, AFlingRunsFiveLastMovesFurtherAtHalfSpeedUpToTheLimit) {
  ChooseTool(kHand);
  ZoomTo(2.0f);
  Settle();
  auto& drag = *camera().gameObject().GetComponent<CameraDrag>();
  // Three moves of 20 pixels to the left, let go while moving: 60 + 5 x 20 pixels in all.
  Drag({kCentre, kCentre + Vec2{-20.0f, 0.0f}, kCentre + Vec2{-40.0f, 0.0f}, kCentre + Vec2{-60.0f, 0.0f}}, 0, false);
  EXPECT_EQ(drag.speed, 5.0f);
  Settle();
  EXPECT_NEAR(At().x, 160.0f * kUnitsPerPixel * 0.4f, 1e-3f);
  EXPECT_NEAR(At().y, 0.0f, 1e-4f);

  // Downwards fast: 450 + 5 x 150 pixels would take the camera 4.4 up; the limit is 3.
  const Vec2 top{kCentre.x, 900.0f};
  Drag({top, top - Vec2{0.0f, 150.0f}, top - Vec2{0.0f, 300.0f}, top - Vec2{0.0f, 450.0f}}, 0, false);
  Settle();
  EXPECT_NEAR(At().y, 3.0f, 1e-4f);
}

TEST_F(CameraTest, TheRightButtonPansWithAnyToolWhileItIsHeld) {
  ZoomTo(3.0f);
  Settle();
  const std::vector<Vec2> path{kCentre, kCentre + Vec2{-50.0f, 0.0f}, kCentre + Vec2{-100.0f, 0.0f}};
  const float moved = 100.0f * kUnitsPerPixel * 0.6f;
  Drag(path, 1);  // the pen is the tool
  Settle();
  EXPECT_NEAR(At().x, moved, 1e-3f);
  EXPECT_FALSE(CameraDrag::isRunning) << "off again with the button";
  EXPECT_TRUE(Drawings().empty()) << "the right button draws nothing";

  Drag(path);
  Settle();
  EXPECT_NEAR(At().x, moved, 1e-3f) << "a left drag with the pen draws instead";
  EXPECT_EQ(Drawings().size(), 1u);

  ChooseTool(kHand);
  Drag(path, 1);
  EXPECT_TRUE(CameraDrag::isRunning) << "with the hand tool panning stays on";
}

TEST_F(CameraTest, OnAPhoneOneFingerPansAndAfterAPinchTheDragStartsOver) {
  ChooseTool(kHand);
  ZoomTo(2.0f);
  Settle();
  engine::App::SetMobile(true);
  const auto finger = [this](int id, float dx) {
    engine::InputFeed::TouchMove(id, Feed(kCentre + Vec2{dx, 0.0f}));
    world.Frame();
  };
  engine::InputFeed::TouchBegin(0, Feed(kCentre));
  world.Frame();
  for (float dx : {-20.0f, -40.0f, -60.0f}) finger(0, dx);
  Settle();
  const float step = kUnitsPerPixel * 0.4f;
  EXPECT_NEAR(At().x, 60.0f * step, 1e-3f);

  // A second finger comes and goes without moving; the pan waits meanwhile.
  engine::InputFeed::TouchBegin(1, Feed(kCentre + Vec2{200.0f, 0.0f}));
  world.Frame();
  finger(0, -80.0f);
  EXPECT_TRUE(CameraZoom::isCameraZooming);
  engine::InputFeed::TouchEnd(1);
  world.RunFrames(2);
  GameManager::pointerInDrawArea = true;  // the lifted finger's exit cleared it; finger 0 is still over the picture
  // The first move after the pinch only sets the drag's start; the next ones pan.
  for (float dx : {-100.0f, -120.0f, -140.0f}) finger(0, dx);
  Settle();
  EXPECT_NEAR(At().x, (60.0f + 40.0f) * step, 1e-3f);
}

TEST_F(CameraTest, TheZoomButtonsHaveTheirSayOverPanning) {
  auto& zoom = *camera().gameObject().GetComponent<CameraZoom>();
  struct Case {
    int tool;
    bool inPressStops;
    bool releaseRestarts;
  };
  for (const Case c : {Case{kHand, true, true}, Case{kPen, false, false}}) {
    ChooseTool(c.tool);
    CameraDrag::isRunning = true;
    zoom.OnZoomInPress();
    EXPECT_EQ(CameraDrag::isRunning, !c.inPressStops) << c.tool;
    zoom.OnZoomInPressRelease();
    CameraDrag::isRunning = true;
    zoom.OnZoomOutPress();
    EXPECT_FALSE(CameraDrag::isRunning) << "zooming out stops panning whatever the tool";
    zoom.OnZoomOutPressRelease();
    EXPECT_EQ(CameraDrag::isRunning, c.releaseRestarts) << c.tool;
  }
}

TEST_F(CameraTest, TheMagnifiersCameraFollowsTheCursorIntoTheZoomedView) {
  ZoomTo(3.0f);
  ChooseTool(kHand);
  Drag({kCentre, kCentre + Vec2{-60.0f, 30.0f}});
  MoveTo(kCentre + Vec2{200.0f, -100.0f});
  Settle();
  const Vec3 cursor = GameObject::Find(board::kCursorObject)->transform().position();
  const Vec3 magnifier = GameObject::Find(board::kCursorZoomCameraObject)->transform().position();
  const float zoom = camera().orthographicSize / 5.0f;
  EXPECT_NEAR(magnifier.x, cursor.x * zoom + At().x, 1e-3f);
  EXPECT_NEAR(magnifier.y, cursor.y * zoom + At().y, 1e-3f);
  EXPECT_NE(magnifier.x, 0.0f);
}

TEST_F(CameraTest, TheFirstDrawingCanvasStaysAndALaterOneGoes) {
  GameObject& draw = *GameObject::Find(board::kDrawObject);
  EXPECT_EQ(DrawCanvas::instance.get(), draw.GetComponent<DrawCanvas>());
  EXPECT_TRUE(draw.survivesSceneChange());
  EXPECT_EQ(gm().ObjeB.get(), &draw);

  auto later = GameObject::Create("Draw again");
  later->AddComponent<DrawCanvas>();
  world.Frame();
  EXPECT_FALSE(later);
  EXPECT_EQ(DrawCanvas::instance.get(), draw.GetComponent<DrawCanvas>());
}

TEST_F(CameraTest, ALaterVisitKeepsTheFirstDrawingCanvasWithAMagnifierThatStillFollows) {
  const Ref<GameObject> first = GameObject::Find(board::kDrawObject);
  world.RegisterScene("Coloring", 5, [this] {
    engine::BuildScope hold;
    built = board::BuildDrawingBoard(Art());
    board::AddTapToColour(built);
    board::AddCameraControls(built);
  });
  ASSERT_TRUE(world.LoadSceneNow("Coloring"));
  world.Frame();
  ASSERT_TRUE(first);
  EXPECT_EQ(GameObject::FindObjectsOfType<DrawCanvas>().size(), 1u);
  EXPECT_EQ(DrawCanvas::instance.get(), first->GetComponent<DrawCanvas>());

  ZoomTo(3.0f);
  MoveTo(kCentre + Vec2{200.0f, -100.0f});
  Settle();
  const Vec3 cursor = GameObject::Find(board::kCursorObject)->transform().position();
  const Vec3 magnifier = first->FindChild(board::kCursorZoomCameraObject)->transform().position();
  EXPECT_NEAR(magnifier.x, cursor.x * 0.6f + At().x, 1e-3f);
  EXPECT_NE(magnifier.x, 0.0f);
}

}  // namespace
}  // namespace taptest
