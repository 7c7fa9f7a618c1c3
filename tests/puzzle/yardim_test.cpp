// The puzzle help on the real "Puzzle" scene: which piece it takes, the flight that speeds up,
// quarter turns before the seat, the space bar, the help button's rest and pulse, the rewarded
// ad that pays for it, and the cases where nothing may happen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ads/test_reklam.h"
#include "engine/ads/scripted_ads.h"
#include "engine/world.h"
#include "platform/animation.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/surukle_birak.h"
#include "scenes/menu_builders.h"
#include "scenes/puzzle_builders.h"
#include "shell/dont_load.h"
#include "shell/menu_control.h"
#include "shell/shell_names.h"

namespace {

using engine::AdFormat;
using engine::GameObject;
using engine::Ref;
namespace ps = scenes::puzzle_scene;

// Plays the help from the player's side: Play carries the picture, difficulty and rotation from
// the menu into the puzzle, then a test presses space or the help button and steps the world on.
// Board() gives the state to check: Bosta is the piece being helped, YarimHareket is true while it
// flies, and toplanan counts the seated pieces. Ads come from a scripted backend, which pays when
// a test calls Pay.
class HelpTest : public ::testing::Test {
 protected:
  HelpTest() {
    engine::Settings::UseMemory();
    engine::App::ResetForTests();
    engine::Log::Clear();
    ads = std::make_shared<engine::ScriptedAds>();
    engine::detail::SetAdsBackend(ads);
    world.RegisterScene(shell::kMenuScene, shell::kMenuPosition, [] { scenes::menu::BuildCarrier(); });
    world.RegisterScene(shell::kPuzzleScene, shell::kPuzzlePosition, ps::BuildPuzzleScene);
    world.RegisterScene(shell::kPicturesScene, shell::kPicturesPosition, [] { scenes::menu::BuildCarrier(); });
  }
  ~HelpTest() override {
    // The backend is set outside the world, so it has to be taken out here or it would stay for
    // the next test.
    engine::detail::SetAdsBackend(nullptr);
  }

  // From the menu (where the ads load) into an easy puzzle of picture 1, every piece revealed.
  void Play(bool rotation = false, double settle = 3.0) {
    world.LoadSceneNow(shell::kMenuScene);
    world.RunSeconds(1.2);
    auto* carrier = GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>();
    // These values are set before the puzzle scene loads, because the board is built for them. The
    // rotation setting is written both ways, so a second Play in one test does not inherit the
    // first one's.
    carrier->ResimID = 1;
    carrier->OyunKolaylik = 1;
    engine::Settings::SetInt(MenuControl::kDonmeKey, rotation ? 1 : 0);
    world.LoadSceneNow(shell::kPuzzleScene);
    world.RunSeconds(settle);
  }
  GameManager& Board() { return *GameObject::Find(puzzle::kGameManagerObject)->GetComponent<GameManager>(); }
  static SurukleBirak& Piece(const Ref<GameObject>& p) { return *p->GetComponent<SurukleBirak>(); }
  void Space() {
    // One frame with the key down and one with it up, so that the next call counts as a new press.
    engine::InputFeed::Key(engine::KeyCode::Space, true);
    world.Frame();
    engine::InputFeed::Key(engine::KeyCode::Space, false);
    world.Frame();
  }
  // Runs until the help piece is seated; the frames it flew, with the distance it covered in each.
  std::vector<float> FlyToTheEnd() {
    std::vector<float> steps;
    // The limit of 600 frames stops a piece that never seats from hanging the run.
    for (int frame = 0; frame < 600 && Board().Bosta; ++frame) {
      const engine::Vec3 before = Board().Bosta->transform().position();
      // Read before the frame, and Bosta again after it: turning frames are left out, and so is
      // the frame that seats the piece, when Bosta no longer gives a position.
      const bool flying = Board().YarimHareket;
      world.Frame();
      if (flying && Board().Bosta) {
        const engine::Vec3 after = Board().Bosta->transform().position();
        steps.push_back(std::hypot(after.x - before.x, after.y - before.y));
      }
    }
    return steps;
  }

