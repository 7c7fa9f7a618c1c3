// The navigation controller: mode seeding, the back key in every scene, "next picture", the
// curtain, the experience hand-over, the sound setting in every scene, the puzzle choice and
// piece rotation, and the save question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "shell/dont_load.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using engine::GameObject;
using engine::Settings;

class MenuControlTest : public ShellTest {};

// --- mode seeding ---

TEST_F(MenuControlTest, TheFirstMenuStartSeedsTheModeOnceAndLaterStartsIgnoreTheSeed) {
  // The builder captures the seed by reference, so changing this variable later changes what the
  // next build of the menu puts into OyunModum.
  MenuControl::OyunModu seed = MenuControl::OyunModu::Boyama;
  RegisterScenes({{shell::kMenuScene, [&] {
                     MenuControl& menu = Menu();
                     menu.OyunModum = seed;
                     menu.PuzzleModSelect = GameObject::Create("Puzzle Marker");
                     menu.ClorModSelect = GameObject::Create("Colouring Marker");
                   }}});
  Enter(shell::kMenuScene);
  // Colouring is stored as 1 and the second key records that the seed has been used. That flag
  // makes the next start keep the stored mode.
  EXPECT_EQ(Settings::GetInt(MenuControl::kModKey), 1);
  EXPECT_EQ(Settings::GetInt(MenuControl::kModTekSeferKey), 1);
  EXPECT_EQ(Menu().modDeger, 1);
  EXPECT_TRUE(Menu().ClorModSelect->activeSelf());
  EXPECT_FALSE(Menu().PuzzleModSelect->activeSelf());

  // With a different seed, a start that applied it again would overwrite the stored 1 and show the
  // puzzle marker.
  seed = MenuControl::OyunModu::Puzzle;
  Enter(shell::kMenuScene);
  EXPECT_EQ(Settings::GetInt(MenuControl::kModKey), 1) << "the seed applies once per installation";
  EXPECT_TRUE(Menu().ClorModSelect->activeSelf());

  // An explicit choice, unlike the seed, does replace the stored mode. 0 is the puzzle, and the
  // next start reads it back and swaps the markers.
  Menu().HangiModSecili(0);
  Enter(shell::kMenuScene);
  EXPECT_TRUE(Menu().PuzzleModSelect->activeSelf());
  EXPECT_FALSE(Menu().ClorModSelect->activeSelf());
}

TEST_F(MenuControlTest, TheStartButtonFollowsTheChosenMode) {
  RegisterScenes();
  Enter(shell::kMenuScene);
  Menu().HangiModSecili(1);
  Menu().SeciliModuBaslat();
  // The curtain holds the load back for one second, so 1.1 seconds is just enough to be in the new
  // scene.
  world.RunSeconds(1.1);
  EXPECT_EQ(Scene(), shell::kAlbumScene);
}

// --- the puzzle choice and piece rotation ---

TEST_F(MenuControlTest, ThePictureAndDifficultyChosenReachThePuzzleAndEachChoiceClicks) {
  // Only the pictures scene gets a carrier, so the same ResimSec call is first tried where there
  // is nothing to write the choice to and must then be silent too.
  RegisterScenes({{shell::kPicturesScene, [] { scenes::menu::BuildCarrier(); }}});
  Enter(shell::kMenuScene);
  Menu().ResimSec(5);
  EXPECT_EQ(ClicksPlayed(), 0) << "no carrier, no choice";

  Enter(shell::kPicturesScene);
  Menu().ResimSec(5);
  EXPECT_EQ(ClicksPlayed(), 1);
  Menu().SeviyeSecme(2);
  EXPECT_EQ(ClicksPlayed(), 2);
  EXPECT_TRUE(GameObject::Find(shell::kCurtainObject)->GetComponent<engine::Animator>()->IsInState(shell::kCurtainState));
  world.RunSeconds(1.1);
  EXPECT_EQ(Scene(), shell::kPuzzleScene);
  // The puzzle scene here builds no carrier of its own. The one found must be the object from the
  // pictures scene, which outlived the load with picture 5 and difficulty 2 still in it.
  auto* carrier = GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>();
  EXPECT_EQ(carrier->ResimID, 5);
  EXPECT_EQ(carrier->OyunKolaylik, 2);
}

