// Balloons on the board and on the colouring screen, and the stars of the picture list.
#include "board_fixture.h"
#include "platform/ui.h"
#include "puzzle/balon_olay.h"
#include "puzzle/item_veri_tabani.h"
#include "puzzle/stars.h"

namespace puzzletest {
namespace {

// Drives the balloons through simulated seconds and counts the stars that stored progress lights
// up. BalloonTest registers the puzzle and the colouring scene with the same balloon canvas, so a
// test picks the behaviour by the scene it enters, then sends requests, advances the world and
// reads which balloons are active. StarsTest writes completions through a store of its own and
// opens the picture list again, so the results reach the stars by way of the progress file.
class BalloonTest : public ::testing::Test {
 protected:
  BalloonTest() {
    for (const auto& [name, position] : {std::pair{shell::kPuzzleScene, shell::kPuzzlePosition},
                                         std::pair{shell::kColoringScene, shell::kColoringPosition}})
      world.RegisterScene(name, position, [] {
        auto canvas = GameObject::Create("Balloon Canvas");
        canvas->AddComponent<engine::Canvas>();
        scenes::puzzle_scene::BuildBalloons(canvas, *canvas);
      });
    engine::Random::Seed(3);
  }
  // The lookup is dereferenced unchecked, so the scene entered must be one whose builder makes the
  // balloons.
  BalonOlay& Enter(const char* scene) {
    world.LoadSceneNow(scene);
    world.Frame();
    return *GameObject::FindObjectOfType<BalonOlay>();
  }
  // Indexes come out in ascending order, so a test can compare the whole list at once.
  std::vector<int> Shown(const BalonOlay& b) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < b.Balonlar.size(); ++i)
      if (b.Balonlar[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Switches the objects off directly, without telling BalonOlay, so a balloon seen later must
  // have been shown anew.
  void HideAll(const BalonOlay& b) {
    for (const auto& balloon : b.Balonlar) balloon->SetActive(false);
  }
  engine::World world;
};

TEST_F(BalloonTest, ThreeQuickPiecesLetABalloonGoAtTheNextTick) {
  BalonOlay& b = Enter(shell::kPuzzleScene);
  // The pieces come at about 0, 0.5 and 1.0 seconds and the loop ends at 1.5. The 0.6 seconds
  // after it carry the clock past 2, where the balloon is let go.
  for (int i = 0; i < 3; ++i) {
    b.ParcaTamamla(2);
    world.RunSeconds(0.5);
  }
  EXPECT_EQ(b.FastZaman, 10);
  world.RunSeconds(0.6);
  const auto shown = Shown(b);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0] == 0 || shown[0] == 1);
  EXPECT_EQ(b.ParcaTamamlamaSayisi, 0);
  b.ParcaTamamla(2);
  // Letting the balloon go reset the count, so this piece is the first of a new streak and not the
  // fourth of the old one.
  EXPECT_EQ(b.ParcaTamamlamaSayisi, 1);
  // Six ticks without a piece clear a streak.
  HideAll(b);
  b.ParcaTamamla(1);
  world.RunSeconds(6.2);
  // Had the pause not cleared the streak, this would be its third piece, after the one before
  // HideAll and the one after it.
  b.ParcaTamamla(1);
  world.RunSeconds(1.1);
  EXPECT_TRUE(Shown(b).empty());
}

TEST_F(BalloonTest, TheEndOfAPuzzleShowsItsBalloonAndEndsTheOthers) {
  BalonOlay& b = Enter(shell::kPuzzleScene);
  // No piece is placed here: balloon 2 comes by time alone, once 30 seconds have passed.
  world.RunSeconds(30.2);
  EXPECT_EQ(Shown(b), std::vector<int>{2});
  b.BalonGelsin(BalonOlay::kEndBalloon);
  EXPECT_EQ(Shown(b), std::vector<int>{3});
  EXPECT_TRUE(b.oyunbitti);
  HideAll(b);
  for (int id : {0, 1, 2}) b.BalonGelsin(id);
  // Longer than the 30 seconds that brought balloon 2 before, so this covers the timed balloon as
  // well as the three refused requests.
  world.RunSeconds(31.0);
  EXPECT_TRUE(Shown(b).empty());
}

TEST_F(BalloonTest, OnTheColouringScreenEachRequestShowsJustItsBalloonUntilItHasRisen) {
  BalonOlay& b = Enter(shell::kColoringScene);
  b.BalonGelsin(3);
  b.BalonGelsin(0);
  // Balloon 3 does not end anything here: the request after it is still served, unlike on the
  // puzzle board.
  EXPECT_EQ(Shown(b), std::vector<int>{0});
  b.BalonGelsin(1);
  EXPECT_EQ(Shown(b), std::vector<int>{1});
  // The drawing board and the photo ask by message.
  GameObject::Find("Balloon Canvas")->SendMessage(BalonOlay::kBalonGelsinOperation, 2);
  // No frame runs in between, so the message has to take effect within the SendMessage call.
  EXPECT_EQ(Shown(b), std::vector<int>{2});
  world.RunSeconds(3.2);
  EXPECT_TRUE(Shown(b).empty());
}

class StarsTest : public BoardTest {
 protected:
  Stars& Open() {
    world.LoadSceneNow(shell::kPicturesScene);
    world.Frame();
    return *GameObject::FindObjectOfType<Stars>();
  }
  // Pictures count from 1 and YildizBase from 0, hence the shift by one.
  int StarsOf(Stars& s, int picture) {
    int n = 0;
    for (const auto& star : s.YildizBase[static_cast<std::size_t>(picture - 1)]->children()) n += star->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(StarsTest, EachPictureShowsItsFinishedDifficultiesAndTheTotal) {
  Stars& fresh = Open();
  EXPECT_EQ(fresh.YildizTxt->text, "0/36");
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(StarsOf(fresh, p), 0);
  {
    ItemVeriTabani store;
    store.IlkAdim();
    store.VerileriGir(*store.IdileSorgula(5), 2);
    store.VerileriGir(*store.IdileSorgula(9), 1);
  }
  Stars& some = Open();
  EXPECT_EQ(StarsOf(some, 5), 2);
  EXPECT_EQ(StarsOf(some, 9), 1);
  EXPECT_EQ(StarsOf(some, 1), 0);
  // Difficulty 2 on picture 5 gives two stars and difficulty 1 on picture 9 gives one: 3 out of 12
  // pictures times 3.
  EXPECT_EQ(some.YildizTxt->text, "3/36");
  {
    ItemVeriTabani store;
    store.IlkAdim();
    // Difficulty 3 sets the two lower flags as well, so one call per picture is enough for all 36.
    for (int p = 1; p <= 12; ++p) store.VerileriGir(*store.IdileSorgula(p), 3);
  }
  Stars& all = Open();
  EXPECT_EQ(all.YildizTxt->text, "36/36");
  // The widest total stays on one line, inside its place beside the star.
  engine::Text& total = *all.YildizTxt;
  // A second line would take the height to about twice the font size, well over this limit.
  EXPECT_LT(total.preferredHeight(), 1.5f * static_cast<float>(total.fontSize));
  EXPECT_LE(total.preferredWidth(), engine::RectTransform::Require(total.gameObject()).rect().width);
}

}  // namespace
}  // namespace puzzletest
