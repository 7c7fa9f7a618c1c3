// Strokes, stamps and part fills in the store: the text of each kind reads back as it was
// written and damaged text reads as nothing; on the board, a picture with every kind of mark
// saved and opened afresh draws what it drew, in the same order, and undoes back to the plain
// picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colouring/stored_marks.h"
#include "tap_board_fixture.h"

namespace taptest {
namespace {

using engine::Settings;

TEST(StoredMarkText, EveryKindReadsBackAsWritten) {
  StoredMark stroke;
  stroke.kind = StoredMark::Kind::Stroke;
  stroke.fillsBefore = 2;
  stroke.order = 14;
  stroke.tool = "BrushTool";
  stroke.content = "Paint10";
  stroke.width = 0.1f * 1.2f;
  stroke.points = {{-3.125f, 1.0f / 3.0f}, {std::nextafter(2.0f, 3.0f), -0.0f}, {1e-7f, 4.5f}};
  stroke.drips = {{1.0f, 2.0f, 0.7f, 0.03f, 0.01f}};
  StoredMark dot = stroke;
  dot.dot = true;
  dot.points.resize(1);
  dot.drips.clear();
  StoredMark stamp;
  stamp.kind = StoredMark::Kind::Stamp;
  stamp.order = 3;
  stamp.tool = "AnimalStampTool";
  stamp.content = "Stamp-duck";
  stamp.colour = {1.0f, 0.5f, 0.25f, 1.0f};
  stamp.position = {-1.5f, 2.75f};
  stamp.scale = 17.0f;
  StoredMark part;
  part.kind = StoredMark::Kind::Part;
  part.fillsBefore = 5;
  part.order = 8;
  part.part = "Tail";
  part.colour = {0.2f, 0.4f, 0.6f, 1.0f};
  for (const StoredMark& mark : {stroke, dot, stamp, part}) {
    const std::string text = EncodeMark(mark);
    SCOPED_TRACE(text);
    const auto back = DecodeMark(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, mark);
  }
}

TEST(StoredMarkText, DamagedTextReadsAsNothing) {
  StoredMark part;
  part.kind = StoredMark::Kind::Part;
  part.part = "Tail";
  part.colour = {1, 1, 1, 1};
  const std::string good = EncodeMark(part);
  ASSERT_TRUE(DecodeMark(good));
  const char* damaged[] = {
      "",                                  // nothing
      "X|0|1|Tail|1,1,1,1",                // an unknown kind
      "C|0|1|Tail",                        // a field short
      "C|-1|1|Tail|1,1,1,1",               // fills before it cannot be negative
      "C|0|1|Tail|1,1,nan,1",              // not a colour
      "C|0|1||1,1,1,1",                    // no name
      "L|0|1|Pen|Colour 1|0.1|0|AAAA|",    // half a point
      "L|0|1|Pen|Colour 1|0.1|0||",        // no point at all
      "L|0|1|Pen|Colour 1|0.1|2|AAAAAAAAAAA=|",  // neither a dot nor not
      "L|0|1|Pen|Colour 1|0.1|0|AAAAAAAAAA*=|",  // not base64
      "L|0|1|Pen|Colour 1|0.1|0|AACAfwAAAAA=|",  // an infinite coordinate
      "S|0|1|Stamps|Star 0|1,1,1,1|0|0",   // a stamp without its size
  };
  for (const char* text : damaged) EXPECT_FALSE(DecodeMark(text)) << text;
  part.part = "a|b";
  EXPECT_EQ(EncodeMark(part), "") << "a name with the separator is not stored";
}

// Picture 1 of the tap board with two colourable parts, left and right of the centre.
class EveryMarkTest : public TapBoardTest {
 protected:
  board::BoardArt Art() override {
    board::BoardArt art = TapBoardTest::Art();
    auto picture = Picture("Picture 1", true);
    picture->GetComponent<engine::Image>()->sprite =
        engine::Sprite::Create(testsupport::Picture(kLineArt), {0, 0, kArtWidth, kArtHeight});
    board::MakeTapToColour(*picture);
    art.pictures[0] = picture;
    return art;
  }