  engine::World world;
  std::shared_ptr<engine::ScriptedAds> ads;
};

TEST_F(HelpTest, TheFirstHelpFliesTheTopOfTheLeftTrayFasterAndFasterAndSeatsIt) {
  Play();
  GameManager& board = Board();
  ASSERT_EQ(board.TumParcalar.size(), 12u);
  // A copy of the Ref, not a reference into the list, because the help takes the front entry out.
  const Ref<GameObject> first = board.TumParcalar.front();
  const int number = Piece(first).SiraNo;
  engine::GameObject* cell = board.MoD->GetChild(board.HangiModSira)->GetChild(number);
  ASSERT_TRUE(cell->activeSelf());
  Space();
  ASSERT_EQ(board.Bosta, first.get());
  EXPECT_EQ(board.TumParcalar.size(), 11u) << "taken out, never chosen again";
  EXPECT_EQ(board.HangiChildID, board.HangiModSira);
  EXPECT_EQ(first->parent()->name(), puzzle::kImageAndMapObject);
  const std::vector<float> steps = FlyToTheEnd();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_LT(steps[0], steps[1]);
  EXPECT_LT(steps[1], steps[2]) << "it starts slowly and speeds up";
  EXPECT_FALSE(board.Bosta);
  EXPECT_FALSE(first->activeSelf()) << "seated pieces hide";
  EXPECT_FALSE(cell->activeSelf()) << "and uncover the picture";
  EXPECT_EQ(board.toplanan, 1);
  EXPECT_FALSE(Piece(first).DogruYer) << "the help leaves the flag as it was";
}

TEST_F(HelpTest, ATurnedPieceTurnsUprightInQuarterTurnsHalfASecondApartBeforeItIsSeated) {
  Play();
  GameManager& board = Board();
  const Ref<GameObject> first = board.TumParcalar.front();
  first->transform().localEulerAngles.z = 270.0f;
  Space();
  // YarimHareket drops on arrival while Bosta stays set, so this stops between the flight and the
  // seat.
  for (int frame = 0; frame < 600 && board.YarimHareket; ++frame) world.Frame();
  ASSERT_TRUE(board.Bosta) << "arrived, now turning";
  std::vector<float> angles;
  for (int i = 0; i < 4; ++i) {
    // The first quarter turn has already happened by arrival, so from 270 the samples are 180, 90
    // and 0. The seat is the step after 0 and falls before the last wait is over.
    angles.push_back(first->transform().localEulerAngles.z);
    world.RunSeconds(0.5);
  }
  // Adding 360 before the remainder brings a negative angle into range: -180 becomes 180, and 360
  // becomes 0.
  EXPECT_NEAR(std::fmod(angles[0] + 360.0f, 360.0f), 180.0f, 0.01f);
  EXPECT_NEAR(std::fmod(angles[1] + 360.0f, 360.0f), 90.0f, 0.01f);
  EXPECT_NEAR(std::fmod(angles[2] + 360.0f, 360.0f), 0.0f, 0.01f);
  EXPECT_FALSE(board.Bosta) << "seated at the fourth step";
  EXPECT_EQ(board.toplanan, 1);
}

TEST_F(HelpTest, TheSpaceBarTwiceQuicklyGivesOneHelp) {
  Play();
  Space();
  const Ref<GameObject> flying = Board().Bosta;
  Space();
  EXPECT_EQ(Board().Bosta, flying.get());
  EXPECT_EQ(Board().TumParcalar.size(), 11u);
}

TEST_F(HelpTest, WithEveryTrayEmptyTheHelpTakesTheFirstTablePieceAndTheLastOneEndsTheGame) {
  Play();
  GameManager& board = Board();
  std::vector<Ref<GameObject>> pieces(board.TumParcalar.begin(), board.TumParcalar.end());
  // Pieces 3 and 7 of the dealing lie on the table; the rest count as seated.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i == 3 || i == 7) {
      Piece(pieces[i]).MasaSlot = true;
    } else {
      Piece(pieces[i]).DogruYer = true;
    }
  }
  board.toplanan = board.toplamresimParca - 2;
  Space();
  EXPECT_EQ(board.Bosta, pieces[3].get());
  FlyToTheEnd();
  EXPECT_FALSE(board.Oyunbitti);
  Space();
  EXPECT_EQ(board.Bosta, pieces[7].get());
  FlyToTheEnd();
  EXPECT_TRUE(board.Oyunbitti) << "the help's seat ends the game as the child's would";
  EXPECT_TRUE(board.OyunSonuPanel->activeSelf());
  EXPECT_FALSE(board.OdulButtonu->activeInHierarchy()) << "the help button goes with the board";
  Space();
  EXPECT_FALSE(board.Bosta) << "nothing left to help with";
  board.OdulluReklamGoster();
  EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 0) << "no ad for a help that cannot come";
}

TEST_F(HelpTest, AHelpBeforeThePieceHasBeenRevealedShowsItFirst) {
  Play(true, 0.1);  // with rotation on, the reveal waits for the turning hint
  GameManager& board = Board();
  const Ref<GameObject> first = board.TumParcalar.front();
  ASSERT_FALSE(first->activeSelf());
  Space();
  ASSERT_EQ(board.Bosta, first.get());
  EXPECT_TRUE(first->activeInHierarchy());
  // With rotation on the piece may have been dealt turned; upright, it has only the flight ahead
  // of it.
  first->transform().localEulerAngles.z = 0.0f;
  FlyToTheEnd();
  EXPECT_EQ(board.toplanan, 1);
  world.RunSeconds(4.0);
  EXPECT_FALSE(first->activeInHierarchy()) << "the reveal does not bring a seated piece back";
}

