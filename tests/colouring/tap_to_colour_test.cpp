// Tap-to-colour as a child does it on the board: which releases colour, what a fill records,
// what a refused one still does, the log lines for missing art, the colour conversion, and the
// colouring-time experience.
#include <gtest/gtest.h>

#include "colouring/boyama_zaman.h"
#include "tap_board_fixture.h"

namespace taptest {
namespace {


// What Shown() gives after a red fill left of the line: nine equal rows, columns 0 to 3 red, the
// black line in column 4, the rest untouched. A tap at x 2.5 lands in column 2 and fills; one at x
// 4.5 lands on the line and is refused.
const std::vector<std::string> kLeftRed(9, "rrrr#.....");

class TapToColourTest : public TapBoardTest {
 protected:
  void ChooseCan() { ChooseTool(kCan); }
  BoyanObje& tap() { return *painted().GetComponent<BoyanObje>(); }
  // A press with the primary button over texture point (x, y), held.
  void PressAt(float x, float y) {
    // The move and the press go into the feed before one frame, so that frame finds the pointer
    // already over the point. The button stays down until a test feeds its release.
    const Vec2 at = Feed(OnScreen(x, y));
    engine::InputFeed::MouseMove(at);
    engine::InputFeed::MouseButton(0, true, at);
    world.Frame();
  }
};

// The order matters: the undo brings back the bare line art, so the refused tap after it can be
// judged against an unchanged picture.
TEST_F(TapToColourTest, AReleaseFillsTheRegionRecordsItAndDisarms) {
  ChooseCan();
  TapAt(2.5f, 4.5f);
  EXPECT_EQ(Shown(), kLeftRed);
  EXPECT_FALSE(tap().armed());
  // An assertion rather than an expectation, because the next line reads pool[0].
  ASSERT_EQ(history().GetPoolSize(), 1);
  const History::Element& fill = history().pool[0];
  EXPECT_EQ(fill.type, History::EType::Kova);
  // The point has gone to screen coordinates and back, hence a tolerance instead of equality.
  EXPECT_NEAR(fill.Xa, 2.5f, 1e-3f);
  EXPECT_NEAR(fill.Ya, 4.5f, 1e-3f);
  EXPECT_EQ(fill.oldColor, (engine::Rgba32{255, 255, 255, 255}));
  EXPECT_EQ(fill.newColor, (engine::Rgba32{255, 0, 0, 255}));

  events().UndoClickEvent();
  world.Frame();
  EXPECT_EQ(Shown(), kLineArt) << "undo paints the region back";

  TapAt(4.5f, 4.5f);
  EXPECT_FALSE(tap().armed()) << "a refused fill (the black line) disarms too";
  EXPECT_EQ(Shown(), kLineArt);
  // The undone fill keeps its entry in the pool, so the count is one rather than zero here.
  EXPECT_EQ(history().GetPoolSize(), 1) << "and records nothing";
}

TEST_F(TapToColourTest, APressWithAnotherToolDoesNotColour) {
  TapAt(2.5f, 4.5f);  // the pen is the initial tool
  // Extra frames give a late fill time to show before the picture is compared.
  world.RunFrames(2);
  EXPECT_EQ(Shown(), kLineArt);
}

TEST_F(TapToColourTest, OnAPhoneAnyFingerColours) {
  engine::App::SetMobile(true);
  ChooseCan();
  const Vec2 at = Feed(OnScreen(2.5f, 4.5f));
  // Finger 3 rather than 0, so the result cannot depend on being the first finger.
  engine::InputFeed::TouchBegin(3, at);
  world.Frame();
  engine::InputFeed::TouchEnd(3);
  world.RunFrames(2);
  EXPECT_EQ(Shown(), kLeftRed);
}

TEST_F(TapToColourTest, ARightButtonReleaseNeitherFillsNorDisarms) {
  ChooseCan();
  PressAt(2.5f, 4.5f);
  // Without this the later armed check would not tell a kept flag from one that was never set.
  ASSERT_TRUE(tap().armed()) << "the primary button's press arms the picture";
  const Vec2 at = Feed(OnScreen(2.5f, 4.5f));
  // Button 1 goes down and up while button 0, pressed in PressAt, is still held.
  engine::InputFeed::MouseButton(1, true, at);
  world.Frame();
  engine::InputFeed::MouseButton(1, false, at);
  world.RunFrames(2);
  EXPECT_TRUE(tap().armed());
  EXPECT_EQ(Shown(), kLineArt);
  EXPECT_EQ(history().GetPoolSize(), 0);
}

// Each row supplies one more piece than the row before, so each release stops at the next check.
// Unlike a refused fill, a release that finds no art keeps the flag.
TEST_F(TapToColourTest, MissingArtIsLoggedAndLeavesTheFlagArmed) {
  struct Case {
    const char* what;
    bool image, sprite, texture;
    const char* line;
  };
  const Case cases[] = {
      {"no image", false, false, false, BoyanObje::kNoImage},
      {"an image without sprite", true, false, false, BoyanObje::kNoSprite},
      {"a sprite without texture", true, true, false, BoyanObje::kNoTexture},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count of one line below covers this release alone.
    engine::Log::Clear();
    auto object = GameObject::Create(c.what);
    engine::RectTransform::Require(*object).SetSizeDelta({100.0f, 100.0f});
    if (c.image) {
      auto* image = object->AddComponent<engine::Image>();
      if (c.sprite) image->sprite = engine::Sprite::Create(nullptr, {0, 0, 10, 10});
    }
    auto* tap = object->AddComponent<BoyanObje>();
    tap->BindBoard(gm());
    tap->Arm(true);  // as the board's paint-can press leaves it
    engine::PointerEventData release;
    release.position = object->transform().position().xy();
    // Called directly, so the result depends on the component and not on the pointer finding the
    // object.
    tap->OnPointerUp(release);
    EXPECT_TRUE(engine::Log::Contains(c.line)) << c.what;
    EXPECT_EQ(engine::Log::Lines().size(), 1u) << c.what;
    EXPECT_TRUE(tap->armed()) << c.what;
  }
}

TEST(TapColourConversion, ClampsScalesAndRoundsHalvesToEven) {
  struct Case {
    float channel;
    int byte;
  };
  // Ties show the rounding: 126.5 goes down to 126 but 127.5 up to 128, and 2.5 gives 2 while 3.5
  // gives 4. Values outside 0 to 1 are clamped first, so 1.3 gives 255.
  const Case cases[] = {{0.0f, 0},           {1.0f, 255},          {-0.2f, 0},           {1.3f, 255},
                        {0.4f, 102},         {126.5f / 255.0f, 126}, {127.5f / 255.0f, 128}, {2.5f / 255.0f, 2},
                        {3.5f / 255.0f, 4},  {100.6f / 255.0f, 101}, {100.4f / 255.0f, 100}};
  for (const auto& c : cases) {
    // The same value in all four channels puts alpha through the same rule as the colours.
    const engine::Rgba32 p = BoyanObje::ToRgba32({c.channel, c.channel, c.channel, c.channel});
    EXPECT_EQ(p, (engine::Rgba32{static_cast<std::uint8_t>(c.byte), static_cast<std::uint8_t>(c.byte),
                                 static_cast<std::uint8_t>(c.byte), static_cast<std::uint8_t>(c.byte)}))
        << c.channel;
  }
}

// ---------------------------------------------------------------------------------------------
// Colouring time

class ColouringTimeTest : public ::testing::Test {
 protected:
  static float Earned() { return engine::Settings::GetFloat(BoyamaZaman::kArtiVerilecekExpKey); }
  static GameObject& StartCounter() {
    auto counter = GameObject::Create("Colouring time");
    counter->AddComponent<BoyamaZaman>();
    return *counter.get();
  }
  engine::World world;
};

TEST_F(ColouringTimeTest, APointComesEveryTwelveSecondsOfGameTimeTheWaitFirst) {
  struct Case {
    float timeScale;
    int framesForAPoint;  // after the frame the counter starts in
  };
  // Twelve seconds at 60 frames each make 720 frames. Double speed needs half as many, half speed
  // twice as many.
  for (const Case c : {Case{1.0f, 720}, Case{2.0f, 360}, Case{0.5f, 1440}}) {
    engine::World w;
    // A starting value of 2.5 shows that points are added to the stored sum: 3.5 after one, 5.5
    // after two more.
    engine::Settings::SetFloat(BoyamaZaman::kArtiVerilecekExpKey, 2.5f);  // not yet collected
    w.SetTimeScale(c.timeScale);
    StartCounter();
    w.Frame();
    // Stops one frame short of the point; the single frame that follows must bring it.
    w.RunFrames(c.framesForAPoint - 1);
    EXPECT_EQ(Earned(), 2.5f) << c.timeScale;
    w.Frame();
    EXPECT_EQ(Earned(), 3.5f) << c.timeScale;
    w.RunFrames(2 * c.framesForAPoint);
    EXPECT_EQ(Earned(), 5.5f) << c.timeScale;
  }
}

TEST_F(ColouringTimeTest, TicksShortOfAPointAreLostWithTheCounter) {
  GameObject& first = StartCounter();
  world.RunSeconds(11.0);
  GameObject::Destroy(&first);
  // 11 and 5 seconds together pass twelve, so a count that outlived its object would show a point
  // here.
  world.RunSeconds(5.0);
  EXPECT_EQ(Earned(), 0.0f);
  StartCounter();
  world.RunSeconds(11.0);
  EXPECT_EQ(Earned(), 0.0f) << "a new counter starts from nothing";
  // 12.1 seconds for the second counter; the extra tenth leaves room for the frame it starts in.
  world.RunSeconds(1.1);
  EXPECT_EQ(Earned(), 1.0f);
}

}  // namespace
}  // namespace taptest
