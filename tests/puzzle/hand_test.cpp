// The board's hand through real input: tap against hold, turning, seating only at angle 0 on
// the piece's own slot, the two-piece table, picking by the piece's shape, and fingers.
#include "board_fixture.h"
#include "engine/render/renderer.h"

namespace puzzletest {
namespace {

class HandTest : public BoardTest {
 protected:
  // The piece at the bottom of a tray, which is always in sight.
  GameObject* Bottom(bool right) {
    GameObject* tray = right ? Board().Sag.get() : Board().Sol.get();
    for (int i = 0; i < tray->childCount(); ++i)
      if (tray->GetChild(i)->activeSelf()) return tray->GetChild(i);
    return nullptr;
  }
  int Number(GameObject* piece) { return piece->GetComponent<SurukleBirak>()->Hafizasirano; }
  Vec2 SlotCentre(int number) { return Centre(SlotOf(number).gameObject()); }
};

TEST_F(HandTest, ATapLaysAPieceOnTheTableAndTurnsItOnlyWithRotationOn) {
  for (bool rotation : {false, true}) {
    SCOPED_TRACE(rotation);
    GameManager& board = Play(3, 1, rotation);
    world.RunSeconds(2.5);  // the turning hint, then the reveal
    RevealAll();
    GameObject* piece = Bottom(false);
    const float before = piece->transform().localEulerAngles.z;
    Tap(Centre(*piece));
    EXPECT_EQ(piece->parent(), board.Gorsel.get());
    EXPECT_TRUE(piece->GetComponent<SurukleBirak>()->MasaSlot);
    EXPECT_EQ(board.KullanSayi(), 1);
    EXPECT_EQ(piece->transform().localEulerAngles.z, rotation ? QuarterTurn(before, -1) : before);
    EXPECT_EQ(piece->GetComponent<SurukleBirak>()->SiraNo, Number(piece));
  }
}

TEST_F(HandTest, APieceCarriedToItsOwnSlotIsSeatedOnlyWhenUpright) {
  GameManager& board = Play(3, 1);
  RevealAll();
  GameObject* piece = Bottom(false);
  const int n = Number(piece);
  // Turned, it stays on the table over its place.
  piece->transform().localEulerAngles.z = 270;
  Carry(Centre(*piece), SlotCentre(n));
  EXPECT_TRUE(piece->activeSelf());
  EXPECT_TRUE(piece->GetComponent<SurukleBirak>()->MasaSlot);
  EXPECT_EQ(board.toplanan, 0);
  EXPECT_EQ(board.KullanSayi(), 1);
  // Upright, from the table, over another piece's place: still not seated, and it shakes its
  // head, then lies where it was let go.
  piece->transform().localEulerAngles.z = 0;
  Carry(Centre(*piece), SlotCentre(n == 1 ? 2 : 1));
  EXPECT_EQ(board.toplanan, 0);
  EXPECT_EQ(board.KullanSayi(), 1);
  auto* drag = piece->GetComponent<SurukleBirak>();
  EXPECT_TRUE(drag->shaking());
  std::vector<float> xs;
  for (int frame = 0; frame < 30; ++frame) {
    world.Frame();
    xs.push_back(piece->transform().localPosition.x);
  }
  const float rest = xs.back();
  float widest = 0;
  for (float x : xs) widest = std::max(widest, std::abs(x - rest));
  EXPECT_GT(widest, 3.0f);
  EXPECT_FALSE(drag->shaking());
  world.RunFrames(5);
  EXPECT_EQ(piece->transform().localPosition.x, rest);
  // Over its own place it goes in, the hole goes, and the table count is as before the move.
  Carry(Centre(*piece), SlotCentre(n));
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_FALSE(SlotOf(n).gameObject().parent()->activeSelf());
  EXPECT_EQ(board.toplanan, 1);
  EXPECT_EQ(board.KullanSayi(), 0);
  EXPECT_TRUE(board.Masadakiler().empty());
}

TEST_F(HandTest, AThirdPieceOnTheTableSendsTheOldestHome) {
  GameManager& board = Play(8, 2);
  RevealAll();
  std::vector<GameObject*> laid;
  const Vec2 spots[] = {{800, 300}, {1100, 600}, {800, 800}};
  for (int i = 0; i < 3; ++i) {
    GameObject* piece = Bottom(i == 1);
    laid.push_back(piece);
    Carry(Centre(*piece), spots[i]);
  }
  ASSERT_EQ(board.Masadakiler().size(), 2u);
  EXPECT_EQ(board.Masadakiler()[0].get(), laid[1]);
  EXPECT_EQ(board.Masadakiler()[1].get(), laid[2]);
  EXPECT_EQ(board.KullanSayi(), 2);
  EXPECT_EQ(laid[0]->parent(), board.Sol.get());
  EXPECT_FALSE(laid[0]->GetComponent<SurukleBirak>()->MasaSlot);
  EXPECT_EQ(laid[0]->transform().localScale, (engine::Vec3{1, 1, 0}));
  // Moving a table piece about pushes nothing out.
  Carry(Centre(*laid[1]), {1100, 300});
  EXPECT_EQ(board.KullanSayi(), 2);
  EXPECT_EQ(board.Masadakiler().size(), 2u);
}

TEST_F(HandTest, APieceIsPickedByItsShapeNotItsRectangle) {
  GameManager& board = Play(9, 1);
  RevealAll();
  GameObject* piece = Bottom(false);
  const auto corners = engine::RectTransform::Require(*piece).GetScreenCorners();
  // The corners of a piece's rectangle are room for its neighbours' tabs: nothing of it is there.
  Tap(corners[0] + Vec2{4, 4});
  EXPECT_EQ(piece->parent(), board.Sol.get());
  EXPECT_EQ(board.KullanSayi(), 0);
  Tap(Centre(*piece));
  EXPECT_EQ(piece->parent(), board.Gorsel.get());
}

TEST_F(HandTest, AFingerCarriesAPieceToItsPlace) {
  GameManager& board = Play(10, 3);
  RevealAll();
  GameObject* piece = Bottom(true);
  const Vec2 from = Centre(*piece), to = SlotCentre(Number(piece));
  engine::InputFeed::TouchBegin(3, Feed(from));
  world.RunSeconds(0.3);
  for (int i = 1; i <= 8; ++i) {
    engine::InputFeed::TouchMove(3, Feed(Vec2::Lerp(from, to, static_cast<float>(i) / 8.0f)));
    world.Frame();
  }
  // While the finger moves, the piece is under it, lifted to its size on the board.
  const Vec2 held = Centre(*piece);
  EXPECT_NEAR(held.x, to.x, 2.0f);
  EXPECT_NEAR(held.y, to.y, 2.0f);
  engine::InputFeed::TouchEnd(3);
  world.RunFrames(3);
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_EQ(board.toplanan, 1);
}

// Carried out of its tray, or back over one, a piece is drawn over the trays, never under their
// veil.
TEST_F(HandTest, ACarriedPieceIsDrawnOverTheTrays) {
  Play(7, 1);
  RevealAll();
  GameObject* piece = Bottom(true);
  Press(Centre(*piece));
  world.RunSeconds(0.3);
  auto renderer = engine::Renderer::CreateHeadless(world);
  ASSERT_TRUE(renderer);
  const auto shownAt = [&](Vec2 to) {
    MoveTo(to);
    world.Frame();
    const auto frame = renderer->ReadFrame();
    const Vec2 c = Centre(*piece);
    return frame->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y));
  };
  const engine::Rgba32 overTable = shownAt({960, 540});
  for (const char* tray : {"Right Tray View", "Left Tray View"}) {
    SCOPED_TRACE(tray);
    const engine::Rgba32 overTray = shownAt(Centre(*GameObject::Find(tray)));
    EXPECT_NEAR(overTray.r, overTable.r, 3);
    EXPECT_NEAR(overTray.g, overTable.g, 3);
    EXPECT_NEAR(overTray.b, overTable.b, 3);
  }
  Release();
}

}  // namespace
}  // namespace puzzletest
