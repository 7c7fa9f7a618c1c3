// The puzzle board: layouts per difficulty, the deal, the reveal, the clock, the end of a game
// with its points and progress, the peek and tray-scroll buttons, a missing carrier, and holes
// that hide the picture until their pieces are in.
#include <algorithm>
#include <cmath>
#include <set>

#include "board_fixture.h"
#include "engine/render/renderer.h"
#include "puzzle/piece_shapes.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "puzzle/balon_olay.h"
#include "puzzle/item_veri_tabani.h"

namespace puzzletest {
namespace {

// Each difficulty has its own counter in the settings, which picks the layout and then moves on,
// going back to 0 after the fourth.
TEST_F(BoardTest, EachDifficultyCyclesThroughItsFourLayouts) {
  std::vector<std::string> easy;
  for (int game = 0; game < 5; ++game) {
    easy.push_back(Play(3, 1).MapString);
    // A medium game in the middle must not move the easy counter: the next easy game still gets
    // MapC.
    if (game == 1) {
      EXPECT_EQ(Play(3, 2).MapString, "MapA/");  // another difficulty between
    }
  }
  EXPECT_EQ(easy, (std::vector<std::string>{"MapA/", "MapB/", "MapC/", "MapD/", "MapA/"}));
  // Five easy games take the counter through 1, 2, 3, 0 and 1; the single medium game leaves 1,
  // and the hard counter was never touched.
  EXPECT_EQ(engine::Settings::GetInt(puzzle::kKolayKey), 1);
  EXPECT_EQ(engine::Settings::GetInt(puzzle::kOrtaKey), 1);
  EXPECT_EQ(engine::Settings::GetInt(puzzle::kZorKey), 0);
  // The shown layout is the chosen one, on the chosen board.
  GameManager& board = Play(3, 1);
  // The counter stood at 1 before this sixth easy game, so child 1 of the easy board is the one
  // shown.
  EXPECT_EQ(board.MoD, board.KolaySistem);
  EXPECT_TRUE(board.MoD->GetChild(1)->activeSelf());
  EXPECT_FALSE(board.MoD->GetChild(0)->activeSelf());
}

TEST_F(BoardTest, ADamagedLayoutCounterPlaysTheFirstLayout) {
  // The counter runs from 0 to 3. A stored 7 is played as 0, and 1 is saved for the next game, so
  // the damage does not last.
  engine::Settings::SetInt(puzzle::kZorKey, 7);
  EXPECT_EQ(Play(2, 3).MapString, "MapA/");
  EXPECT_EQ(engine::Settings::GetInt(puzzle::kZorKey), 1);
}

TEST_F(BoardTest, TheDealSplitsThePiecesAndHoldsOneBack) {
  for (int difficulty : {1, 2, 3}) {
    SCOPED_TRACE(difficulty);
    GameManager& board = Play(5, difficulty);
    const int count = board.toplamresimParca, half = count / 2;
    EXPECT_EQ(count, difficulty == 1 ? 12 : difficulty == 2 ? 24 : 48);
    EXPECT_EQ(board.Sol->childCount(), half);
    EXPECT_EQ(board.Sag->childCount(), half);
    ASSERT_EQ(static_cast<int>(board.TumParcalar.size()), count);
    // The piece held back is the last of the first half: with 24 pieces, half is 12 and the index
    // is 11. The waiting list holds the other 23.
    EXPECT_EQ(board.AskidakiObje, board.TumParcalar[static_cast<std::size_t>(half - 1)]);
    EXPECT_FALSE(board.AskidakiObje->GetComponent<SurukleBirak>()->HelpObje);
    EXPECT_EQ(static_cast<int>(board.ParcalarListes.size()), count - 1);
    EXPECT_TRUE(board.ResimParca.empty());
    std::set<int> numbers;
    for (int i = 0; i < count; ++i) {
      const auto& piece = board.TumParcalar[static_cast<std::size_t>(i)];
      auto* drag = piece->GetComponent<SurukleBirak>();
      numbers.insert(drag->SiraNo);
      EXPECT_EQ(piece->name(), puzzle::kPiecePrefix + std::to_string(drag->SiraNo));
      // The side follows the index in the list: with 12 pieces, 0 to 5 have the flag off and 6 to
      // 11 have it on.
      EXPECT_EQ(drag->SagOrSol, i >= half);
      EXPECT_EQ(piece->transform().localEulerAngles.z, 0.0f);
    }
    // A set drops duplicates, so a size equal to the count means that no number was dealt twice.
    EXPECT_EQ(static_cast<int>(numbers.size()), count);
    EXPECT_EQ(*numbers.begin(), 1);
    // Without rotation the held-back piece shows at once, and no turning hint.
    EXPECT_TRUE(board.AskidakiObje->activeSelf());
    EXPECT_FALSE(board.HelpAnimasyonObje->activeSelf());
  }
}

TEST_F(BoardTest, WithRotationPiecesAreTurnedAndTheHintShowsForTwoSeconds) {
  GameManager& board = Play(4, 2, true);
  std::set<float> angles;
  for (const auto& piece : board.TumParcalar) angles.insert(piece->transform().localEulerAngles.z);
  for (float a : angles) EXPECT_TRUE(a == 0 || a == 90 || a == 180 || a == 270) << a;
  // The fixture seeds the random numbers, so the turns are the same in every run and this cannot
  // fail by chance.
  EXPECT_GT(angles.size(), 1u);
  EXPECT_TRUE(board.HelpAnimasyonObje->activeSelf());
  EXPECT_FALSE(board.AskidakiObje->activeSelf());
  // The two waits put the check on both sides of the two-second mark: still hidden at about 1.9 s,
  // shown at about 2.1 s.
  world.RunSeconds(1.9);
  EXPECT_FALSE(board.AskidakiObje->activeSelf());
  world.RunSeconds(0.2);
  EXPECT_TRUE(board.AskidakiObje->activeSelf());
  EXPECT_FALSE(board.HelpAnimasyonObje->activeSelf());
}

TEST_F(BoardTest, TheWaitingPiecesAppearOneAfterAnother) {
  GameManager& board = Play(1, 1);
  // Counts the waiting pieces only. The held-back one is not in this list, so an easy game of 12
  // ends at 11.
  auto shown = [&] {
    int n = 0;
    for (const auto& p : board.ParcalarListes) n += p->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 0);
  world.RunSeconds(1.0);
  // Eleven pieces in 2.2 seconds is one every 0.2 s, so about five after a second; the range
  // leaves room for one more or less.
  EXPECT_GE(shown(), 4);
  EXPECT_LE(shown(), 6);
  world.RunSeconds(1.3);  // 2.2 seconds for eleven pieces
  EXPECT_EQ(shown(), 11);
}

TEST_F(BoardTest, TheLastSeatedPieceEndsTheGameWithItsPointsAndProgress) {
  struct Case {
    int difficulty;
    bool rotation;
    float points;
  };
  // All cases finish picture 5, and difficulty 3 comes last because the progress it leaves would
  // show in any case after it.
  for (const Case c : {Case{1, false, 3}, Case{1, true, 5}, Case{2, false, 6}, Case{3, true, 18}}) {
    SCOPED_TRACE(c.difficulty * 10 + c.rotation);
    // Set back for each case so that the sum checked below holds one game's points only, such as 6
    // + 18 = 24 in the last.
    engine::Settings::SetFloat(MenuControl::kVerilecekPuanKey, 6.0f);
    GameManager& board = Play(5, c.difficulty, c.rotation);
    EXPECT_EQ(board.ZamanText->text, "1");
    RevealAll();
    world.RunSeconds(2.0);
    for (int n = 1; n <= board.toplamresimParca; ++n) {
      // With rotation the pieces are dealt at quarter turns; setting them upright keeps the angle
      // out of the seating.
      Piece(n)->transform().localEulerAngles.z = 0;
      SlotOf(n).SlotDoldurYeni(Piece(n));
      // Checked after each piece, so an end that comes one piece early fails as well as one that
      // never comes.
      EXPECT_EQ(board.Oyunbitti, n == board.toplamresimParca);
    }
    const std::string stopped = board.ZamanText->text;
    // The clock read 1 at the start and five seconds of game time have run since: three for the
    // reveal and two more.
    EXPECT_EQ(stopped, "6");
    world.RunSeconds(3.0);
    EXPECT_EQ(board.ZamanText->text, stopped);
    EXPECT_EQ(board.toplanan, board.toplamresimParca);
    EXPECT_FALSE(board.MoD->activeSelf());
    EXPECT_TRUE(board.OyunSonuPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat(MenuControl::kVerilecekPuanKey), 6.0f + c.points);
    // A new store is loaded, so the marks are read from what the game saved and not from an object
    // it still holds.
    ItemVeriTabani store;
    store.IlkAdim();
    EXPECT_EQ(store.IdileSorgula(5)->BittiA, true);
    EXPECT_EQ(store.IdileSorgula(5)->BittiC, c.difficulty == 3);
    EXPECT_TRUE(board.balonOlay->oyunbitti);
  }
}

TEST_F(BoardTest, ASeatedPieceHidesItsHoleAndOnlyItsOwnSlotTakesIt) {
  GameManager& board = Play(2, 1);
  RevealAll();
  GameObject* seven = Piece(7);
  SlotOf(8).SlotDoldurYeni(seven);  // not its place
  EXPECT_TRUE(seven->activeSelf());
  EXPECT_EQ(board.toplanan, 0);
  SlotOf(7).SlotDoldurYeni(seven);
  EXPECT_FALSE(seven->activeSelf());
  // The slot is reached by child index and not by name, so it is still found after its hole has
  // been hidden.
  EXPECT_FALSE(SlotOf(7).gameObject().parent()->activeSelf());
  EXPECT_TRUE(seven->GetComponent<SurukleBirak>()->DogruYer);
  EXPECT_EQ(seven->parent(), &SlotOf(7).gameObject());
  EXPECT_EQ(board.toplanan, 1);
  EXPECT_EQ(engine::AudioLog::Plays().empty(), false);
}

// The eye shows the picture and puts it away again: press after press, the corner picture and
// the see-through holes come and go together.
TEST_F(BoardTest, ThePeekButtonShowsThePictureAndPutsItAwayAgain) {
  GameManager& board = Play(6, 1);
  GameObject* hole = SlotOf(3).gameObject().parent();
  auto* image = hole->GetComponent<engine::Image>();
  EXPECT_EQ(image->color.a, 1.0f);
  EXPECT_FALSE(board.Resim->activeSelf());
  const int clicks = static_cast<int>(engine::AudioLog::Plays().size());
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(press);
    board.OpaklikAyarla();
    const bool shown = press % 2 == 1;
    EXPECT_EQ(image->color.a, shown ? GameManager::kOpacityDim : 1.0f);
    EXPECT_EQ(board.Resim->activeSelf(), shown);
  }
  EXPECT_EQ(static_cast<int>(engine::AudioLog::Plays().size()), clicks + 4);
  // What shows in the corner is the whole picture.
  const auto* peek = board.Resim->GetComponent<engine::Image>();
  ASSERT_TRUE(peek && peek->sprite);
  EXPECT_EQ(peek->sprite->texture, board.PhotoPicture());
  board.Opaklik = 5;
  board.OpaklikAyarla();
  EXPECT_EQ(board.Opaklik, 5);
  EXPECT_FALSE(board.Resim->activeSelf());
}

TEST_F(BoardTest, AHeldScrollButtonMovesItsTrayEveryFifthOfASecond) {
  GameManager& board = Play(6, 3);
  board.SagScrol->SetValue(0.0f);
  board.ButtonAsagiDown(2);
  // 0.9 s lies between the steps at 0.8 and 1.0 s, so a frame more or less does not change how
  // many are taken.
  world.RunSeconds(0.9);
  board.ButtonAsagiUp(2);
  EXPECT_NEAR(board.SagScrol->value(), 0.25f, 1e-4f);
  world.RunSeconds(0.5);
  EXPECT_NEAR(board.SagScrol->value(), 0.25f, 1e-4f);
  // At the end of its range the tray stays at 1 however long the button is held.
  board.SagScrol->SetValue(1.0f);
  board.ButtonAsagiDown(2);
  world.RunSeconds(0.5);
  board.ButtonAsagiUp(2);
  EXPECT_EQ(board.SagScrol->value(), 1.0f);
}

TEST_F(BoardTest, WithoutAChosenPictureThePicturesComeBack) {
  // Both 0 and 13 count as no choice. The carrier exists once "Pictures" has loaded, so the number
  // is set after that and before the board opens.
  for (int picture : {0, 13}) {
    SCOPED_TRACE(picture);
    engine::Log::Clear();
    world.LoadSceneNow(shell::kPicturesScene);
    GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>()->ResimID = picture;
    world.LoadSceneNow(shell::kPuzzleScene);
    // The board does not go back within its own load; these frames give it time to log the reason
    // and change the scene.
    world.RunFrames(3);
    EXPECT_TRUE(engine::Log::Contains(GameManager::kNoCarrierLog));
    EXPECT_EQ(world.activeScene(), shell::kPicturesScene);
  }
}

}  // namespace
}  // namespace puzzletest