TEST_F(HelpTest, TheHelpButtonRestsForTwentyTicksAndPulsesFromTheThirtiethTick) {
  Play(false, 0.05);
  ads->Close(AdFormat::Interstitial);  // the start's ad, closed at once: the clock runs from here
  GameManager& board = Board();
  auto* button = board.OdulButtonu->GetComponent<engine::Button>();
  auto* animator = board.OdulButtonu->GetComponent<engine::Animator>();
  ASSERT_TRUE(button->interactable);
  // The first tick ran as play started; tap the button during that second.
  world.RunSeconds(0.2);
  button->onClick.Invoke();
  EXPECT_FALSE(button->interactable);
  ads->Close(AdFormat::Rewarded);  // closed before it pays: the button rests on its own
  // Ticks come every second from 1 s on; the 20th of them while the button rests wakes it.
  world.RunSeconds(19.7);  // 19.95 s: 19 ticks since the tap
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(board.OdulReklamZamani, 1);
  world.RunSeconds(0.15);
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(board.OdulReklamZamani, GameManager::kOdulReklamTicks);

  EXPECT_FALSE(animator->GetBool(GameManager::kPulseParameter));
  world.RunSeconds(8.5);  // 28.6 s: 29 ticks
  EXPECT_FALSE(animator->GetBool(GameManager::kPulseParameter));
  world.RunSeconds(1.0);  // the 30th tick, 29 s after play started
  EXPECT_TRUE(animator->GetBool(GameManager::kPulseParameter));
  world.RunSeconds(5.0);
  EXPECT_TRUE(animator->GetBool(GameManager::kPulseParameter)) << "until the next help";
}

TEST_F(HelpTest, TheClockStandsStillUnderAnAdAndWhileTheGameIsOutOfSight) {
  Play(false, 0.05);
  GameManager& board = Board();
  // The ad of the puzzle's start holds the clock before its first tick.
  world.RunSeconds(3.0);
  EXPECT_EQ(board.zamanO, 0);
  ads->Close(AdFormat::Interstitial);
  world.RunSeconds(1.5);
  const int before = board.zamanO;
  EXPECT_GE(before, 2);
  board.OdulluReklamGoster();
  ASSERT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
  world.RunSeconds(5.0);
  EXPECT_EQ(board.zamanO, before);
  ads->Close(AdFormat::Rewarded);
  world.RunSeconds(2.0);
  EXPECT_GE(board.zamanO, before + 2);
  const int shown = board.zamanO;
  engine::App::GoToBackground();
  world.RunSeconds(5.0);
  EXPECT_LE(board.zamanO, shown + 1) << "at most the second that was running";
  const int away = board.zamanO;
  engine::App::ComeToForeground();
  world.RunSeconds(2.0);
  EXPECT_GE(board.zamanO, away + 2);
}

TEST_F(HelpTest, TheHelpButtonBuysAHelpWithARewardedAdThatPays) {
  Play();
  GameManager& board = Board();
  board.OdulButtonu->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(board.OdulButtonu->GetComponent<engine::Button>()->interactable);
  ASSERT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
  world.RunFrames(3);
  EXPECT_FALSE(board.Bosta) << "no help before the ad pays";
  ads->Pay(AdFormat::Rewarded, 0, "EUR");
  world.Frame();
  EXPECT_TRUE(board.Bosta);
  EXPECT_EQ(board.NabizZaman, GameManager::kNabizTicks);
}

TEST_F(HelpTest, APaymentAfterThePuzzleWasLeftGivesNothingAndTouchesNothing) {
  Play();
  Board().OdulluReklamGoster();
  ASSERT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
  world.LoadSceneNow(shell::kPicturesScene);
  world.Frame();
  ads->Pay(AdFormat::Rewarded, 0, "EUR");
  world.RunFrames(3);
  // The log line proves that the payment did arrive, so the missing help is not just an ad that
  // never paid.
  EXPECT_TRUE(engine::Log::Contains("Rewarded ad paid 0 EUR."));
  EXPECT_FALSE(TestReklam::instance->Manager);
  EXPECT_EQ(GameObject::Find(puzzle::kGameManagerObject), nullptr);
}

TEST_F(HelpTest, EveryOtherPuzzleStartTriesAnInterstitialAndEachStartsAFreshCountdown) {
  const int expected[] = {1, 1, 2};
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start + 1);
    Play(false, 0.5);
    EXPECT_EQ(ads->ShowCount(AdFormat::Interstitial), expected[start]);
    const bool adShown = start != 1;
    // The first tick comes at once, unless the start's interstitial covers the board.
    EXPECT_EQ(TestReklam::instance->reklamZaman, TestReklam::kCountdownSeconds - (adShown ? 0 : 1));
    ads->Close(AdFormat::Interstitial);
  }
}

}  // namespace
