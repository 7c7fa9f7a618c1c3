// Input: what the feeds put in shows in the next frame, edges last one frame, events that would
// merge wait for a frame of their own, fingers drive the mouse, and every World starts clean.
#include <gtest/gtest.h>

#include "engine/input/mobile_mode.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(InputTest, FeedsShowAtTheNextFrameWithYFlippedAndEdgesLastOneFrame) {
  // Feeds count y from the top, Input from the bottom: 200 fed becomes 880 on a screen 1080 high.
  InputFeed::MouseButton(0, true, {100, 200});
  EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing changes between frames";
  world.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 880, 0));
  world.Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  InputFeed::MouseButton(0, false, {100, 200});
  world.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  world.Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, APressAndReleaseFedTogetherTakeAFrameEach) {
  // Frame by frame: the first takes the button press and stops at the release, which would merge
  // with it; the second takes the release and the Space press waiting behind it; the third takes
  // the Space release.
  InputFeed::MouseButton(0, true, {10, 10});
  InputFeed::MouseButton(0, false, {10, 10});
  InputFeed::Key(KeyCode::Space, true);
  InputFeed::Key(KeyCode::Space, false);
  world.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  world.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "events keep their order behind the waiting release";
  world.Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, AReleaseElsewhereMovesFirstThenReleases) {
  InputFeed::MouseButton(0, true, {10, 10});
  world.Frame();
  // The release is 40 to the right of the last known position, so it becomes two steps: a frame
  // that moves with the button still held, then one that releases.
  InputFeed::MouseButton(0, false, {50, 10});
  world.Frame();
  EXPECT_EQ(Input::mousePosition(), Vec3(50, 1070, 0));
  EXPECT_TRUE(Input::GetMouseButton(0)) << "a drag sees its last step before it ends";
  world.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchPhasesAndTheFirstFingerAsTheMouse) {
  // Finger ids are 3 and 7, not 0 and 1, so a mix-up of id and index would show.
  InputFeed::TouchBegin(3, {100, 100});
  InputFeed::TouchBegin(7, {500, 100});
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 980}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // From (100, 100) to (120, 80) in feed terms is +20 and -20; with y flipped the delta is (20,
  // 20), and the mouse lands at 1080 - 80 = 1000.
  InputFeed::TouchMove(3, {110, 90});
  InputFeed::TouchMove(3, {120, 80});
  world.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{20, 20})) << "moves of one frame add up";
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::mousePosition(), Vec3(120, 1000, 0));

  // An ended finger stays listed for the one frame that shows Ended. After that the remaining
  // finger moves to index 0.
  InputFeed::TouchEnd(3);
  world.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "only the first finger stands in for the mouse";
}

TEST_F(InputTest, WheelAndKeysCountPerFrame) {
  InputFeed::Wheel(1);
  InputFeed::Wheel(2);
  KeyCode escape{};
  ASSERT_TRUE(InputFeed::KeyFromName("Escape", escape));
  // A name that isn't known must leave the out value alone: escape is fed on the next line and has
  // to be Escape still.
  EXPECT_FALSE(InputFeed::KeyFromName("Tab", escape));
  InputFeed::Key(escape, true);
  world.Frame();
  EXPECT_EQ(Input::mouseScrollDelta().y, 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  world.Frame();
  EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(InputWorlds, ANewWorldStartsWithNothingHeld) {
  {
    // Ends with a button, a finger and a key all held and no release fed, so the next World would
    // inherit them if input state outlived this one.
    World first;
    InputFeed::MouseButton(0, true, {1, 1});
    InputFeed::TouchBegin(0, {1, 1});
    InputFeed::Key(KeyCode::LeftArrow, true);
    first.Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  }
  World second;
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_EQ(Input::touchCount(), 0);
  InputFeed::Key(KeyCode::RightArrow, true);
  second.Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow)) << "the new World got its own input step";
}

}  // namespace

namespace {

// The phone's pointer reading comes with a touch screen unless the configuration says
// otherwise; a value it does not know is an error line, and the touch screen decides.
TEST(MobileMode, ATouchScreenOrTheConfigurationDecides) {
  struct Case {
    const char* setting;
    bool touchScreen;
    bool mobile;
    bool error;
  };
  const Case cases[] = {
      {"auto", true, true, false}, {"auto", false, false, false}, {"yes", false, true, false},
      {"no", true, false, false},  {"maybe", true, true, true},   {"", false, false, true},
  };
  const Config saved = CurrentConfig();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.setting + "', touch screen " + (c.touchScreen ? "yes" : "no"));
    Config config;
    config.mobile = c.setting;
    SetCurrentConfig(config);
    // Starts from the opposite of the expected answer, so the check fails unless DecideMobile sets
    // the value itself.
    App::SetMobile(!c.mobile);
    Log::Clear();
    input::DecideMobile(c.touchScreen);
    EXPECT_EQ(App::IsMobile(), c.mobile);
    // Compared with the whole log, so a valid setting must write no line at all and a bad one
    // exactly one.
    std::vector<LogLine> expected;
    if (c.error)
      expected.push_back({true, std::string("mobile must be auto, yes or no, not '") + c.setting + "'; the touch screen decides"});
    EXPECT_EQ(Log::Lines(), expected);
  }
  // Both settings outlive the test; the loop uses only EXPECT checks, which don't return, so this
  // is reached after failures too.
  SetCurrentConfig(saved);
  App::SetMobile(false);
}

}  // namespace
