// The table and the trays as a child meets them, through real input on the real board: a laid
// piece lies wholly on the table whatever the drop, a piece sent home comes back into sight, a
// piece carried to its place sends nothing home, the help leaves the table count true, and the
// trays scroll both ways by their buttons, the wheel and a swipe.
#include "board_fixture.h"

namespace puzzletest {
namespace {

class TableTest : public BoardTest {
 protected:
  GameObject& View(bool right) { return *(right ? Board().Sag : Board().Sol)->parent(); }
  // The lowest shown piece of a tray, which is in sight before any scrolling.
  GameObject* Bottom(bool right) {
    GameObject* tray = right ? Board().Sag.get() : Board().Sol.get();
    for (int i = 0; i < tray->childCount(); ++i)
      if (tray->GetChild(i)->activeSelf()) return tray->GetChild(i);
    return nullptr;
  }
  // Wholly in sight on the table, clear of both trays.
  void ExpectOnTheTable(GameObject& piece) {
    const Box box = BoxOf(piece);
    EXPECT_TRUE(box.Inside(BoxOf(*Board().Gorsel))) << box.lo.x << "," << box.lo.y << " " << box.hi.x << "," << box.hi.y;
    EXPECT_FALSE(box.Meets(BoxOf(View(false))));
    EXPECT_FALSE(box.Meets(BoxOf(View(true))));
  }
  // Shown in its tray's view, wholly.
  void ExpectInSight(GameObject& piece, bool right) {
    EXPECT_TRUE(BoxOf(piece).Inside(BoxOf(View(right))));
  }
  float Scroll(bool right) { return (right ? Board().SagScrol : Board().SolScrol)->value(); }
};

TEST_F(TableTest, APieceLetGoAnywhereLiesWhollyOnTheTable) {
  GameManager& board = Play(4, 1);
  RevealAll();
  // Corners of the screen, the clock in the top bar, over a tray: each piece is kept in sight.
  const Vec2 drops[] = {{1, 1}, {1919, 1079}, {960, 1070}, {1910, 540}};
  for (const Vec2& drop : drops) {
    SCOPED_TRACE(testing::Message() << drop.x << "," << drop.y);
    GameObject* piece = Bottom(false);
    Carry(Centre(*piece), drop);
    ASSERT_EQ(piece->parent(), board.Gorsel.get());
    ExpectOnTheTable(*piece);
    // Moved about on the table, the same.
    Carry(Centre(*piece), {drop.x, 1079 - drop.y});
    ExpectOnTheTable(*piece);
  }
}

TEST_F(TableTest, AQuickTapLaysTheTrayPieceBesideTheTrayAndThePieceBehindStaysPut) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right);
    GameManager& board = Play(5, 2, true);
    world.RunSeconds(2.5);
    RevealAll();
    GameObject* piece = Bottom(right);
    Tap(Centre(*piece));
    ASSERT_EQ(piece->parent(), board.Gorsel.get());
    ExpectOnTheTable(*piece);
    // Where the tapped piece lay, the next one of the tray is picked, not something behind it.
    GameObject* next = Bottom(right);
    Carry(Centre(*next), {960, 500});
    EXPECT_EQ(next->parent(), board.Gorsel.get());
    EXPECT_EQ(board.KullanSayi(), 2);
  }
}

TEST_F(TableTest, APieceSentHomeComesBackIntoSightAtTheBottomOfItsTray) {
  GameManager& board = Play(6, 1);
  RevealAll();
  GameObject* first = Bottom(false);
  Carry(Centre(*first), {900, 400});
  Carry(Centre(*Bottom(true)), {1100, 700});
  // Scrolled up the column before the third piece comes: the tray comes back down to show it.
  board.SolScrol->SetValue(1.0f);
  world.Frame();
  Carry(Centre(*Bottom(true)), {700, 700});
  ASSERT_EQ(first->parent(), board.Sol.get());
  EXPECT_EQ(first->GetSiblingIndex(), 0);
  world.Frame();
  ExpectInSight(*first, false);
  EXPECT_EQ(board.KullanSayi(), 2);
}