namespace puzzletest {
namespace {

// Between two holes, and along the board's edge, nothing of the picture shows before its piece
// is in: every pixel of the board is a hole's fill, its edge band, a blend of the two, or the frame.
TEST_F(BoardTest, TheHolesHideThePictureWithoutAHairlineBetweenThem) {
  auto renderer = engine::Renderer::CreateHeadless(world);
  ASSERT_TRUE(renderer);
  GameManager& board = Play(3, 1);
  RevealAll();
  world.Frame();
  const auto frame = renderer->ReadFrame();
  ASSERT_TRUE(frame);
  engine::Canvas::ForceUpdateCanvases();
  const auto c = engine::RectTransform::Require(board.ResimArka->gameObject()).GetScreenCorners();
  const auto near = [](engine::Rgba32 p, engine::Rgba32 q, int by) {
    return std::abs(p.r - q.r) <= by && std::abs(p.g - q.g) <= by && std::abs(p.b - q.b) <= by;
  };
  int showing = 0;
  for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
    for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
      const engine::Rgba32 p = frame->GetPixel(x, y);
      bool hole = false;
      for (float t = 0; t <= 1.0f && !hole; t += 0.05f) {
        const auto mix = [t](std::uint8_t a, std::uint8_t b) {
          return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
        };
        hole = near(p, {mix(puzzle::kHoleEdge.r, puzzle::kHoleFill.r), mix(puzzle::kHoleEdge.g, puzzle::kHoleFill.g),
                        mix(puzzle::kHoleEdge.b, puzzle::kHoleFill.b), 255}, 8);
      }
      showing += hole || near(p, {92, 69, 140, 255}, 8) ? 0 : 1;
    }
  EXPECT_EQ(showing, 0);
}

}  // namespace
}  // namespace puzzletest

