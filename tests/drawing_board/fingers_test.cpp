// Strokes end where the press ends: a lifted finger, a button released off the picture or over a
// control, and a second finger, which starts a pinch instead. Finger cases run both with the
// phone's pointer reading and with the desktop's, where the first finger stands in for the mouse.
#include "board_fixture.h"

namespace boardtest {
namespace {

// Beside the picture (which spans x 460..1460) and clear of every control.
constexpr Vec2 kOffThePicture{1530.0f, 540.0f};

class StrokeEndTest : public BoardTest {
 protected:
  void Touch(int finger, Vec2 screen) {
    engine::InputFeed::TouchBegin(finger, Feed(screen));
    world.Frame();
  }
  void Slide(int finger, Vec2 screen) {
    engine::InputFeed::TouchMove(finger, Feed(screen));
    world.Frame();
  }
  void Lift(int finger) {
    engine::InputFeed::TouchEnd(finger);
    world.Frame();
  }
  bool MagnifierShown() { return gm().CursorZoomOutput->gameObject().activeSelf(); }
  // A drawing that is done: no stroke open, the behaviour gone, nothing left pressed.
  void ExpectEnded(const GameObject& drawing) {
    EXPECT_FALSE(gm().currentLine);
    EXPECT_EQ(drawing.GetComponent<Line>(), nullptr) << "the stroke still reacts";
    EXPECT_FALSE(MagnifierShown());
    EXPECT_FALSE(GameManager::interactable);
  }
  int Positions(const GameObject& drawing) { return drawing.GetComponent<engine::LineRenderer>()->positionCount(); }
};

TEST_F(StrokeEndTest, AButtonReleasedOffThePictureOrOverAControlEndsTheStroke) {
  struct Case {
    const char* where;
    std::function<Vec2()> at;
  };
  const Case cases[] = {
      {"beside the picture", [] { return kOffThePicture; }},
      {"over the undo button",
       [] {
         engine::Canvas::ForceUpdateCanvases();
         const auto c = engine::RectTransform::Require(*GameObject::Find(board::kUndoButtonObject)).GetScreenCorners();
         return Vec2{(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    gm().CleanCurrentShapeScreen();
    const std::size_t before = Drawings().size();
    Press(kCentre);
    for (int i = 1; i <= 3; ++i) MoveTo(kCentre + Vec2{40.0f * static_cast<float>(i), 10.0f});
    MoveTo(c.at());
    Release(c.at());
    ASSERT_EQ(Drawings().size(), before + 1);
    GameObject& stroke = *Drawings().back();
    ExpectEnded(stroke);
    const int drawn = Positions(stroke);
    // The mouse comes back over the picture with no button held: the line does not follow.
    for (int i = 0; i < 4; ++i) MoveTo(kCentre + Vec2{-50.0f * static_cast<float>(i), -80.0f});
    EXPECT_EQ(Positions(stroke), drawn);
    EXPECT_EQ(Drawings().size(), before + 1);
  }
}

class FingerTest : public StrokeEndTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StrokeEndTest::SetUp();
    engine::App::SetMobile(GetParam());
  }
};

TEST_P(FingerTest, ALiftedFingerEndsItsStrokeAndATapLeavesADot) {
  Touch(1, kCentre);
  for (int i = 1; i <= 4; ++i) Slide(1, kCentre + Vec2{30.0f * static_cast<float>(i), 5.0f * static_cast<float>(i)});
  EXPECT_TRUE(MagnifierShown());
  Lift(1);
  world.Frame();
  ASSERT_EQ(Drawings().size(), 1u);
  ExpectEnded(*Drawings()[0]);
  EXPECT_GT(Positions(*Drawings()[0]), 2);

  Touch(2, kCentre + Vec2{0.0f, -100.0f});
  Lift(2);
  world.Frame();
  ASSERT_EQ(Drawings().size(), 2u) << "the tap is a mark";
  ExpectEnded(*Drawings()[1]);
  EXPECT_EQ(Positions(*Drawings()[1]), 2) << "a dot: two close positions with round caps";
  EXPECT_EQ(history().GetPoolSize(), 2);
  EXPECT_EQ(history().GetPointer(), 1);
}

TEST_P(FingerTest, ASecondFingerEndsTheStrokeAndPinchesInsteadOfDrawing) {
  Touch(1, kCentre);
  for (int i = 1; i <= 4; ++i) Slide(1, kCentre + Vec2{30.0f * static_cast<float>(i), 0.0f});
  Touch(2, kCentre + Vec2{0.0f, -200.0f});
  ASSERT_EQ(Drawings().size(), 1u);
  GameObject& stroke = *Drawings()[0];
  EXPECT_FALSE(gm().currentLine);
  EXPECT_EQ(stroke.GetComponent<Line>(), nullptr);
  EXPECT_FALSE(MagnifierShown());
  const int drawn = Positions(stroke);
  // The pinch: both fingers spread; neither draws.
  for (int i = 1; i <= 4; ++i) {
    engine::InputFeed::TouchMove(1, Feed(kCentre + Vec2{120.0f + 20.0f * static_cast<float>(i), 30.0f}));
    engine::InputFeed::TouchMove(2, Feed(kCentre + Vec2{-20.0f * static_cast<float>(i), -200.0f}));
    world.Frame();
  }
  // The second finger lifts first: the first one, still down, starts nothing either.
  Lift(2);
  EXPECT_TRUE(GameManager::pointerInDrawArea) << "the first finger is still on the picture";
  Slide(1, kCentre + Vec2{-150.0f, 60.0f});
  Slide(1, kCentre + Vec2{-190.0f, 90.0f});
  Lift(1);
  world.Frame();
  EXPECT_EQ(Drawings().size(), 1u);
  EXPECT_EQ(Positions(stroke), drawn);
  EXPECT_EQ(history().GetPoolSize(), 1);

  // Two fingers down at almost the same moment: the first one's touch is no mark at all.
  Touch(3, kCentre);
  Touch(4, kCentre + Vec2{200.0f, 0.0f});
  Lift(3);
  Lift(4);
  world.Frame();
  EXPECT_EQ(Drawings().size(), 1u);
  EXPECT_EQ(history().GetPoolSize(), 1);
}

TEST_P(FingerTest, AFingerLeavingThePictureLeavesItOnlyWhenItIsTheLast) {
  ChooseTool(kHand);  // nothing draws; only the area's flag is watched
  Touch(1, kCentre);
  Touch(2, kCentre + Vec2{100.0f, 0.0f});
  Slide(2, kOffThePicture);
  EXPECT_TRUE(GameManager::pointerInDrawArea);
  Lift(2);
  EXPECT_TRUE(GameManager::pointerInDrawArea);
  Lift(1);
  EXPECT_FALSE(GameManager::pointerInDrawArea);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, FingerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Phone" : "Desktop"; });

}  // namespace
}  // namespace boardtest