TEST_F(TableTest, APieceCarriedFromATrayToItsPlaceSendsNoTablePieceHome) {
  GameManager& board = Play(7, 1);
  RevealAll();
  GameObject* a = Bottom(false);
  Carry(Centre(*a), {800, 300});
  GameObject* b = Bottom(true);
  Carry(Centre(*b), {1100, 300});
  GameObject* c = Bottom(false);
  const int n = c->GetComponent<SurukleBirak>()->Hafizasirano;
  Carry(Centre(*c), Centre(SlotOf(n).gameObject()));
  EXPECT_EQ(board.toplanan, 1);
  EXPECT_EQ(a->parent(), board.Gorsel.get());
  EXPECT_EQ(b->parent(), board.Gorsel.get());
  EXPECT_EQ(board.KullanSayi(), 2);
}

TEST_F(TableTest, AHelpForATrayPieceLeavesTheTableFullAndAThirdPieceStillSendsOneHome) {
  GameManager& board = Play(2, 1);
  RevealAll();
  GameObject* a = Bottom(false);
  Carry(Centre(*a), {800, 300});
  Carry(Centre(*Bottom(true)), {1100, 300});
  board.YardimEt();  // the first tray piece of the deal flies in
  for (int frame = 0; frame < 600 && board.Bosta; ++frame) world.Frame();
  EXPECT_EQ(board.toplanan, 1);
  EXPECT_EQ(board.KullanSayi(), 2);
  GameObject* c = Bottom(true);
  Carry(Centre(*c), {700, 700});
  EXPECT_EQ(board.KullanSayi(), 2);
  EXPECT_EQ(board.Masadakiler().size(), 2u);
  EXPECT_EQ(a->parent(), board.Sol.get()) << "the oldest went home";
}

TEST_F(TableTest, AHelpWhileAPieceIsHeldTakesAnother) {
  GameManager& board = Play(3, 1);
  RevealAll();
  // The first piece of the deal, the help's first choice, is in the child's hand.
  GameObject* held = board.TumParcalar.front().get();
  ASSERT_TRUE(held->activeInHierarchy());
  Press(Centre(*held));
  world.RunSeconds(0.3);
  ASSERT_EQ(held->GetComponent<SurukleBirak>()->SiraNo, SurukleBirak::kHeldNumber);
  board.YardimEt();
  ASSERT_TRUE(board.Bosta);
  EXPECT_NE(board.Bosta.get(), held);
  Release();
  EXPECT_EQ(held->parent(), board.Gorsel.get());
}

TEST_F(TableTest, TraysScrollBothWaysByButtonWheelAndSwipe) {
  GameManager& board = Play(8, 3);
  RevealAll();
  // The buttons: up the column, and back down it.
  board.ButtonAsagiDown(1);
  world.RunSeconds(0.9);
  board.ButtonAsagiUp(1);
  EXPECT_NEAR(Scroll(false), 0.25f, 1e-4f);
  board.ButtonAsagiDown(3);
  world.RunSeconds(0.5);
  board.ButtonAsagiUp(3);
  EXPECT_NEAR(Scroll(false), 0.10f, 1e-4f);
  board.ButtonAsagiDown(4);
  world.RunSeconds(0.3);
  board.ButtonAsagiUp(4);
  EXPECT_EQ(Scroll(true), 0.0f) << "never below the bottom";

  // The wheel over a tray turns its column; over the board it does nothing.
  const Box right = BoxOf(View(true));
  const Vec2 between{(right.lo.x + right.hi.x) / 2, right.hi.y - 5};  // above the top piece's room
  engine::InputFeed::MouseMove(Feed(between));
  engine::InputFeed::Wheel(2.0f);
  world.RunFrames(2);
  EXPECT_GT(Scroll(true), 0.1f);
  const float wheeled = Scroll(true);
  engine::InputFeed::MouseMove(Feed({960, 540}));
  engine::InputFeed::Wheel(2.0f);
  world.RunFrames(2);
  EXPECT_EQ(Scroll(true), wheeled);

  // A swipe up the tray that starts between pieces brings the column's bottom back, and holds
  // nothing.
  // Just above a piece in sight: between two pieces.
  const Box view = BoxOf(View(false));
  Vec2 gap{};
  for (int i = 0; i < board.Sol->childCount(); ++i) {
    const Box piece = BoxOf(*board.Sol->GetChild(i));
    if (piece.Inside(view) && piece.hi.y + 60 < view.hi.y) gap = {(piece.lo.x + piece.hi.x) / 2, piece.hi.y + 40};
  }
  ASSERT_GT(gap.y, 0.0f);
  Press(gap);
  MoveTo({gap.x, gap.y + 700});
  Release();
  EXPECT_EQ(Scroll(false), 0.0f);
  EXPECT_EQ(board.KullanSayi(), 0);
}

}  // namespace
}  // namespace puzzletest
