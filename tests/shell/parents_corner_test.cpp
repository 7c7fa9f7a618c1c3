// The parents' corner on the real menu: reached only through the gate, its switches stored and
// shown again when the menu is built anew, its links open without a second question, and the
// reset asks first and says what goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/gdpr_script.h"
#include "engine/ads/house_ads.h"
#include "engine/driver/script_driver.h"
#include "engine/render/renderer.h"
#include "pictures_out/paylas.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/config.h"
#include "puzzle/item_veri_tabani.h"
#include "puzzle/scoreboard_names.h"
#include "scenes/parents_corner_builders.h"
#include "scenes/promo_builders.h"
#include "scenes/scoreboard_builders.h"
#include "scenes/scene_list.h"
#include "shell/parent_gate.h"
#include "shell/sound.h"
#include "shell_fixture.h"
#include "support/parent_gate_answer.h"

namespace shelltest {
namespace {

using engine::GameObject;
using engine::Settings;
namespace parents = scenes::parents;

class ParentsCornerTest : public ShellTest {
 protected:
  void SetUp() override {
    RegisterScenes();
    scenes::RegisterAll();
    // The first start's consent question has been put already; the corner is what is tried here.
    Settings::SetInt(GDPRScript::kSorulduKey, 1);
    Enter(shell::kMenuScene);
  }

  void Run(const std::string& line) {
    const auto error = driver.RunLine(line);
    EXPECT_FALSE(error) << line << ": " << *error;
  }
  void Tap(const std::string& name) { Run("tap-object " + name); }

  void OpenCorner() {
    Tap(scenes::menu::kSettingsName);
    Tap(parents::kOpenName);
    test_support::AnswerParentGate(driver);
    Run("frames 2");
  }

  static bool Shown(const std::string& name) {
    auto object = GameObject::Find(name);
    return object && object->activeInHierarchy();
  }
  static bool MarkedOff(const std::string& tile) { return Shown(tile + parents::kOffMarkSuffix); }

