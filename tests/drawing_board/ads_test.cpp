// The colouring screen's ad rhythm: every entry restarts the 60-second countdown of the
// scheduler on "Music"; the first, third, fifth... entry of a run shows an interstitial 7
// seconds in. Without a scheduler the screen works as before.
#include "board_fixture.h"

#include "drawing_board/board_links.h"
#include "shell/shell_names.h"

namespace boardtest {
namespace {

// A scheduler that only records what the screen asks of it.
struct FakeScheduler : engine::ComponentOf<FakeScheduler>, ColoringAdSchedule {
  int stops = 0, starts = 0, shows = 0, reklamZaman = 0, TurAtColor = 0;
  void StopSayacReklam() override { ++stops; }
  void StartSayacReklam() override { ++starts; }
  void SetReklamZaman(int seconds) override { reklamZaman = seconds; }
  int GetTurAtColor() const override { return TurAtColor; }
  void SetTurAtColor(int flag) override { TurAtColor = flag; }
  void GecisReklamiGoster() override { ++shows; }
};

class AdsTest : public BoardTest {
 protected:
  void SetUp() override {
    world.RegisterScene(shell::kColoringScene, 0, [this] { Build(); });
    world.RegisterScene(shell::kAlbumScene, 1, [] {});
  }
  FakeScheduler& AddScheduler() {
    auto music = GameObject::Create(shell::kMusicObject);
    GameObject::DontDestroyOnLoad(music);
    return *music->AddComponent<FakeScheduler>();
  }
  void Enter() {
    world.LoadSceneNow(shell::kColoringScene);
    world.Frame();
  }
};

TEST_F(AdsTest, EveryOtherEntryShowsAnInterstitialSevenSecondsIn) {
  FakeScheduler& ads = AddScheduler();
  const int expectedShows[] = {1, 1, 2, 2, 3};
  for (int entry = 0; entry < 5; ++entry) {
    SCOPED_TRACE(entry + 1);
    ads.reklamZaman = 12;
    Enter();
    EXPECT_EQ(ads.reklamZaman, 60);
    EXPECT_EQ(ads.stops, entry + 1);
    EXPECT_EQ(ads.starts, entry + 1);
    EXPECT_EQ(ads.TurAtColor, entry % 2 == 0 ? 1 : 0);
    world.RunSeconds(6.9);
    EXPECT_EQ(ads.shows, expectedShows[entry] - (entry % 2 == 0 ? 1 : 0)) << "not before 7 seconds";
    world.RunSeconds(0.2);
    EXPECT_EQ(ads.shows, expectedShows[entry]);
    world.LoadSceneNow(shell::kAlbumScene);
  }
}

TEST_F(AdsTest, LeavingBeforeTheDelayCancelsTheShow) {
  FakeScheduler& ads = AddScheduler();
  Enter();
  world.RunSeconds(3.0);
  world.LoadSceneNow(shell::kAlbumScene);
  world.RunSeconds(5.0);
  EXPECT_EQ(ads.shows, 0);
}

TEST_F(AdsTest, WithoutASchedulerTheScreenStillStartsAndLeavingHidesThePictures) {
  Enter();
  EXPECT_EQ(label(), "1/3");
  EXPECT_TRUE(gm().currentToolContent);
  EXPECT_FALSE(gm().reklamci);
  const Ref<GameObject> shown = &picture(0);
  ASSERT_TRUE(shown->activeSelf());
  world.LoadSceneNow(shell::kAlbumScene);
  ASSERT_TRUE(shown) << "the live pictures outlive the screen";
  EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
}  // namespace boardtest