TEST_F(MenuControlTest, TheRotationChoiceIsStoredAndShownOnTheNextMenuStart) {
  RegisterScenes({{shell::kMenuScene, [&] {
                     MenuControl& menu = Menu();
                     menu.DonmeTrue = GameObject::Create("Rotation On");
                     menu.DonmeFalse = GameObject::Create("Rotation Off");
                   }}});
  // On, off and on again: the last pair shows that an off choice can be undone. The click log is
  // not cleared between rounds, so the expected count grows 1, 2, 3.
  const std::pair<int, bool> choices[] = {{1, true}, {0, false}, {1, true}};
  int clicks = 0;
  for (const auto& [choice, on] : choices) {
    SCOPED_TRACE(choice);
    Enter(shell::kMenuScene);
    Menu().DondurmeAktif(choice);
    EXPECT_EQ(ClicksPlayed(), ++clicks);
    EXPECT_EQ(Settings::GetInt(MenuControl::kDonmeKey), choice);
    // The second entry creates both markers afresh and shown, so the hidden one was hidden by the
    // controller reading the stored choice at its start.
    Enter(shell::kMenuScene);
    EXPECT_EQ(Menu().DonmeTrue->activeSelf(), on);
    EXPECT_EQ(Menu().DonmeFalse->activeSelf(), !on);
  }
}

// --- the back key ---

TEST_F(MenuControlTest, BackInColoringAsksToSaveAndStays) {
  RegisterScenes({{shell::kColoringScene, [&] {
                     MenuControl& menu = Menu();
                     menu.TrasSorPanel = GameObject::Create("Trash Question");
                     menu.ExitPanel = GameObject::Create("Exit Panel");
                     menu.KaydetSorPanel = GameObject::Create("Save Question");
                     // The clear question stays shown while the other two start hidden, so each of
                     // the three expectations after the back key needs a real change.
                     menu.ExitPanel->SetActive(false);
                     menu.KaydetSorPanel->SetActive(false);
                   }}});
  Enter(shell::kColoringScene);
  PressBack();
  EXPECT_FALSE(Menu().TrasSorPanel->activeSelf());
  EXPECT_TRUE(Menu().ExitPanel->activeSelf());
  EXPECT_TRUE(Menu().KaydetSorPanel->activeSelf());
  world.RunSeconds(2.0);
  EXPECT_EQ(Scene(), shell::kColoringScene);
}

TEST_F(MenuControlTest, BackLeavesAlbumAndPuzzleBehindTheOneSecondCurtain) {
  RegisterScenes();
  const std::pair<const char*, const char*> cases[] = {{shell::kAlbumScene, shell::kMenuScene},
                                                        {shell::kPuzzleScene, shell::kPicturesScene}};
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(from);
    Enter(from);
    PressBack();
    auto* curtain = GameObject::Find(shell::kCurtainObject)->GetComponent<engine::Animator>();
    EXPECT_TRUE(curtain->IsInState(shell::kCurtainState));
    // The two waits bracket the one-second curtain: at 0.9 seconds the old scene must still be
    // there, at 1.1 the new one. A shorter or longer delay breaks one of the two checks.
    world.RunSeconds(0.9);
    EXPECT_EQ(Scene(), from);
    world.RunSeconds(0.2);
    EXPECT_EQ(Scene(), to);
  }
}

TEST_F(MenuControlTest, BackInPicturesFirstClosesTheDifficultyPanelThenGoesToTheMenu) {
  RegisterScenes({{shell::kPicturesScene, [] {
                     GameObject::Create(shell::kLevelsPanelObject);
                     auto objects = GameObject::Create(shell::kSceneObjectsObject);
                     // The list starts hidden, as it is while the difficulty panel covers it, so
                     // closing the panel has to bring it back.
                     GameObject::Create("Picture List", objects)->SetActive(false);
                   }}});
  Enter(shell::kPicturesScene);
  PressBack();
  EXPECT_FALSE(GameObject::Find(shell::kLevelsPanelObject));
  EXPECT_TRUE(GameObject::Find(shell::kSceneObjectsObject)->GetChild(0)->activeSelf());
  // Waiting longer than the curtain shows that the first press was used up by the panel and did
  // not also queue a scene change.
  world.RunSeconds(1.5);
  EXPECT_EQ(Scene(), shell::kPicturesScene);
  PressBack();
  world.RunSeconds(1.1);
  EXPECT_EQ(Scene(), shell::kMenuScene);
}

