// A World with the scripted ads backend, the carrier "Music" with its scheduler, and the play
// scenes as empty stand-ins. The log and the settings start empty through the test entry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/test_reklam.h"
#include "engine/ads/scripted_ads.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "scenes/menu_builders.h"
#include "shell/shell_names.h"

namespace adstest {

using engine::AdFormat;

// Stands in for the puzzle board: counts the helps it is given.
class BoardStandIn : public engine::ComponentOf<BoardStandIn>, public HelpReceiver {
 public:
  void YardimEt() override { ++helps; }
  int helps = 0;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    savedConfig_ = engine::CurrentConfig();
    ads = std::make_shared<engine::ScriptedAds>();
    engine::detail::SetAdsBackend(ads);
    for (const char* scene : {shell::kMenuScene, shell::kPicturesScene, shell::kPuzzleScene, shell::kColoringScene}) {
      world.RegisterScene(scene, static_cast<int>(world.sceneCount()), [] { scenes::menu::BuildCarrier(); });
    }
  }
  ~AdsTest() override {
    engine::detail::SetAdsBackend(nullptr);
    engine::SetCurrentConfig(savedConfig_);
  }

  // Enters a scene and lets its first frame run (the scheduler starts there).
  void Enter(const char* scene) {
    world.LoadSceneNow(scene);
    world.Frame();
  }
  TestReklam& Scheduler() { return *TestReklam::instance.get(); }
  // Starts the run in "Menu" and waits until both first loads have come back.
  void StartWithAdsLoaded() {
    Enter(shell::kMenuScene);
    world.RunSeconds(1.1);
    ASSERT_TRUE(Scheduler()._interstitialAd);
    ASSERT_TRUE(Scheduler()._rewardedAd);
  }
  // What a play scene's controller does on entry: a fresh countdown.
  void EnterPlayScene(const char* scene) {
    Enter(scene);
    Scheduler().StopSayacReklam();
    Scheduler().SetReklamZaman(TestReklam::kCountdownSeconds);
    Scheduler().StartSayacReklam();
  }
  int Lines(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::Lines()) n += line.text == text ? 1 : 0;
    return n;
  }

  engine::World world;
  std::shared_ptr<engine::ScriptedAds> ads;

 private:
  engine::Config savedConfig_;
};

}  // namespace adstest
