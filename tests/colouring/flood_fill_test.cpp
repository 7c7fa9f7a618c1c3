// The fill component: refusals, the one-frame deferral, edge cases of the scan, and recording.
#include <gtest/gtest.h>

#include "colouring/ortak.h"
#include "support/colouring_fixture.h"

using testsupport::Art;
using testsupport::ColourOf;
using testsupport::Picture;
using testsupport::History;

namespace {

// The tests write small textures as rows of characters, pass the fill component a point in texture
// pixels with a new and an old colour, and read the texture back as text. A fill request only
// waits in line, so painted pixels are compared after world.Frame() has run. The later tests
// follow a fill into the history: what it stores, and how undo and redo repaint from that. The
// last tests cover the single shared component and the colour comparisons.
class FillTest : public testsupport::ColouringTest {};

// One row of the table: a picture, a tap, the colours passed to the fill and the picture expected
// a frame later. The pictures list their top line first while texture y counts from the bottom, so
// the loop flips the row before it taps.
struct FillCase {
  const char* what;
  std::vector<std::string> before;
  int col, row;  // tapped pixel: column, and row counted from the top line
  char newColour;
  char oldColour;  // '=' means the tapped pixel's colour
  bool useFill2;
  std::vector<std::string> after;
};

TEST_F(FillTest, PaintsExactlyTheRegionTheScanReaches) {
  // Matching goes by the sum of the channels, so blue and red count as the same colour, and a
  // painted pixel still looks unpainted to the scan. Spreading goes through pixel edges and not
  // corners, which is why the diagonal run paints one pixel.
  const FillCase cases[] = {
      {"region bounded by black lines", {"..#..", "..#..", "###..", "....."}, 0, 0, 'r', '=', false,
       {"rr#..", "rr#..", "###..", "....."}},
      {"grey lines of another sum stop it too", {".g...", ".g...", ".gggg"}, 4, 0, 'b', '=', false,
       {".gbbb", ".gbbb", ".gggg"}},
      {"opaque black is never replaced by Fill", {"#.", "#."}, 0, 0, 'r', '=', false, {"#.", "#."}},
      {"Fill2 paints black", {"#.", "#."}, 0, 0, 'r', '=', true, {"r.", "r."}},
      {"transparent black is a border colour", {"o.", "o."}, 0, 1, 'r', '=', false, {"o.", "o."}},
      {"equal colours do nothing", {"..", ".."}, 0, 0, '.', '=', false, {"..", ".."}},
      {"a region at the right edge does not run on into the next row", {".#.", "##.", ".##"}, 2, 1, 'r', '=',
       false, {".#r", "##r", ".##"}},
      {"diagonal run stops at the first corner", {"#.##", "##.#", "###."}, 1, 0, 'r', '=', false,
       {"#r##", "##.#", "###."}},
      {"same-sum colour paints the region once", {"bb#b", "bbb#"}, 0, 0, 'r', '=', false, {"rr#b", "rrr#"}},
      {"non-matching seed starts from its right neighbour", {"g..", "..."}, 0, 0, 'r', '.', false,
       {"grr", "rrr"}},
      {"anti-aliased grey edge stays unpainted", {"..g#", "..g#"}, 0, 0, 'y', '=', false, {"yyg#", "yyg#"}},
  };
  for (const auto& c : cases) {
    auto texture = Picture(c.before);
    // The fraction 0.7 tells truncation from rounding: column 0 becomes 0.7, which must still hit
    // column 0 and not column 1.
    const float x = static_cast<float>(c.col) + 0.7f;  // truncated toward zero
    // For three lines and row 1 this gives 3 - 1 - 1 = 1, plus 0.2, so y = 1.2 falls in texture
    // row 1.
    const float y = static_cast<float>(static_cast<int>(c.before.size()) - 1 - c.row) + 0.2f;
    const auto old = c.oldColour == '=' ? texture->GetPixel(c.col, static_cast<int>(c.before.size()) - 1 - c.row)
                                        : ColourOf(c.oldColour);
    if (c.useFill2) {
      fill->Fill2(texture, x, y, ColourOf(c.newColour), old, false, true);
    } else {
      fill->Fill(texture, x, y, ColourOf(c.newColour), old, false, true);
    }
    world.Frame();
    EXPECT_EQ(Art(*texture), c.after) << c.what;
  }
}

TEST_F(FillTest, WaitsOneFrameAndChainsFillsOfOneFrame) {
  auto texture = Picture({"...", "###", "..."});
  const auto version = texture->version();
  // With three lines, y = 2 is the top line. The black line below it keeps both fills out of the
  // bottom line.
  fill->Fill(texture, 0, 2, ColourOf('r'), ColourOf('.'), false, false);
  // Pixel (1, 2) is still white at this call. The fill finds red only because waiting fills run in
  // call order and each reads the pixels the one before it left; otherwise the top line would end
  // as "rrr".
  fill->Fill(texture, 1, 2, ColourOf('b'), ColourOf('r'), false, false);  // sees the first one's red
  EXPECT_EQ(Art(*texture)[0], "...");  // nothing painted yet
  world.Frame();
  EXPECT_EQ(Art(*texture), (std::vector<std::string>{"bbb", "###", "..."}));
  EXPECT_GT(texture->version(), version);
}

TEST_F(FillTest, OutsideTheTextureNothingHappens) {
  auto texture = Picture({"..", ".."});
  // The negative points are -1.5 and not -0.5, because truncation toward zero would turn -0.5 into
  // pixel 0, which is inside. On the far side 2.0 and 2.5 both give 2, the first index past a 2 by
  // 2 texture.
  for (auto [x, y] : {std::pair{-1.5f, 0.0f}, {2.0f, 0.0f}, {0.0f, 2.5f}, {0.0f, -1.5f}}) {
    fill->Fill(texture, x, y, ColourOf('r'), ColourOf('.'), true, false);
  }
  world.Frame();
  EXPECT_EQ(Art(*texture), (std::vector<std::string>{"..", ".."}));
  EXPECT_EQ(history().GetPoolSize(), 0);
}

TEST_F(FillTest, ARecordingFillAddsOneKovaElementEvenWhenNothingMatched) {
  auto texture = Picture({"g#", ".."});
  // The point truncates to pixel (0, 1), the grey one at the top left. Neither it nor its right
  // neighbour has the old colour, so the scan has nowhere to start, yet the request itself was
  // valid and is recorded.
  fill->Fill(texture, 0.5f, 1.25f, ColourOf('r'), ColourOf('.'), true, true);  // grey seed, black neighbour
  world.Frame();
  EXPECT_EQ(Art(*texture), (std::vector<std::string>{"g#", ".."}));
  ASSERT_EQ(history().GetPoolSize(), 1);
  const auto& e = history().pool[0];
  EXPECT_EQ(e.type, History::EType::Kova);
  // The point is stored as it was passed, fraction included, and not as the truncated pixel.
  EXPECT_EQ(e.position, (engine::Vec2{0.5f, 1.25f}));
  EXPECT_EQ(e.Xa, 0.5f);
  EXPECT_EQ(e.Ya, 1.25f);
  EXPECT_EQ(e.newColor, ColourOf('r'));
  EXPECT_EQ(e.oldColor, ColourOf('.'));
  // A refused fill records nothing.
  fill->Fill(texture, 0, 0, ColourOf('.'), ColourOf('.'), true, true);
  world.Frame();
  EXPECT_EQ(history().GetPoolSize(), 1);
}

TEST_F(FillTest, UndoAndRedoPaintTheFillBackAndAgain) {
  auto texture = Picture({"..#", "..#"});
  // UnDo and Redo take no texture, so the painted picture has to be put in place before they are
  // called.
  ShowPainted(texture);
  fill->Fill(texture, 0, 0, ColourOf('r'), ColourOf('.'), true, true);
  world.Frame();
  history().UnDo();
  EXPECT_EQ(Art(*texture)[0], "rr#");  // the pointer moved; the pixels follow a frame later
  // The pointer names the last fill still in effect; with the only element undone it stands at -1,
  // before the first one.
  EXPECT_EQ(history().pointer, -1);
  world.Frame();
  EXPECT_EQ(Art(*texture), (std::vector<std::string>{"..#", "..#"}));
  history().Redo();
  world.Frame();
  EXPECT_EQ(Art(*texture), (std::vector<std::string>{"rr#", "rr#"}));
}

TEST_F(FillTest, SecondFillComponentRemovesItself) {
  auto second = engine::GameObject::Create("Another");
  second->AddComponent<FloodFill>();
  world.Frame();
  // The whole object goes and not just the component, so the handle reads as empty after the
  // frame, while the instance stays the first one.
  EXPECT_FALSE(second);
  EXPECT_EQ(FloodFill::instance.get(), fill);
  EXPECT_TRUE(fill->gameObject().survivesSceneChange());
}

TEST(Ortak, ColourComparisons) {
  // Red, green and blue are added up: 10 + 20 + 30 and 30 + 20 + 10 are both 60, and alpha is left
  // out. The next pair gives 60 against 61.
  EXPECT_TRUE(Ortak::ColorEquals({10, 20, 30, 0}, {30, 20, 10, 255}));
  EXPECT_FALSE(Ortak::ColorEquals({10, 20, 30, 0}, {30, 20, 11, 0}));
  const std::vector<engine::Rgba32> onlyClear{{0, 0, 0, 0}};
  // Here alpha does count: opaque black has the same sum as transparent black but is not in the
  // list. A null list matches nothing.
  EXPECT_FALSE(Ortak::ColorEqualsToOneOf({0, 0, 0, 255}, &onlyClear));
  EXPECT_TRUE(Ortak::ColorEqualsToOneOf({0, 0, 0, 0}, &onlyClear));
  EXPECT_FALSE(Ortak::ColorEqualsToOneOf({0, 0, 0, 0}, nullptr));
}

}  // namespace