TEST_F(MenuControlTest, BackInTheMenuClicksThenQuitsAndElsewhereDoesNothing) {
  RegisterScenes();
  // The logo comes first because its check needs the quit request still unset, and the menu part
  // sets it.
  Enter(shell::kLogoScene);
  PressBack();
  world.RunSeconds(1.5);
  EXPECT_EQ(Scene(), shell::kLogoScene);
  EXPECT_FALSE(engine::App::QuitRequested());
  EXPECT_EQ(ClicksPlayed(), 0);

  Enter(shell::kMenuScene);
  PressBack();
  EXPECT_EQ(ClicksPlayed(), 1);
  // No time passes between the key and this check: quitting does not wait for a curtain as scene
  // changes do.
  EXPECT_TRUE(engine::App::QuitRequested());
}

TEST_F(MenuControlTest, BackInTheMenuClosesTheOpenPanelOnTopBeforeItEverQuits) {
  RegisterScenes({{shell::kMenuScene, [] {
                     auto* menu = GameObject::Find(shell::kScriptsObject)->GetComponent<MenuControl>();
                     for (auto* field : {&menu->MenuButtonlar, &menu->setingsButtonlar, &menu->skorTaplosuObje,
                                         &menu->InternetYokPanel, &menu->EbeveynKosesi}) {
                       *field = GameObject::Create("Panel");
                     }
                     // Both fields point to one object, so whichever of them the controller uses
                     // to bring the buttons back, the check on MenuButtonlar sees it.
                     menu->MenuButtonObje = menu->MenuButtonlar;
                   }}});
  Enter(shell::kMenuScene);
  MenuControl& menu = Menu();
  // Everything open at once: each back closes the top one, the parents' corner first.
  const engine::Ref<GameObject> order[] = {menu.EbeveynKosesi, menu.InternetYokPanel, menu.skorTaplosuObje,
                                           menu.setingsButtonlar};
  // Four panels take four presses, and only the fifth, with just the buttons left, asks to quit.
  // The assertion before each press also proves that the press before closed one panel and not
  // several.
  for (const auto& panel : order) {
    ASSERT_TRUE(panel->activeSelf());
    PressBack();
    world.Frame();  // the key's release
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(engine::App::QuitRequested());
  }
  EXPECT_TRUE(menu.MenuButtonlar->activeSelf()) << "back to the menu's buttons";
  PressBack();
  EXPECT_TRUE(engine::App::QuitRequested());
}

// --- scene changes ---

TEST_F(MenuControlTest, ASecondRequestWithinTheCurtainWinsForBothLoads) {
  RegisterScenes();
  Enter(shell::kMenuScene);
  Menu().SahneGelsin(shell::kAlbumScene);
  // The waits add up to 1.05 seconds from the first request but only 0.55 from the second. The
  // change therefore comes when the first wait ends, yet goes to the scene asked for last, and the
  // zero album builds rule out a stop there on the way.
  world.RunSeconds(0.5);
  Menu().SahneGelsin(shell::kPicturesScene);
  world.RunSeconds(0.55);
  EXPECT_EQ(Scene(), shell::kPicturesScene);
  EXPECT_EQ(builds[shell::kAlbumScene], 0);
}

TEST_F(MenuControlTest, NextPictureGoesUpToTwelveThenBackToOneAndLoadsBuildPositionTwoAtOnce) {
  RegisterScenes({{shell::kPuzzleScene, [] { scenes::menu::BuildCarrier(); }}});
  struct Case {
    int before, after, puzzleBuilds, clicks;
  };
  // Two builds are one from Enter and one from the reload by Ileri. After 12 the number wraps to
  // 1, since pictures count from 1 and not from 0.
  for (const Case c : {Case{11, 12, 2, 1}, Case{12, 1, 2, 1}}) {
    SCOPED_TRACE(c.before);
    builds.clear();
    engine::AudioLog::Clear();
    Enter(shell::kPuzzleScene);
    auto* carrier = GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>();
    carrier->ResimID = c.before;
    Menu().Ileri();
    // One frame is enough, because this load skips the curtain.
    world.Frame();
    // The carrier is looked up again since the reload runs BuildCarrier a second time. The one
    // found must hold the advanced number, not a fresh value.
    EXPECT_EQ(GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>()->ResimID, c.after);
    EXPECT_EQ(builds[shell::kPuzzleScene], c.puzzleBuilds);
    EXPECT_EQ(ClicksPlayed(), c.clicks);
  }
}

