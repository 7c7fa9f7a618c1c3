// The consent step: update, load, ask the parent gate once while consent is required
// and show the form to whoever passes it, load again; not shown when consent is not required;
// every error logged and the end of the sequence.
#include "ads/gdpr_script.h"

#include "ads_fixture.h"
#include "engine/driver/script_driver.h"
#include "shell/parent_gate.h"
#include "support/parent_gate_answer.h"

namespace adstest {
namespace {

// Runs the consent script against the scripted ads backend and judges it by that backend's
// counters, the last request it was given and the log. Status, errors, config and language are set
// before StartConsent, which creates the object, adds the script and runs the frames in which the
// whole sequence plays out. The gate is switched off in the constructor, so a test about the gate
// switches it on again before the script starts.
class ConsentTest : public AdsTest {
 protected:
  // The steps with the platform, the gate switched off; the gate in front has a test of its own.
  ConsentTest() { shell::ParentGate::SetOn(false); }

  // Six frames are enough for the update, the load, the show and the second load, so tests can
  // count straight after the call. The reference is good as long as the "GDPR" object lives.
  GDPRScript& StartConsent() {
    auto object = engine::GameObject::Create("GDPR");
    auto* script = object->AddComponent<GDPRScript>();
    world.RunFrames(6);
    return *script;
  }
};

TEST_F(ConsentTest, TheRequestTagsAChildAndNamesTheTestDeviceOnlyInTestMode) {
  for (const bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    engine::SetCurrentConfig([testMode] {
      engine::Config c;
      c.testDeviceId = "0123456789abcdef0123456789abcdef";
      c.adTestMode = testMode;
      return c;
    }());
    StartConsent();
    ASSERT_TRUE(ads->lastConsentRequest);
    EXPECT_TRUE(ads->lastConsentRequest->tagForUnderAgeOfConsent);
    // Both passes use the same backend, so the geography and the device list, which differ between
    // them, are what tell the second request from the first.
    EXPECT_EQ(ads->lastConsentRequest->debugGeography,
              testMode ? engine::DebugGeography::InsideEea : engine::DebugGeography::Disabled);
    EXPECT_EQ(ads->lastConsentRequest->testDeviceHashedIds,
              testMode ? std::vector<std::string>{"0123456789abcdef0123456789abcdef"} : std::vector<std::string>{});
  }
}

TEST_F(ConsentTest, RequiredConsentIsAskedForOnceAndAFreshFormLoadedAfterTheAnswer) {
  GDPRScript& script = StartConsent();
  EXPECT_EQ(ads->consentUpdates, 1);
  EXPECT_EQ(ads->formShows, 1);
  EXPECT_EQ(ads->formLoads, 2) << "loaded, shown, answered, loaded again";
  EXPECT_TRUE(script._consentForm);
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(ConsentTest, TheQuestionWaitsBehindTheParentGateAndIsPutOnlyOnce) {
  shell::ParentGate::SetOn(true);
  engine::ScriptDriver driver{world};
  StartConsent();
  EXPECT_EQ(ads->formShows, 0) << "nobody has passed the gate";
  ASSERT_NE(shell::ParentGate::Current(), nullptr);
  shell::ParentGate::CancelCurrent();
  world.RunFrames(3);
  EXPECT_EQ(ads->formShows, 0);

  // The next visit to the menu, or the next start, does not put the question to the child again.
  engine::GameObject::DestroyImmediate(engine::GameObject::Find("GDPR"));
  // The first script object is gone by now, so the fact that the question was put has to be kept
  // outside it for no gate to appear here.
  StartConsent();
  EXPECT_EQ(shell::ParentGate::Current(), nullptr);
  EXPECT_EQ(ads->formShows, 0);
}

TEST_F(ConsentTest, AGrownUpWhoPassesTheGateIsShownTheForm) {
  shell::ParentGate::SetOn(true);
  engine::ScriptDriver driver{world};
  StartConsent();
  test_support::AnswerParentGate(driver);
  world.RunFrames(3);
  EXPECT_EQ(ads->formShows, 1);
}

TEST_F(ConsentTest, ConsentNotRequiredLoadsTheFormWithoutShowingIt) {
  for (auto status : {engine::ConsentStatus::NotRequired, engine::ConsentStatus::Obtained}) {
    SCOPED_TRACE(static_cast<int>(status));
    ads->status = status;
    // The counters add up on the one backend; without the reset the second status would read 2
    // loads instead of 1.
    ads->formLoads = ads->formShows = 0;
    GDPRScript& script = StartConsent();
    EXPECT_EQ(ads->formLoads, 1);
    EXPECT_EQ(ads->formShows, 0);
    EXPECT_TRUE(script._consentForm);
  }
}

TEST_F(ConsentTest, AnErrorAtAnyStepIsLoggedAndEndsTheSequence) {
  struct Case {
    const char* step;
    // A pointer to member picks which of the backend's error fields a case fills, so one loop
    // serves all three steps.
    std::optional<std::string> engine::ScriptedAds::*error;
    int loads;
    int shows;
  };
  // The counts include the failing call itself: a failed load is 1 load and no show, and a failed
  // show is 1 and 1, without the second load that follows an answered form.
  const Case cases[] = {
      {"update", &engine::ScriptedAds::updateError, 0, 0},
      {"load", &engine::ScriptedAds::loadFormError, 1, 0},
      {"show", &engine::ScriptedAds::showFormError, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // A fresh backend drops the previous case's error and counts. The fixture's pointer is
    // replaced too, because the checks read through it.
    ads = std::make_shared<engine::ScriptedAds>();
    engine::detail::SetAdsBackend(ads);
    engine::Log::Clear();
    (*ads).*c.error = std::string("trouble at ") + c.step;
    StartConsent();
    EXPECT_EQ(ads->formLoads, c.loads);
    EXPECT_EQ(ads->formShows, c.shows);
    EXPECT_EQ(engine::Log::Lines(), (std::vector<engine::LogLine>{{true, std::string("trouble at ") + c.step}}));
  }
}

TEST_F(ConsentTest, TheParentsCornerShowsTheFormAgainToChangeTheAnswer) {
  ads->status = engine::ConsentStatus::Obtained;
  GDPRScript& script = StartConsent();
  ASSERT_EQ(ads->formShows, 0);
  // The form loaded at the start is the one shown here, and another is loaded after it: 1 + 1 = 2
  // loads.
  script.RizaFormunuAc();
  world.RunFrames(3);
  EXPECT_EQ(ads->formShows, 1);
  EXPECT_EQ(ads->formLoads, 2);
}

TEST_F(ConsentTest, TheFormSpeaksTheMenuLanguage) {
  engine::Settings::SetInt("DilDeger", 3);
  StartConsent();
  EXPECT_EQ(engine::ConsentPlatform::formLanguage(), "el");
}

}  // namespace
}  // namespace adstest