  // What the board draws of each drawing and part, as far as the frame shows it.
  struct Look {
    std::string name;
    bool active = false;
    int order = 0;
    std::vector<Vec3> positions;
    float width = 0;
    int caps = 0;
    const void* material = nullptr;
    const void* sprite = nullptr;
    RgbaF colour{};
    Vec3 at{};
    Vec3 scale{};
    friend bool operator==(const Look&, const Look&) = default;
  };
  std::vector<Look> Looks() {
    std::vector<Look> looks;
    for (GameObject* drawing : Drawings()) {
      Look look;
      look.name = drawing->name();
      look.active = drawing->activeSelf();
      if (const auto* line = drawing->GetComponent<engine::LineRenderer>()) {
        look.order = line->sortingOrder;
        look.positions = line->GetPositions();
        look.width = line->startWidth;
        look.caps = line->numCapVertices;
        look.material = line->material.get();
      } else if (const auto* sprite = drawing->GetComponent<engine::SpriteRenderer>()) {
        look.order = sprite->sortingOrder;
        look.sprite = sprite->sprite.get();
        look.colour = sprite->color;
        look.at = drawing->transform().position();
        look.scale = drawing->transform().localScale;
      }
      looks.push_back(look);
    }
    for (const char* name : {"Left", "Right"}) {
      const auto* sprite = part(name).GetComponent<engine::SpriteRenderer>();
      Look look;
      look.name = name;
      look.active = true;
      look.order = sprite->sortingOrder;
      look.colour = sprite->color;
      looks.push_back(look);
    }
    return looks;
  }
};

TEST_F(EveryMarkTest, ComeBackAsDrawnInTheirOrderAndUndoToThePlainPicture) {
  ChooseTool(kCan);
  ChooseContent(kCan, 1);
  Tap(kCentre + Vec2{-kPartOffsetPixels, 0.0f});  // the left part
  TapAt(7.5f, 0.5f);                             // a flood fill above the right part
  ChooseTool(kPen);
  ChooseContent(kPen, 3);
  DrawStroke(5, {600.0f, 150.0f});
  Tap({1300.0f, 160.0f});  // a dot
  ChooseTool(kStamps);
  ChooseContent(kStamps, 2);
  Tap({1350.0f, 900.0f});
  ChooseTool(kCan);
  ChooseContent(kCan, 4);
  Tap(kCentre + Vec2{kPartOffsetPixels, 0.0f});  // the right part
  ChooseTool(kPen);
  events().UndoClickEvent();  // undone: it is not on the picture, so it is not kept
  world.RunFrames(120);       // the parts' colours settle
  ASSERT_EQ(history().GetPoolSize(), 6);
  const auto drawn = Looks();
  const auto shown = Shown();
  Save();
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 1);
  EXPECT_EQ(Settings::GetInt("0 Shape -Marks"), 4) << "part, stroke, dot and stamp";

  const auto firstSave = Settings::DumpJson();

  Reopen();
  world.Frame();
  EXPECT_EQ(Shown(), shown);
  const auto opened = Looks();
  ASSERT_EQ(opened.size(), drawn.size());
  const auto near = [](RgbaF a, RgbaF b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
  };
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(drawn[i].name);
    EXPECT_EQ(opened[i].name, drawn[i].name);
    EXPECT_EQ(opened[i].active, drawn[i].active);
    EXPECT_EQ(opened[i].order, drawn[i].order);
    EXPECT_EQ(opened[i].positions, drawn[i].positions);
    EXPECT_EQ(opened[i].width, drawn[i].width);
    EXPECT_EQ(opened[i].caps, drawn[i].caps);
    EXPECT_EQ(opened[i].sprite, drawn[i].sprite);
    // A part's fade ends a hair short of its colour (well under a step of a colour byte); the
    // reopened part has it exactly.
    EXPECT_TRUE(near(opened[i].colour, drawn[i].colour));
    EXPECT_EQ(opened[i].at, drawn[i].at);
    EXPECT_EQ(opened[i].scale, drawn[i].scale);
  }
  ASSERT_EQ(history().GetPoolSize(), 5) << "the undone part fill is not kept";
  EXPECT_EQ(history().pointer, 4);
  EXPECT_EQ(history().pool[0].type, History::EType::Color) << "in the order drawn";
  EXPECT_EQ(history().pool[1].type, History::EType::Kova);

  // Undo reaches back to the picture as shipped.
  for (int i = 0; i < 5; ++i) events().UndoClickEvent();
  world.RunFrames(120);
  EXPECT_EQ(Shown(), kLineArt);
  for (GameObject* drawing : Drawings()) EXPECT_FALSE(drawing->activeSelf()) << drawing->name();
  EXPECT_TRUE(near(part("Left").GetComponent<engine::SpriteRenderer>()->color, RgbaF::White()));

  // Redone and saved again, it stores what the first save stored.
  for (int i = 0; i < 5; ++i) events().RedoClickEvent();
  world.RunFrames(2);
  Save();
  EXPECT_EQ(Settings::DumpJson(), firstSave);
}

}  // namespace
}  // namespace taptest