TEST_F(MenuControlTest, ReplayAndOneSceneBackGoByBuildPosition) {
  RegisterScenes();
  Enter(shell::kAlbumScene);
  Menu().Replay();
  world.Frame();
  EXPECT_EQ(builds[shell::kAlbumScene], 2);
  Menu().SonraGelGeri();
  world.Frame();
  // The scene one position before the album is the picture list, whereas the back key in the album
  // leads to the menu.
  EXPECT_EQ(Scene(), shell::kPicturesScene);
}

// --- experience hand-over ---

TEST_F(MenuControlTest, AMenuEntryHandsColouringTimeThenPuzzlePointsToTheLevelBar) {
  RegisterScenes({{shell::kMenuScene, [] { BuildLevelBar(); }}, {shell::kPuzzleScene, [] { BuildLevelBar(); }}});
  Settings::SetFloat(MenuControl::kVerilecekPuanKey, 6.0f);
  Settings::SetFloat(MenuControl::kArtiVerilecekExpKey, 2.0f);

  Enter(shell::kPuzzleScene);
  EXPECT_TRUE(LevelBarStandIn::received.empty()) << "play scenes hand nothing over";
  auto bar = GameObject::FindWithTag(shell::kLevelCanvasTag);
  EXPECT_FALSE(bar->GetChild(0)->activeSelf());
  EXPECT_FALSE(bar->GetChild(1)->activeSelf());

  Enter(shell::kMenuScene);
  // The order matters as well as the amounts: the 2 stored under kArtiVerilecekExpKey arrives
  // before the 6 under kVerilecekPuanKey. Both are then set to zero, or the next menu entry would
  // pay them out again.
  EXPECT_EQ(LevelBarStandIn::received, (std::vector<float>{2.0f, 6.0f}));
  EXPECT_EQ(Settings::GetFloat(MenuControl::kVerilecekPuanKey), 0.0f);
  EXPECT_EQ(Settings::GetFloat(MenuControl::kArtiVerilecekExpKey), 0.0f);
  bar = GameObject::FindWithTag(shell::kLevelCanvasTag);
  EXPECT_TRUE(bar->GetChild(0)->activeSelf());
  EXPECT_TRUE(bar->GetChild(1)->activeSelf());

  Enter(shell::kMenuScene);
  // The received list is static and keeps growing across scenes, so a size of 2 means that not
  // even a zero was handed over.
  EXPECT_EQ(LevelBarStandIn::received.size(), 2u) << "nothing is handed over when nothing is pending";
}

TEST_F(MenuControlTest, WithoutALevelBarThePendingExperienceWaits) {
  RegisterScenes();
  Settings::SetFloat(MenuControl::kVerilecekPuanKey, 6.0f);
  Settings::SetFloat(MenuControl::kArtiVerilecekExpKey, 2.5f);
  Enter(shell::kMenuScene);
  // The amounts may be cleared only once a bar has taken them; clearing them here would lose what
  // the child earned.
  EXPECT_EQ(Settings::GetFloat(MenuControl::kVerilecekPuanKey), 6.0f);
  EXPECT_EQ(Settings::GetFloat(MenuControl::kArtiVerilecekExpKey), 2.5f);
}

// --- sound ---

TEST_F(MenuControlTest, StoredSoundOffSilencesEveryScene) {
  RegisterScenes({{shell::kMenuScene, [&] {
                     MenuControl& menu = Menu();
                     menu.ONSesButton = GameObject::Create("On");
                     menu.OFFSesButton = GameObject::Create("Off");
                   }}});
  // The stored value counts the other way round from what one may expect: 1 is silence and 0 is
  // sound.
  Settings::SetInt(MenuControl::kSesDurumKey, 1);
  Enter(shell::kMenuScene);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_FALSE(Menu().ONSesButton->activeSelf());
  EXPECT_TRUE(Menu().OFFSesButton->activeSelf());

  // The listener's volume outlives the scene, so it is turned up by hand first. Otherwise the
  // album would pass on the silence left by the menu without applying the setting itself.
  engine::AudioListener::SetVolume(1.0f);
  Enter(shell::kAlbumScene);  // no sound buttons here
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);

  // "Mute" is the button that brings sound back.
  Menu().Mute();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(Settings::GetInt(MenuControl::kSesDurumKey), 0);
  Enter(shell::kMenuScene);
  EXPECT_TRUE(Menu().ONSesButton->activeSelf());
  EXPECT_FALSE(Menu().OFFSesButton->activeSelf());
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

