// Objects that outlive their scene, and the sound button with its own stored setting.
#include <gtest/gtest.h>

#include "engine/driver/script_driver.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "shell/audio_sources.h"
#include "shell/dont_load.h"
#include "shell/sound.h"
#include "shell_fixture.h"
#include "support/parent_gate_answer.h"

namespace shelltest {
namespace {

using engine::GameObject;
using Norvale::Tintcraft::Logic::AudioSources;

// Scene builders run inside Enter, which loads a scene and runs one frame, and the tests then
// compare live objects with what they set beforehand. PersistentObjectsTest adds nothing to
// ShellTest, so its tests register their own scenes: one builds the menu twice and looks for
// leftovers, the other walks the sound button through its stored values. SoundButtonTest shares
// one menu scene with a ready button, built in SetUp. Settings, the audio log and the
// configuration are global state, so the order of writing, entering and clearing matters.
class PersistentObjectsTest : public ShellTest {};

TEST_F(PersistentObjectsTest, ReturningToTheMenuKeepsOneCarrierWithTheChosenPicture) {
  RegisterScenes({{shell::kMenuScene, [] {
                     scenes::menu::BuildCarrier();
                     scenes::menu::BuildAudioSources();
                   }}});
  Enter(shell::kMenuScene);
  // Written on the first visit only, so finding it after the second visit shows that the surviving
  // carrier is the first one.
  GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>()->ResimID = 7;
  // A bare address, kept only to compare identity after the scene changes.
  auto* sources = AudioSources::instance.get();
  Enter(shell::kAlbumScene);
  // Runs the menu builder a second time, which brings in a second carrier and second audio
  // sources.
  Enter(shell::kMenuScene);
  world.Frame();

  const auto carriers = GameObject::FindGameObjectsWithTag(shell::kMusicTag);
  ASSERT_EQ(carriers.size(), 1u);
  EXPECT_EQ(carriers[0]->GetComponent<DontLoad>()->ResimID, 7);
  EXPECT_EQ(carriers[0]->GetComponent<DontLoad>()->OyunKolaylik, 1);
  EXPECT_EQ(AudioSources::instance.get(), sources);
  int audioObjects = 0;
  for (const auto& root : world.roots()) audioObjects += root->name() == shell::kAudioSourcesObject ? 1 : 0;
  EXPECT_EQ(audioObjects, 1);
  EXPECT_TRUE(engine::Log::Contains(std::string(AudioSources::kSceneLogPrefix) + shell::kMenuScene));
  // The copy never got to play the music it brought.
  int musicStarts = 0;
  // Starts are added up by source name, so a second object with the same name would raise the
  // count; zero passes too.
  for (const auto& play : engine::AudioLog::Plays()) musicStarts += play.source == shell::kAudioSourcesObject ? 1 : 0;
  EXPECT_LE(musicStarts, 1);
}

TEST_F(PersistentObjectsTest, AStoredSesOfTwoMutesAtStartAndTheToggleMutesAgainBeforeTurningOn) {
  Sound* sound = nullptr;
  // The builder writes to a local of this test, which works because it runs inside Enter below,
  // while that local still exists.
  RegisterScenes({{shell::kColoringScene, [&] {
                     scenes::menu::BuildAudioSources();
                     auto button = GameObject::Create("Sound Button");
                     sound = button->AddComponent<Sound>();
                     sound->SesImage = button->AddComponent<engine::Image>();
                     sound->SesText = GameObject::Create("Sound Text", button)->AddComponent<engine::Text>();
                     sound->SesVar = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1), {0, 0, 1, 1});
                     sound->SesYok = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1), {0, 0, 1, 1});
                   }}});
  // Must come before Enter: the first step expects the muted state before any press.
  engine::Settings::SetInt(Sound::kSesKey, 2);
  Enter(shell::kColoringScene);
  ASSERT_TRUE(sound->AnaSesKayanagi && sound->YanSesKaynagi);
  // If both fields held one source, the two mute checks below would prove no more than one.
  ASSERT_NE(sound->AnaSesKayanagi.get(), sound->YanSesKaynagi.get());

  struct Step {
    const char* text;
    bool muted;
    int stored;
  };
  // What is expected before each press: stored 2 is muted, a press gives 1, still muted, and the
  // next gives 0 with sound on.
  const Step steps[] = {{Sound::kVolumeOffText, true, 2}, {Sound::kVolumeOffText, true, 1}, {Sound::kVolumeOnText, false, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.stored);
    EXPECT_EQ(sound->SesText->text, step.text);
    EXPECT_EQ(sound->SesImage->sprite, step.muted ? sound->SesYok : sound->SesVar);
    EXPECT_EQ(sound->AnaSesKayanagi->mute, step.muted);
    EXPECT_EQ(sound->YanSesKaynagi->mute, step.muted);
    EXPECT_EQ(engine::Settings::GetInt(Sound::kSesKey), step.stored);
    // Pressed after the checks, so it prepares the next row; the result of the last press is not
    // checked.
    sound->SesKapatAc();
  }
}

