// Animators: sampled poses on the frame clock, transitions by trigger, bool and exit time, exit
// call-backs, and copies that drive their own children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tint.h"

using namespace engine;

namespace {

// Stands in for any drawer: sprites, images and labels all expose their colour this way.
class Swatch : public ComponentOf<Swatch>, public Tintable {
 public:
  RgbaF colour = RgbaF::White();
  // An alpha track needs this pair: it reads the current colour, changes a and writes the result
  // back, so red, green and blue survive.
  RgbaF GetTint() const override { return colour; }
  void SetTint(RgbaF c) override { colour = c; }
};

class AnimatorTest : public ::testing::Test {
 protected:
  World world;  // fixed 1/60 s steps

  // "Idle" (default, no tracks) and "On", which moves "Panel" from x=0 to x=10 in one second
  // and then returns to "Idle".
  Animator* MakeSwitch(const Ref<GameObject>& root) {
    // The clip finds "Panel" by name below the root. A root without that child works as well,
    // which the test of the waiting trigger relies on.
    auto* a = root->AddComponent<Animator>();
    a->AddState("Idle");
    a->AddState("On", AnimationClip().Position("Panel", {{0, {0, 0}}, {1, {10, 0}}}));
    a->AddTransition("Idle", "On").WhenTrigger("On");
    // No condition is needed here: "On" ends by itself when its one-second clip has run through.
    a->AddTransition("On", "Idle").AtExitTime();
    return a;
  }
};

TEST_F(AnimatorTest, StateReachesItsKeysOnTime) {
  auto root = GameObject::Create("Curtain");
  auto* swatch = root->AddComponent<Swatch>();
  auto child = GameObject::Create("Cloud", root);
  auto* a = root->AddComponent<Animator>();
  // An empty path means the animator's own object, a name means a child. The longest tracks end at
  // 1 s, which is the clip's length, so the shorter alpha track holds its last key from 0.5 s on.
  a->AddState("Scene Animation", AnimationClip()
                                     .Position("", {{0, {0, 0}}, {1, {10, -4}}})
                                     .Alpha("", {{0, 0}, {0.5f, 1}})
                                     .Scale("Cloud", {{0, {1, 1, 1}}, {1, {3, 1, 1}}})
                                     .Rotation("Cloud", {{0, 0}, {1, 90}})
                                     .Active("Cloud", {{0, true}, {0.75f, false}}));
  swatch->colour = {0.2f, 0.4f, 0.6f, 1};

  // Thirty steps of 1/60 s reach the middle of the clip: x = 5, y = -2, scale 2 and 45 degrees,
  // while alpha has just arrived at its last key.
  world.RunFrames(30);  // 0.5 s
  EXPECT_NEAR(root->transform().localPosition.x, 5.0f, 1e-3f);
  EXPECT_NEAR(root->transform().localPosition.y, -2.0f, 1e-3f);
  EXPECT_NEAR(swatch->colour.a, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(swatch->colour.r, 0.2f) << "an alpha track keeps the colour";
  EXPECT_NEAR(child->transform().localScale.x, 2.0f, 1e-3f);
  EXPECT_NEAR(child->transform().localEulerAngles.z, 45.0f, 1e-2f);
  EXPECT_TRUE(child->activeSelf());

  world.RunFrames(15);  // 0.75 s: the step key switches the child off, with no blending
  EXPECT_FALSE(child->activeSelf());

  // After 59 frames x is 10 * 59 / 60, about 9.83. The sixtieth frame has to land on 10, so a
  // clock that is off by one frame fails on one side or the other.
  world.RunFrames(14);  // 59 frames: not there yet
  EXPECT_LT(root->transform().localPosition.x, 9.9f);
  world.RunFrames(1);
  EXPECT_NEAR(root->transform().localPosition.x, 10.0f, 1e-3f);
  world.RunFrames(30);  // a clip that does not loop holds its last pose
  EXPECT_FLOAT_EQ(root->transform().localPosition.x, 10.0f);
  // The time keeps counting past the end although the pose stands still, so a finished clip shows
  // as 1 or more.
  EXPECT_GE(a->normalizedTime(), 1.0f);
  EXPECT_TRUE(a->IsInState("Scene Animation"));
}

TEST_F(AnimatorTest, TriggerEntersStateAndExitTimeLeavesItWithOneCallback) {
  auto root = GameObject::Create("Button");
  auto panel = GameObject::Create("Panel", root);
  auto* a = MakeSwitch(root);
  std::vector<std::string> exits;
  a->AddStateExitListener([&](const std::string& state) { exits.push_back(state); });

  world.Frame();
  EXPECT_TRUE(a->IsInState("Idle"));
  // Setting a trigger only records it. The transition is taken in the next frame, which uses the
  // trigger up and reports the exit from "Idle".
  a->SetTrigger("On");
  world.Frame();
  EXPECT_TRUE(a->IsInState("On"));
  EXPECT_FALSE(a->GetBool("On")) << "taking the transition uses the trigger up";
  EXPECT_EQ(exits, std::vector<std::string>{"Idle"});

  world.RunSeconds(0.5);
  // One frame moves the panel by about 0.17, so the tolerance of 0.2 allows for the frame in which
  // the state was entered.
  EXPECT_NEAR(panel->transform().localPosition.x, 5.0f, 0.2f);
  world.RunSeconds(0.6);
  EXPECT_TRUE(a->IsInState("Idle"));
  // Two more seconds in "Idle" would bring out an exit that is reported again frame after frame.
  world.RunSeconds(2.0);
  EXPECT_EQ(exits, (std::vector<std::string>{"Idle", "On"})) << "each exit is reported once";
  EXPECT_FLOAT_EQ(panel->transform().localPosition.x, 10.0f) << "leaving a state keeps its last pose";
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseIt) {
  auto root = GameObject::Create("Button");
  auto* a = MakeSwitch(root);
  world.Frame();
  a->Play("On");
  a->SetTrigger("On");  // "On" has no transition taking this trigger: it stays set
  // "On" ends after 1 s and leads to "Idle", where the trigger that was kept starts "On" again, so
  // at 1.1 s it is in its second run.
  world.RunSeconds(1.1);
  EXPECT_TRUE(a->IsInState("On")) << "back in Idle, the pending trigger fires at once";
  // With no trigger pending, the second run ends within the next 1.1 s and this time "Idle" lasts.
  a->ResetTrigger("On");
  world.RunSeconds(1.1);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolTransitionsBothWaysAndAnyState) {
  auto root = GameObject::Create("WhiteArea");
  auto* swatch = root->AddComponent<Swatch>();
  auto* a = root->AddComponent<Animator>();
  a->AddState("Hidden", AnimationClip().Alpha("", {{0, 0}}));
  a->AddState("Running", AnimationClip().Alpha("", {{0, 0}, {0.25f, 0.5f}}));
  a->AddState("Flash", AnimationClip().Colour("", {{0, {1, 0, 0, 1}}}));
  a->AddTransition("Hidden", "Running").WhenBool("Running");
  // The second argument is the value waited for, so one parameter drives both directions.
  a->AddTransition("Running", "Hidden").WhenBool("Running", false);
  a->AddTransition(Animator::kAnyState, "Flash").WhenTrigger("Flash");

  world.RunFrames(5);
  EXPECT_TRUE(a->IsInState("Hidden"));
  a->SetBool("Running", true);
  // Twice the length of the 0.25 s clip. If the bool entered the state again each frame, alpha
  // would stay near 0 instead of holding at 0.5.
  world.RunSeconds(0.5);
  EXPECT_TRUE(a->IsInState("Running")) << "a bool that stays true does not re-enter the state";
  EXPECT_NEAR(swatch->colour.a, 0.5f, 1e-3f);
  a->SetBool("Running", false);
  world.Frame();
  EXPECT_TRUE(a->IsInState("Hidden"));
  EXPECT_FLOAT_EQ(swatch->colour.a, 0.0f);

  a->SetTrigger("Flash");
  world.Frame();
  EXPECT_TRUE(a->IsInState("Flash"));
  EXPECT_EQ(swatch->colour, (RgbaF{1, 0, 0, 1}));
  // The transition from any state leaves out the state it leads to, so nothing uses this second
  // trigger up and it still reads true.
  a->SetTrigger("Flash");
  world.Frame();
  EXPECT_TRUE(a->GetBool("Flash")) << "any-state transitions never re-enter the current state";
}

TEST_F(AnimatorTest, CopyFromTemplateAnimatesItsOwnChild) {
  auto balloon = GameObject::CreateTemplate("Balloon");
  auto shape = GameObject::Create("Shape", balloon);
  auto* a = balloon->AddComponent<Animator>();
  a->AddState("Idle");
  a->AddState("Ballons", AnimationClip().Position("Shape", {{0, {0, 0}}, {1, {0, 8}}}));
  a->AddTransition("Ballons", "Idle").AtExitTime();
  // Hides the balloon once it has flown: through the Animator it is given, so each copy hides itself.
  a->AddStateExitListener([](Animator& self, const std::string& state) {
    if (state == "Ballons") self.gameObject().SetActive(false);
  });

  // The copy brings its states, transitions and listener along, but its paths must resolve to its
  // own "Shape", not to the template's child.
  auto copy = GameObject::Instantiate(balloon);
  world.Frame();
  copy->GetComponent<Animator>()->Play("Ballons");
  // Halfway through the one-second flight from 0 to 8 the child is at 4.
  world.RunSeconds(0.5);
  GameObject* copiedShape = copy->FindChild("Shape");
  ASSERT_NE(copiedShape, nullptr);
  EXPECT_NEAR(copiedShape->transform().localPosition.y, 4.0f, 0.1f);
  EXPECT_FLOAT_EQ(shape->transform().localPosition.y, 0.0f) << "the template's child stays put";

  // At 1.1 s the flight is over, the exit from "Ballons" has been reported and the listener has
  // hidden the copy.
  world.RunSeconds(0.6);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(a->IsInState("Ballons")) << "the template's own Animator never played";
}

TEST_F(AnimatorTest, LifecycleAndPlay) {
  auto root = GameObject::Create("Dialog");
  auto panel = GameObject::Create("Panel", root);
  auto* a = MakeSwitch(root);
  // The second argument is the start as a share of the clip: 0.5 of 0 to 10 puts the panel at 5
  // without a frame having run.
  a->Play("On", 0.5f);  // before the first show: wins over the default state
  EXPECT_NEAR(panel->transform().localPosition.x, 5.0f, 1e-4f) << "Play poses at once";
  world.Frame();
  EXPECT_TRUE(a->IsInState("On"));

  // An unknown state changes nothing and is written to the log as an error, so a mistyped name
  // does not throw the animator out of its state.
  a->Play("Missing");
  EXPECT_TRUE(a->IsInState("On"));
  EXPECT_TRUE(Log::ContainsError("Animator on \"Dialog\" has no state \"Missing\""));

  std::vector<std::string> exits;
  a->AddStateExitListener([&](const std::string& state) { exits.push_back(state); });
  // The clip starts again from 0, but the state was never left, so listeners hear nothing.
  a->Play("On");  // replaying restarts, without an exit
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
  EXPECT_TRUE(exits.empty());

  // Switching the object off and on drops both the state and the parameters. Code that relies on a
  // bool has to set it again after the object is shown.
  a->SetBool("Kept", true);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(a->IsInState("Idle")) << "re-activation starts over in the default state";
  EXPECT_FALSE(a->GetBool("Kept"));
  EXPECT_TRUE(exits.empty()) << "an abandoned state does not report an exit";
}

struct TimingCase {
  bool loop;
  float speed;
  int frames;
  // The clip runs x from 0 to 10 in one second, so this is ten times the position within the
  // current pass, or 10 once a clip that does not loop is over.
  float expectedX;
};

// Takes the world from the animator fixture and adds the table of cases as a parameter.
class AnimatorTiming : public AnimatorTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AnimatorTiming, LoopAndSpeedScaleTheClock) {
  const TimingCase c = GetParam();
  auto root = GameObject::Create("Mover");
  auto* a = root->AddComponent<Animator>();
  a->AddState("Run", AnimationClip().Position("", {{0, {0, 0}}, {1, {10, 0}}}).Looping(c.loop));
  a->speed = c.speed;
  world.RunFrames(c.frames);
  EXPECT_NEAR(root->transform().localPosition.x, c.expectedX, 1e-2f);
  // The normalized time is not wrapped when looping: speed 0.5 over 150 frames gives 1.25, while x
  // shows a quarter of the second pass, 2.5.
  EXPECT_NEAR(a->normalizedTime(), c.speed * static_cast<float>(c.frames) / 60.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimatorTiming,
                         ::testing::Values(TimingCase{false, 1.0f, 90, 10.0f},  // held at the end
                                           TimingCase{true, 1.0f, 90, 5.0f},    // second pass, half-way
                                           TimingCase{false, 2.0f, 15, 5.0f},   // twice as fast
                                           TimingCase{true, 0.5f, 150, 2.5f}));  // 1.25 passes

}  // namespace
