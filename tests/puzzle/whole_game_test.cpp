// Whole games at 12, 24 and 48 pieces with rotation on, played through real input as a child
// would: the lowest piece of a tray is tapped round until upright and carried to its place, and
// now and then one is left on the table so that a full table sends one home. After every move no
// unseated piece is lost from sight and at most two lie on the table. Nothing is drawn.
#include "board_fixture.h"

namespace puzzletest {
namespace {

class WholeGameTest : public BoardTest {
 protected:
  GameObject* Lowest(bool right) {
    GameObject* tray = right ? Board().Sag.get() : Board().Sol.get();
    for (int i = 0; i < tray->childCount(); ++i)
      if (tray->GetChild(i)->activeSelf()) return tray->GetChild(i);
    return nullptr;
  }
  static SurukleBirak& PieceOf(GameObject& p) { return *p.GetComponent<SurukleBirak>(); }

  // Every unseated piece lies in its tray or wholly on the table, the table holds at most two,
  // and a piece just sent home is in sight at the bottom of its tray.
  void ExpectNothingLost(const std::string& move) {
    SCOPED_TRACE(move);
    GameManager& board = Board();
    const Box table = BoxOf(*board.Gorsel);
    int onTable = 0;
    for (const auto& p : board.TumParcalar) {
      if (!p || PieceOf(*p).DogruYer) continue;
      if (p->parent() == board.Gorsel.get()) {
        ++onTable;
        EXPECT_TRUE(BoxOf(*p).Inside(table)) << p->name();
      } else {
        EXPECT_TRUE(p->parent() == board.Sol.get() || p->parent() == board.Sag.get()) << p->name() << " is nowhere";
      }
    }
    EXPECT_LE(onTable, board.MaxKullanSayi());
    EXPECT_EQ(onTable, board.KullanSayi());
  }

  void PlayWhole(int difficulty) {
    SCOPED_TRACE(difficulty);
    GameManager& board = Play(11, difficulty, true);
    world.RunSeconds(2.5);
    RevealAll();
    const int count = board.toplamresimParca;
    int moves = 0;
    for (int turn = 0; board.toplanan < count && moves < count * 8; ++turn) {
      GameObject* piece = Lowest(turn % 2 == 1);
      if (piece == nullptr) piece = Lowest(turn % 2 == 0);
      const bool fromTray = piece != nullptr;
      // With the trays empty, the pieces left on the table come last.
      if (!fromTray && !board.Masadakiler().empty()) piece = board.Masadakiler().front().get();
      ASSERT_NE(piece, nullptr);
      // Every fifth piece is first left in the middle of the table, to be sent home later.
      if (fromTray && turn % 5 == 4) {
        Carry(Centre(*piece), {960, 540});
        ExpectNothingLost("left on the table, move " + std::to_string(++moves));
        continue;
      }
      while (piece->transform().localEulerAngles.z != 0.0f) {
        Tap(Centre(*piece));
        ExpectNothingLost("turned, move " + std::to_string(++moves));
      }
      const GameObject* home = piece->parent();
      const int number = PieceOf(*piece).Hafizasirano;
      Carry(Centre(*piece), Centre(SlotOf(number).gameObject()));
      ExpectNothingLost("carried in, move " + std::to_string(++moves));
      ASSERT_TRUE(PieceOf(*piece).DogruYer) << number << " from " << home->name();
      // A piece sent home shows at the bottom of its tray.
      for (bool right : {false, true}) {
        if (GameObject* lowest = Lowest(right)) {
          EXPECT_TRUE(BoxOf(*lowest).Inside(BoxOf(*lowest->parent()->parent())));
        }
      }
    }
    EXPECT_EQ(board.toplanan, count);
    EXPECT_TRUE(board.Oyunbitti);
  }
};

TEST_F(WholeGameTest, TwelvePiecesTurned) { PlayWhole(1); }
TEST_F(WholeGameTest, TwentyFourPiecesTurned) { PlayWhole(2); }
TEST_F(WholeGameTest, FortyEightPiecesTurned) { PlayWhole(3); }

}  // namespace
}  // namespace puzzletest