// --- leaving the colouring scene ---

// Stands in for the saving and photo components on "Canvas".
class CanvasRecorder : public engine::ComponentOf<CanvasRecorder> {
 public:
  // With photo false the photo operation is not registered at all, which is how the controller
  // comes to find no photo to hand over to.
  explicit CanvasRecorder(bool photo = true) {
    RegisterOperation(shell::kSaveHistoryOperation, &CanvasRecorder::Save);
    RegisterOperation(shell::kDropDraftOperation, &CanvasRecorder::Drop);
    if (photo) RegisterOperation(shell::kPhotoAndBackOperation, &CanvasRecorder::Photo);
  }
  void Save() { calls.push_back(shell::kSaveHistoryOperation); }
  void Photo() { calls.push_back(shell::kPhotoAndBackOperation); }
  void Drop() { calls.push_back(shell::kDropDraftOperation); }
  // Static, so that the calls can still be read after the scene and this component are gone. Tests
  // clear it themselves before they count.
  static inline std::vector<std::string> calls;
};

TEST_F(MenuControlTest, SavingHandsTheSaveAndTheWayBackToThePhotoOrStoresAtOnceWithoutOne) {
  bool photo = true;
  CanvasRecorder::calls.clear();
  RegisterScenes({{shell::kColoringScene, [&] {
                     GameObject::Create(shell::kCanvasObject)->AddComponent<CanvasRecorder>(photo);
                   }}});
  Enter(shell::kColoringScene);
  Menu().KaydetCevapla(1);
  // The photo stores the colouring with its album pictures.
  EXPECT_EQ(CanvasRecorder::calls, (std::vector<std::string>{shell::kPhotoAndBackOperation}));
  // The recorder's Photo only notes the call and changes no scene, so staying here proves that the
  // controller started no load of its own.
  world.RunSeconds(1.5);
  EXPECT_EQ(Scene(), shell::kColoringScene) << "the photo takes the way back when it is done";

  photo = false;
  CanvasRecorder::calls.clear();
  Enter(shell::kColoringScene);
  Menu().KaydetCevapla(1);
  EXPECT_EQ(CanvasRecorder::calls.front(), shell::kSaveHistoryOperation);
  world.RunSeconds(1.1);
  EXPECT_EQ(Scene(), shell::kAlbumScene) << "without a photo the save still leads back";
}

TEST_F(MenuControlTest, NotSavingReturnsToTheAlbumWithoutStoring) {
  CanvasRecorder::calls.clear();
  RegisterScenes({{shell::kColoringScene, [] { GameObject::Create(shell::kCanvasObject)->AddComponent<CanvasRecorder>(); }}});
  Enter(shell::kColoringScene);
  Menu().KaydetCevapla(0);
  world.RunSeconds(1.1);
  EXPECT_EQ(Scene(), shell::kAlbumScene);
  EXPECT_EQ(CanvasRecorder::calls, (std::vector<std::string>{shell::kDropDraftOperation})) << "nothing stored, the draft dropped";
}

// The save question of "Coloring" with its backdrop and the clear question beside it.
void BuildSaveQuestion(MenuControl& menu) {
  // The question is a child of the exit panel, so hiding the parent hides it while its own flag
  // stays on. Whether it can be seen is asked with activeInHierarchy, whether it was closed itself
  // with activeSelf.
  menu.TrasSorPanel = GameObject::Create("Trash Question");
  menu.ExitPanel = GameObject::Create("Exit Panel");
  menu.KaydetSorPanel = GameObject::Create("Save Question", menu.ExitPanel);
  menu.ExitPanel->SetActive(false);
}