namespace puzzletest {
namespace {

// The child rebuilds the whole picture: the finished board shows all of it, and each piece,
// held over its hole, shows what lies under it there, corners and edges included.
TEST_F(BoardTest, TheBoardShowsTheWholePictureAndEachPieceItsPartOfIt) {
  const auto near = [](engine::Rgba32 p, engine::Rgba32 q) {
    return std::abs(p.r - q.r) <= 40 && std::abs(p.g - q.g) <= 40 && std::abs(p.b - q.b) <= 40;
  };
  for (int difficulty : {1, 2, 3}) {
    SCOPED_TRACE(difficulty);
    GameManager& board = Play(5, difficulty);
    RevealAll();
    const int count = board.toplamresimParca;
    const int columns = count == 12 ? 3 : count == 24 ? 4 : 6;
    // Copies of the corner pieces and of one in the middle, to hold over their holes later.
    std::vector<std::pair<int, engine::Ref<GameObject>>> held;
    for (int n : {1, columns, count / 2 + 2, count - columns + 1, count}) {
      auto copy = GameObject::Instantiate(Piece(n), board.ResimArka->gameObject().parent());
      copy->SetActive(false);
      held.emplace_back(n, copy);
    }
    std::vector<Box> bodies;
    for (const auto& [n, copy] : held) bodies.push_back(BoxOf(SlotOf(n).gameObject()));
    for (int n = 1; n <= count; ++n) SlotOf(n).SlotDoldurYeni(Piece(n));
    ASSERT_TRUE(board.Oyunbitti);
    // Drawn only from here: the deal and the reveal need no frames on screen.
    auto renderer = engine::Renderer::CreateHeadless(world);
    ASSERT_TRUE(renderer);
    world.Frame();
    const auto finished = renderer->ReadFrame();
    ASSERT_TRUE(finished);

    // The finished board: square, and point for point the picture, edge to edge.
    const Box shown = BoxOf(board.ResimArka->gameObject());
    EXPECT_NEAR(shown.hi.x - shown.lo.x, shown.hi.y - shown.lo.y, 1.0f);
    const auto picture = board.PhotoPicture();
    ASSERT_TRUE(picture);
    int wrong = 0;
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i)
      for (int j = 0; j < kSteps; ++j) {
        const float u = (static_cast<float>(i) + 0.5f) / kSteps, v = (static_cast<float>(j) + 0.5f) / kSteps;
        const engine::Rgba32 want = picture->GetPixel(static_cast<int>(u * static_cast<float>(picture->width())),
                                                      static_cast<int>(v * static_cast<float>(picture->height())));
        const engine::Rgba32 got = finished->GetPixel(static_cast<int>(shown.lo.x + u * (shown.hi.x - shown.lo.x)),
                                                      static_cast<int>(shown.lo.y + v * (shown.hi.y - shown.lo.y)));
        wrong += near(got, want) ? 0 : 1;
      }
    EXPECT_LE(wrong, kSteps * kSteps / 20) << "of " << kSteps * kSteps << " points";

    // Each piece over its hole shows the same as the finished board there.
    engine::Vec3 lift;
    ASSERT_TRUE(SurukleBirak::LiftScale(difficulty, lift));
    for (std::size_t k = 0; k < held.size(); ++k) {
      auto& copy = held[k].second;
      copy->SetActive(true);
      copy->transform().localEulerAngles = {0, 0, 0};
      engine::RectTransform::Require(*copy).SetSizeDelta({100, 100});
      copy->transform().localScale = lift;
      const Box body = bodies[k];
      copy->transform().SetPosition({(body.lo.x + body.hi.x) / 2, (body.lo.y + body.hi.y) / 2, 0});
    }
    world.Frame();
    const auto over = renderer->ReadFrame();
    ASSERT_TRUE(over);
    for (std::size_t k = 0; k < held.size(); ++k) {
      SCOPED_TRACE(held[k].first);
      const Box body = bodies[k];
      // Along the picture's black lines a texel's shift is a large change: a point matches when
      // the board shows its colour within two pixels, and a few on those lines, resampled
      // otherwise, may blend where the board does not. Points by the outline of the blanks cut
      // into the body (the piece's own, not the picture's) are left out.
      const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(c * 255.0f)); };
      const engine::Rgba32 outline{byte(board.Renks.r), byte(board.Renks.g), byte(board.Renks.b), 255};
      const auto anyAround = [](int x, int y, int by, const auto& test) {
        for (int dy = -by; dy <= by; ++dy)
          for (int dx = -by; dx <= by; ++dx)
            if (test(x + dx, y + dy)) return true;
        return false;
      };
      int differ = 0, points = 0;
      for (float s = 0.1f; s < 0.95f; s += 0.08f)
        for (float t = 0.1f; t < 0.95f; t += 0.08f) {
          const int x = static_cast<int>(body.lo.x + s * (body.hi.x - body.lo.x));
          const int y = static_cast<int>(body.lo.y + t * (body.hi.y - body.lo.y));
          if (anyAround(x, y, 4, [&](int px, int py) { return near(over->GetPixel(px, py), outline); })) continue;
          ++points;
          const engine::Rgba32 p = over->GetPixel(x, y);
          differ += anyAround(x, y, 2, [&](int px, int py) { return near(p, finished->GetPixel(px, py)); }) ? 0 : 1;
        }
      EXPECT_GT(points, 40);
      EXPECT_LE(differ, points / 10) << "of " << points;
    }
  }
}

}  // namespace
}  // namespace puzzletest