class SoundButtonTest : public ShellTest {
 protected:
  void SetUp() override {
    RegisterScenes({{shell::kMenuScene, [this] {
                       scenes::menu::BuildAudioSources();
                       sound = GameObject::Create("Sound Button")->AddComponent<Sound>();
                       sound->ButtonClikSes = engine::AudioClip::Silent("tick", 0.1f);
                     }}});
    Enter(shell::kMenuScene);
    // Drops what was logged while entering the menu, so that a test can expect exactly one play
    // after one click.
    engine::AudioLog::Clear();
  }
  // Set by the scene builder and not owned here; loading the menu again would point it at the new
  // button.
  Sound* sound = nullptr;
};

TEST_F(SoundButtonTest, TheClickSoundsOnTheSideSourceAndFollowsTheToggle) {
  const std::string side = GameObject::Find(shell::kAudioSourcesObject)->GetChild(0)->name();
  sound->ButtonSesTikla();
  ASSERT_EQ(engine::AudioLog::Plays().size(), 1u);
  EXPECT_EQ(engine::AudioLog::Plays()[0].clip, "tick");
  EXPECT_EQ(engine::AudioLog::Plays()[0].source, side) << "not over the music";
  // One press must mute from the starting value; a stored 1 would turn the sound on instead, as in
  // the step table above.
  sound->SesKapatAc();
  EXPECT_TRUE(sound->YanSesKaynagi->mute) << "a muted button clicks silently";
  EXPECT_TRUE(sound->AnaSesKayanagi->mute);
}

TEST_F(SoundButtonTest, TheTwoLinksOpenTheirOwnAddressOnlyBehindTheGate) {
  engine::Config config = engine::CurrentConfig();
  // The two addresses differ, so links that were swapped would fail; the fixture's destructor puts
  // the old configuration back.
  config.storePageUrl = "https://store.example.org/app";
  config.makerWebSiteUrl = "https://maker.example.org/";
  engine::SetCurrentConfig(config);
  const std::pair<const char*, std::string> cases[] = {{"OtherGames", config.storePageUrl},
                                                       {"DataButtons", config.makerWebSiteUrl}};
  engine::ScriptDriver driver{world};
  for (const auto& [operation, address] : cases) {
    SCOPED_TRACE(operation);
    // Starts each case with no opened addresses, so the final comparison can demand exactly one.
    engine::App::ResetForTests();
    ASSERT_TRUE(sound->CallOperation(operation));
    world.Frame();
    EXPECT_TRUE(engine::App::OpenedUrls().empty()) << "a child's tap alone opens nothing";
    test_support::AnswerParentGate(driver);
    EXPECT_EQ(engine::App::OpenedUrls(), std::vector<std::string>{address});
  }
}

TEST_F(SoundButtonTest, HidingThePicturesHidesTheLiveCopyAndTheFirstTwoDrawingLayersOnly) {
  sound->BulveKapatAnlik();  // nothing to hide yet: no harm
  auto live = GameObject::Create(shell::kShapesCanvasObject);
  auto draw = GameObject::Create(shell::kDrawObject);
  // Each parent gets one child more than is hidden: of two live children index 0 goes and 1 stays,
  // of three layers 0 and 1 go and 2 stays.
  for (int i = 0; i < 2; ++i) GameObject::Create("Live " + std::to_string(i), live);
  for (int i = 0; i < 3; ++i) GameObject::Create("Layer " + std::to_string(i), draw);
  sound->BulveKapatAnlik();
  EXPECT_FALSE(live->GetChild(0)->activeSelf());
  EXPECT_TRUE(live->GetChild(1)->activeSelf());
  EXPECT_FALSE(draw->GetChild(0)->activeSelf());
  EXPECT_FALSE(draw->GetChild(1)->activeSelf());
  EXPECT_TRUE(draw->GetChild(2)->activeSelf());
}

}  // namespace
}  // namespace shelltest