// What is hit first at the middle of the screen.
const GameObject* FrontAtTheMiddle() {
  const auto hits = engine::EventSystem::RaycastAll({960.0f, 540.0f});
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

engine::Image& CurtainCover() {
  return *GameObject::Find(shell::kCurtainObject)->GetComponentInChildren<engine::Image>(true);
}

TEST_F(MenuControlTest, TheFirstAnswerToTheSaveQuestionIsFinal) {
  // All four orders of yes and no, so that neither a repeated nor a changed answer gets through.
  const std::pair<int, int> answers[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
  RegisterScenes({{shell::kColoringScene, [&] {
                     BuildSaveQuestion(Menu());
                     GameObject::Create(shell::kCanvasObject)->AddComponent<CanvasRecorder>();
                   }}});
  for (const auto& [first, second] : answers) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
    CanvasRecorder::calls.clear();
    Enter(shell::kColoringScene);
    PressBack();
    ASSERT_TRUE(Menu().KaydetSorPanel->activeInHierarchy());
    Menu().KaydetCevapla(first);
    EXPECT_FALSE(Menu().KaydetSorPanel->activeSelf()) << "closed at once";
    EXPECT_FALSE(Menu().ExitPanel->activeSelf());
    // A copy, because the recorder's list is live and would otherwise be compared with itself
    // after the second answer.
    const auto afterFirst = CanvasRecorder::calls;
    EXPECT_EQ(afterFirst.size(), 1u) << "the photo alone saves; a no drops the draft";

    // The photo shows the panels round the question again; the second answer and the back key
    // find nothing to answer.
    Menu().KaydetCevapla(second);
    PressBack();
    EXPECT_FALSE(Menu().ExitPanel->activeSelf());
    EXPECT_EQ(CanvasRecorder::calls, afterFirst);
    // Taps go to the curtain while the scene leaves, not to the picture below it.
    EXPECT_EQ(FrontAtTheMiddle(), &CurtainCover().gameObject());
    world.RunSeconds(1.1);
    EXPECT_EQ(Scene(), first == 1 ? shell::kColoringScene : shell::kAlbumScene)
        << "a yes leaves with the photo, a no at once";
  }
}

TEST_F(MenuControlTest, ASceneThatCannotBeLoadedOpensTheCurtainAgainOnTheSceneThatIsThere) {
  // "Coloring" alone: leaving it for the album fails too.
  world.RegisterScene(shell::kColoringScene, shell::kColoringPosition, [&] {
    // This builder is registered directly with the world, so it has to set up the controller and
    // the curtain itself. The album stays unregistered, which the failing "no" further down relies
    // on.
    MenuControl& menu = scenes::menu::BuildScripts();
    BuildSaveQuestion(menu);
    scenes::menu::BuildCurtain();
  });
  Enter(shell::kColoringScene);
  auto curtain = GameObject::Find(shell::kCurtainObject);
  // The pointer may be kept over the waits because a failed load leaves the scene's objects in
  // place.
  engine::Image* cover = &CurtainCover();

  Menu().SahneGelsin("No Such Scene");
  world.RunSeconds(0.5);
  EXPECT_GT(cover->color.a, 0.3f) << "the curtain closes first";
  // Together with the 0.5 above this makes 1.1 seconds, just past the attempted load. The next 0.6
  // let the reveal run until the cover is fully clear.
  world.RunSeconds(0.6);
  EXPECT_EQ(Scene(), shell::kColoringScene);
  EXPECT_TRUE(curtain->GetComponent<engine::Animator>()->IsInState(shell::kCurtainRevealState));
  world.RunSeconds(0.6);
  EXPECT_EQ(cover->color.a, 0.0f) << "open again";
  int errors = 0;
  // Each matching line adds 1. The total must be exactly one, so a failed load is reported but not
  // tried again and again.
  for (const auto& line : engine::Log::Lines()) errors += line.error && line.text.find("'No Such Scene'") != std::string::npos;
  EXPECT_EQ(errors, 1);

  // A "no" whose way back fails: the child is in the picture again and can be asked again.
  PressBack();
  Menu().KaydetCevapla(0);
  // The same 1.1 seconds to the failed load and 0.6 for the reveal, in one step.
  world.RunSeconds(1.7);
  EXPECT_EQ(Scene(), shell::kColoringScene);
  EXPECT_NE(FrontAtTheMiddle(), &CurtainCover().gameObject());
  // An answer is final only while the scene is leaving. Once the way back has failed, the question
  // must open again, or the child could not leave the picture.
  PressBack();
  EXPECT_TRUE(Menu().KaydetSorPanel->activeInHierarchy());
}

}  // namespace
}  // namespace shelltest