  engine::ScriptDriver driver{world};
};

TEST_F(ParentsCornerTest, OnlyAGrownUpWhoPassesTheGateGetsInAndIsNotAskedAgainInside) {
  Tap(scenes::menu::kSettingsName);
  Tap(parents::kOpenName);
  ASSERT_NE(shell::ParentGate::Current(), nullptr);
  EXPECT_FALSE(Shown(parents::kCornerName));
  Tap(shell::ParentGate::kCancelName);
  Run("frames 2");
  EXPECT_FALSE(Shown(parents::kCornerName)) << "a cancel opens nothing";

  Tap(parents::kOpenName);
  test_support::AnswerParentGate(driver);
  Run("frames 2");
  ASSERT_TRUE(Shown(parents::kCornerName));
  const engine::Config& config = engine::CurrentConfig();
  for (const char* link : {parents::kWebSiteName, parents::kStoreName, parents::kPrivacyName}) {
    Tap(link);
    EXPECT_EQ(shell::ParentGate::Current(), nullptr) << link;
  }
  const auto& opened = engine::App::OpenedUrls();
  EXPECT_EQ(opened, (std::vector<std::string>{config.makerWebSiteUrl, config.storePageUrl, config.privacyPolicyUrl}));

  // The back key closes the corner and does no more; outside it, the gate asks again.
  PressBack();
  world.Frame();
  EXPECT_FALSE(Shown(parents::kCornerName));
  EXPECT_FALSE(engine::App::QuitRequested());
  Tap(parents::kOpenName);
  EXPECT_NE(shell::ParentGate::Current(), nullptr);
}

TEST_F(ParentsCornerTest, EverySwitchIsStoredAndShownSoWhenTheMenuIsBuiltAgain) {
  OpenCorner();
  struct Case {
    const char* tile;
    const char* key;
    int stored;  // after one tap
  };
  const Case cases[] = {
      {parents::kSoundName, MenuControl::kSesDurumKey, 1},
      {parents::kMusicName, Sound::kSesKey, 1},
      {parents::kGateName, shell::ParentGate::kSettingKey, 0},
      {parents::kSharingName, Paylas::kPaylasimKey, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    EXPECT_FALSE(MarkedOff(c.tile));
    Tap(c.tile);
    EXPECT_EQ(Settings::GetInt(c.key, -1), c.stored);
    EXPECT_TRUE(MarkedOff(c.tile));
  }
  EXPECT_FALSE(Shown(scenes::promo::kShareName)) << "sharing off hides the share button";

  // The menu built anew from what is stored: the same choices, in force.
  Enter(shell::kPicturesScene);
  Enter(shell::kMenuScene);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_FALSE(Shown(scenes::promo::kShareName));
  EXPECT_FALSE(shell::ParentGate::IsOn());
  Tap(scenes::menu::kSettingsName);
  Tap(parents::kOpenName);  // the gate is off: straight in
  Run("frames 2");
  ASSERT_TRUE(Shown(parents::kCornerName));
  for (const Case& c : cases) EXPECT_TRUE(MarkedOff(c.tile)) << c.tile;
  auto sources = GameObject::Find(shell::kAudioSourcesObject);
  ASSERT_TRUE(sources);
  EXPECT_TRUE(sources->GetComponent<engine::AudioSource>()->mute) << "the music stays off";

  // And back on.
  for (const Case& c : cases) Tap(c.tile);
  for (const Case& c : cases) EXPECT_FALSE(MarkedOff(c.tile)) << c.tile;
  for (int i = 0; i < 2; ++i) {  // the corner, then the settings
    PressBack();
    world.Frame();
  }
  EXPECT_TRUE(Shown(scenes::promo::kShareName));
}

TEST_F(ParentsCornerTest, TheAdsSwitchAsksTheConsentQuestionAgainAndShowsTheAnswer) {
  OpenCorner();
  EXPECT_TRUE(MarkedOff(parents::kAdsName)) << "unanswered: no ads";
  Tap(parents::kAdsName);
  Run("frames 3");
  EXPECT_EQ(shell::ParentGate::Current(), nullptr);
  ASSERT_TRUE(Shown(engine::house_ads::kConsentPanelName));
  Tap(engine::house_ads::kConsentYesName);
  Run("frames 3");
  EXPECT_FALSE(MarkedOff(parents::kAdsName));
  Tap(parents::kAdsName);
  Run("frames 3");
  Tap(engine::house_ads::kConsentNoName);
  Run("frames 3");
  EXPECT_TRUE(MarkedOff(parents::kAdsName));
  EXPECT_EQ(Settings::GetInt(engine::house_ads::kConsentAnswerKey), engine::house_ads::kConsentDeclined);
}

TEST_F(ParentsCornerTest, TheResetSaysWhatGoesAndOnlyAYesStartsTheProgressOver) {
  Settings::SetInt(scoreboard::kLevelsKey, 6);
  Settings::SetFloat(scoreboard::kMevcutExpKey, 3.0f);
  Settings::SetFloat(MenuControl::kVerilecekPuanKey, 12.0f);
  const std::string finished = R"([{"ID":1,"BittiA":true,"BittiB":true,"BittiC":false}])";
  engine::App::WriteFile(ItemVeriTabani::FilePath(), finished);
  OpenCorner();

  Tap(parents::kResetName);
  ASSERT_TRUE(Shown(parents::kResetQuestionName));
  EXPECT_EQ(GameObject::Find("Reset Question Text")->GetComponent<engine::Text>()->text,
            shell::wording::kResetQuestion.EN);
  Tap(parents::kResetNoName);
  EXPECT_FALSE(Shown(parents::kResetQuestionName));
  EXPECT_EQ(Settings::GetInt(scoreboard::kLevelsKey), 6);
  EXPECT_EQ(engine::App::ReadFile(ItemVeriTabani::FilePath()), finished);

  // The back key puts the question away before the corner.
  Tap(parents::kResetName);
  PressBack();
  world.Frame();
  EXPECT_FALSE(Shown(parents::kResetQuestionName));
  EXPECT_TRUE(Shown(parents::kCornerName));

  Tap(parents::kResetName);
  Tap(parents::kResetYesName);
  EXPECT_EQ(Settings::GetInt(scoreboard::kLevelsKey), 1);
  EXPECT_EQ(Settings::GetFloat(scoreboard::kMevcutExpKey), 0.0f);
  EXPECT_EQ(Settings::GetFloat(MenuControl::kVerilecekPuanKey), 0.0f);
  const std::string fresh = engine::App::ReadFile(ItemVeriTabani::FilePath()).value_or("");
  EXPECT_EQ(std::count(fresh.begin(), fresh.end(), '{'), ItemVeriTabani::kFirstRunPictures);
  EXPECT_EQ(fresh.find("true"), std::string::npos) << "nothing finished";
}

// Everything behind the corner and behind its question is dimmed alike, the level star of the
// bottom right corner too, and the question's tick and cross stand on its card, clear of the edge.
TEST_F(ParentsCornerTest, TheCornerAndItsQuestionDimTheLevelStarAsTheRest) {
  auto renderer = engine::Renderer::CreateHeadless(world);
  GameObject& star = *GameObject::Find(scenes::scoreboard::kLevelStarName);
  const auto rectOf = [](GameObject& object) {
    engine::Canvas::ForceUpdateCanvases();
    const auto c = engine::RectTransform::Require(object).GetScreenCorners();
    return engine::PixelRect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  // The star's upper arm, orange; the settings' sky at the left edge, beside the corner's card.
  const engine::PixelRect starRect = rectOf(star);
  const engine::Vec2 starPoint{starRect.x + starRect.width / 2, starRect.y + starRect.height * 0.8f};
  const engine::Vec2 skyPoint{40.0f, engine::Screen::height / 2.0f};
  const auto brightness = [](engine::Vec2 at) {
    const auto pixel = engine::ScreenCapture::ReadPixels({at.x, at.y, 1, 1})->GetPixel(0, 0);
    return pixel.r + pixel.g + pixel.b;
  };
  Tap(scenes::menu::kSettingsName);
  Run("frames 30");
  const int starLit = brightness(starPoint), skyLit = brightness(skyPoint);
  Tap(parents::kOpenName);
  test_support::AnswerParentGate(driver);
  Run("frames 30");
  EXPECT_LT(brightness(skyPoint), skyLit * 3 / 4) << "the menu behind the corner";
  EXPECT_LT(brightness(starPoint), starLit * 3 / 4) << "the star behind the corner";
  const int starInCorner = brightness(starPoint);
  Tap(parents::kResetName);
  Run("frames 30");
  EXPECT_LT(brightness(starPoint), starInCorner) << "the star behind the question";

  const engine::PixelRect card = rectOf(*GameObject::Find(parents::kResetQuestionName)->GetChild(0));
  for (const char* answer : {parents::kResetYesName, parents::kResetNoName}) {
    const engine::PixelRect button = rectOf(*GameObject::Find(answer));
    EXPECT_GE(button.y - card.y, 60.0f) << answer << " above the card's lower edge";
  }
}

}  // namespace
}  // namespace shelltest
