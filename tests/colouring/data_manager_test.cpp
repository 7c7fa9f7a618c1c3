// Stored fills: the exact keys a save writes, which history elements it stores, what comes
// back into the history and onto the picture when it is opened, and the two cases where a
// save must store what the child sees (an undone fill, a wiped picture); the draft kept when the
// game closes or goes to the background, and what drops it.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "tap_board_fixture.h"

namespace taptest {
namespace {

using engine::Settings;

// Colours a small picture by taps, saves it, and compares the stored keys, the history and the
// pixels after reopening. Keys start with the picture's index, as in "0 Shape -HistorySize", and a
// draft has the same keys behind "Draft ", so save and draft can live side by side. The fixtures
// that override Seed fill the store before the screen opens, and their tests only look at the
// outcome. The pictures here are nine rows of ten pixels, split by a line in column 4 into a left
// and a right area.
const std::vector<std::string> kLeftRed(9, "rrrr#.....");
const std::vector<std::string> kBothRed(9, "rrrr#rrrrr");

class SavedColouringTest : public TapBoardTest {
 protected:
  // Column 2 lies left of the line and column 7 right of it, so the two helpers colour separate
  // areas and the result shows which fills ran.
  void FillLeft() { TapAt(2.5f, 4.5f); }
  void FillRight() { TapAt(7.5f, 2.5f); }
};

class PictureTwoTest : public SavedColouringTest {
 protected:
  // The index becomes the start of each key, "2 Shape " with its trailing space.
  int OpenedPicture() override { return 2; }
};

TEST_F(PictureTwoTest, AFirstRedTapIsSavedUnderThePicturesKeys) {
  ChooseTool(kCan);
  FillLeft();
  Save();
  // The fallback of -9 is a value no save writes, so an absent key cannot pass for a stored 0 or
  // -1.
  EXPECT_EQ(Settings::GetInt("2 Shape -HistorySize", -9), 1);
  // The pointer is the index of the last fill in force, so one fill gives size 1 and pointer 0.
  EXPECT_EQ(Settings::GetInt("2 Shape -HistoryPointer", -9), 0);
  EXPECT_NEAR(Settings::GetFloat("2 Shape -Element0-positionX", -9.0f), 2.5f, 1e-3f);
  EXPECT_NEAR(Settings::GetFloat("2 Shape -Element0-positionY", -9.0f), 4.5f, 1e-3f);
  // Colours are stored as text with red, green, blue and alpha from 0 to 255.
  EXPECT_EQ(Settings::GetString("2 Shape -Element0-oldColor"), "255,255,255,255");
  EXPECT_EQ(Settings::GetString("2 Shape -Element0-newColor"), "255,0,0,255");
  EXPECT_EQ(Settings::DumpJson().find("0 Shape "), std::string::npos) << "other pictures' keys are not touched";
}

TEST_F(SavedColouringTest, OnlyFloodFillsTakeAFillIndexAndTheStrokeIsAMarkBetweenThem) {
  ChooseTool(kCan);
  FillLeft();
  ChooseTool(kPen);
  DrawStroke();
  ChooseTool(kCan);
  FillRight();
  // Fill, stroke and fill take places 0, 1 and 2 in the history; the store numbers the fills
  // alone, as 0 and 1.
  ASSERT_EQ(history().GetPoolSize(), 3);
  world.Frame();
  // The stroke holds the second fill: the pixel under it stays as it was.
  const auto drawn = Shown();
  // The one pixel in column 5 is kept by the stroke; the other four on the right turn red.
  ASSERT_EQ(drawn[4], "rrrr#.rrrr");
  Save();
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 2);
  // The live pointer is 2, but counted in fills it is 1, so it cannot be copied over as it is.
  EXPECT_EQ(Settings::GetInt("0 Shape -HistoryPointer"), 1);
  EXPECT_NEAR(Settings::GetFloat("0 Shape -Element0-positionX"), 2.5f, 1e-3f);
  EXPECT_NEAR(Settings::GetFloat("0 Shape -Element1-positionX"), 7.5f, 1e-3f);
  EXPECT_NEAR(Settings::GetFloat("0 Shape -Element1-positionY"), 2.5f, 1e-3f);
  // Had the stroke taken a number, the second fill would be stored as element 2.
  EXPECT_FALSE(Settings::HasKey("0 Shape -Element2-positionX"));
  EXPECT_EQ(Settings::GetInt("0 Shape -Marks"), 1);
  EXPECT_TRUE(Settings::GetString("0 Shape -Mark0").starts_with("L|1|")) << "a stroke after one fill";

  Reopen();
  world.Frame();
  EXPECT_EQ(Shown(), drawn) << "the second fill is held by the stroke again, the first is not";
  ASSERT_EQ(history().GetPoolSize(), 3) << "the stroke comes back between the fills";
  // The pointer counts all elements again once the stroke is back in its place.
  EXPECT_EQ(history().pointer, 2);
  EXPECT_EQ(history().pool[0].type, History::EType::Kova);
  EXPECT_EQ(history().pool[1].type, History::EType::Object);
  EXPECT_EQ(history().pool[2].type, History::EType::Kova);
  // The position is kept in two forms, and loading must set both to the same point.
  EXPECT_EQ(history().pool[2].position, (Vec2{history().pool[2].Xa, history().pool[2].Ya}));
  ASSERT_EQ(Drawings().size(), 1u) << "the stroke drawn before the reopening goes, its stored copy stays";
  // The history must refer to the restored stroke itself, since the old object is gone.
  EXPECT_EQ(history().pool[1].transform.get(), Drawings()[0]);
}

TEST_F(SavedColouringTest, AFillReplaysUnheldByAStrokeDrawnAfterIt) {
  ChooseTool(kCan);
  FillRight();
  world.Frame();
  ChooseTool(kPen);
  DrawStroke();
  // The stroke is stored as coming after one fill, so the replay has to run that fill before the
  // stroke can hold pixels back.
  Save();
  Reopen();
  world.Frame();
  EXPECT_EQ(Shown(), (std::vector<std::string>(9, "....#rrrrr"))) << "the stroke came after the fill";
}

TEST_F(SavedColouringTest, AnUndoneFillIsNotSaved) {
  ChooseTool(kCan);
  FillLeft();
  FillRight();
  events().UndoClickEvent();
  world.Frame();
  ASSERT_EQ(Shown(), kLeftRed);
  Save();
  // Fills at 0 and 1 become one stored fill once the undo has moved the pointer back to 0.
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 1);
  EXPECT_EQ(Settings::GetInt("0 Shape -HistoryPointer"), 0);
  Reopen();
  EXPECT_EQ(Shown(), kLeftRed) << "the undone fill does not come back";
  EXPECT_EQ(history().GetPoolSize(), 1);
}

TEST_F(SavedColouringTest, APictureWipedAndSavedOpensWiped) {
  ChooseTool(kCan);
  FillLeft();
  FillRight();
  Save();
  ASSERT_EQ(Settings::GetInt("0 Shape -HistorySize"), 2);
  events().TrashConfirmDialogEvent();
  world.RunFrames(2);
  ASSERT_EQ(Shown(), kLineArt);
  Save();
  // The zero has to be written over the earlier 2; if an empty picture were skipped by the save,
  // both fills would return on reopening.
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize", -9), 0);
  // With no fills there is no last one, and -1 says so.
  EXPECT_EQ(Settings::GetInt("0 Shape -HistoryPointer", -9), -1);
  Reopen();
  world.Frame();
  EXPECT_EQ(Shown(), kLineArt);
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_EQ(history().pointer, -1);
}

TEST_F(SavedColouringTest, OpeningAfreshPutsTheStoreInPlaceOfWhatTheRunDrew) {
  DrawStroke();
  ASSERT_EQ(history().pointer, 0);
  // An empty store is still a result: loading it must clear the pool, the pointer and the drawn
  // objects alike.
  data().LoadHistory();  // nothing stored for picture 0
  world.Frame();
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_EQ(history().pointer, -1) << "a pointer into an empty pool would undo nothing there";
  EXPECT_TRUE(Drawings().empty());
}

// One stored fill, k of the picture whose keys start with `prefix`.
void StoreFill(const std::string& prefix, int k, float x, float y, const char* oldColor, const char* newColor) {
  // The prefix brings its own trailing space, so "1 Shape " and 0 give "1 Shape -Element0". Size
  // and pointer are left to the caller, which lets a test store a count that does not match its
  // fills.
  const std::string element = prefix + "-Element" + std::to_string(k);
  Settings::SetFloat(element + "-positionX", x);
  Settings::SetFloat(element + "-positionY", y);
  Settings::SetString(element + "-oldColor", oldColor);
  Settings::SetString(element + "-newColor", newColor);
}

// A store as an earlier save left it: two fills of picture 1, the second with a colour whose
// text is damaged.
class StoredFillsTest : public SavedColouringTest {
 protected:
  int OpenedPicture() override { return 1; }
  void Seed() override {
    Settings::SetInt("1 Shape -HistorySize", 2);
    Settings::SetInt("1 Shape -HistoryPointer", 1);
    StoreFill("1 Shape ", 0, 1.5f, 8.5f, "255,255,255,255", "0,0,255,255");
    // Only two of the four colour numbers are there, so the old colour cannot be read.
    StoreFill("1 Shape ", 1, 6.5f, 0.5f, "255,255", "255,0,0,255");
    Settings::SetInt("1 Shape -Element2-positionX", 3);  // beyond the count: not read
  }
};

TEST_F(StoredFillsTest, TheScreensStartLoadsAndReplaysThem) {
  // Damaged colour text does not drop the element: both stay in the history, and the second is
  // turned down only when it is replayed.
  ASSERT_EQ(history().GetPoolSize(), 2);
  EXPECT_EQ(history().pointer, 1);
  const History::Element& first = history().pool[0];
  EXPECT_EQ(first.type, History::EType::Kova);
  EXPECT_EQ(first.position, (Vec2{1.5f, 8.5f}));
  EXPECT_EQ(first.Xa, 1.5f);
  EXPECT_EQ(first.newColor, (engine::Rgba32{0, 0, 255, 255}));
  EXPECT_EQ(history().pool[1].oldColor, (engine::Rgba32{0, 0, 0, 0})) << "damaged text reads as transparent black";
  world.Frame();
  EXPECT_EQ(Shown(), std::vector<std::string>(9, "bbbb#.....")) << "the damaged fill is refused";
  // Picture 0 is checked too, as the fills of picture 1 must not end up in its texture.
  EXPECT_EQ(testsupport::Art(*picture(0).GetComponent<engine::Image>()->sprite->texture), kLineArt);
}

// Stored fills no save of ours can have written: each is ignored whole, with one error line,
// and the screen opens at once on the uncoloured picture.
struct OutOfBounds {
  const char* name;
  // Stored as the history size, whether or not as many fills exist; the position below is that of
  // the second fill.
  int count;
  float x;
  float y;
};
// The test library finds this by its name and namespace and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const OutOfBounds& c, std::ostream* out) { *out << c.name; }

class OutOfBoundsFillsTest : public SavedColouringTest, public ::testing::WithParamInterface<OutOfBounds> {
 protected:
  void Seed() override { SeedUnder("0 Shape "); }
  // Takes the prefix so that the draft tests can put the same bad data under the draft's keys.
  void SeedUnder(const std::string& prefix) {
    const OutOfBounds& c = GetParam();
    Settings::SetInt(prefix + "-HistorySize", c.count);
    Settings::SetInt(prefix + "-HistoryPointer", 1);
    // The first fill is a good one, so an untouched picture proves that the whole set was refused
    // and not just the bad element.
    StoreFill(prefix, 0, 2.5f, 4.5f, "255,255,255,255", "0,0,255,255");
    StoreFill(prefix, 1, c.x, c.y, "255,255,255,255", "0,0,255,255");
  }
};

int IgnoredLines() {
  int lines = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.error && line.text.starts_with(DataManager::kIgnoredFillsLog)) ++lines;
  return lines;
}

TEST_P(OutOfBoundsFillsTest, AreIgnoredWithOneLine) {
  // Loading has already happened when the test body starts, so a hang or a crash on a huge count
  // would show before this line.
  EXPECT_EQ(history().GetPoolSize(), 0);
  EXPECT_EQ(history().pointer, -1);
  EXPECT_EQ(IgnoredLines(), 1);
  world.Frame();
  EXPECT_EQ(Shown(), kLineArt);
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), GetParam().count) << "the store is left as it is";
}

// Comparisons with NaN are false, so a test for "too small or too large" lets it through; only a
// test for "inside" refuses it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The limits here are ten columns and nine rows: a count of 91 is one more than the pixels, and x
// = 10 is the first column past the edge. A count of 3 points to a third fill that was not stored.
// The position -0.5 would become 0 if it were cut to a whole number before the check, and 1e20
// does not fit an int at all.
const OutOfBounds kOutOfBounds[] = {
    {"LargestCount", std::numeric_limits<int>::max(), 7.5f, 2.5f},
    {"MorePixelsThanThePicture", kArtWidth * kArtHeight + 1, 7.5f, 2.5f},
    {"NegativeCount", -1, 7.5f, 2.5f},
    {"MoreThanWereStored", 3, 7.5f, 2.5f},
    {"NaNPosition", 2, kNaN, 2.5f},
    {"InfinitePosition", 2, 7.5f, -kInf},
    {"HugePosition", 2, 1e20f, 2.5f},
    {"PastTheRightEdge", 2, static_cast<float>(kArtWidth), 2.5f},
    {"BelowTheBottom", 2, 7.5f, -0.5f},
};

// The names become part of the test names, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stored, OutOfBoundsFillsTest, ::testing::ValuesIn(kOutOfBounds),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SavedColouringTest, FillsOnTheLastPixelStillLoad) {
  Settings::SetInt("0 Shape -HistorySize", 1);
  // The counterpart of the refused edges: 9.99 and 8.99 are still inside, in the last column and
  // the last row.
  Settings::SetFloat("0 Shape -Element0-positionX", kArtWidth - 0.01f);
  Settings::SetFloat("0 Shape -Element0-positionY", kArtHeight - 0.01f);
  Settings::SetString("0 Shape -Element0-oldColor", "255,255,255,255");
  Settings::SetString("0 Shape -Element0-newColor", "255,0,0,255");
  Reopen();
  EXPECT_EQ(history().GetPoolSize(), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>(9, "....#rrrrr"));
}

// --- the draft kept when the game closes or goes to the background ---

const std::vector<std::string> kRightRed(9, "....#rrrrr");

// The stored keys that start with `prefix`, with their values.
nlohmann::json KeysStartingWith(const std::string& prefix) {
  // Starting from an object and not from a null value makes an empty result comparable with
  // another empty one. The prefix must match from the start, so "0 Shape " does not pick up "Draft
  // 0 Shape ".
  nlohmann::json keys = nlohmann::json::object();
  const auto all = nlohmann::json::parse(Settings::DumpJson());
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it.key().starts_with(prefix)) keys[it.key()] = it.value();
  return keys;
}

class DraftTest : public SavedColouringTest {
 protected:
  void Leave(engine::AppLeaving how = engine::AppLeaving::Closing) { world.NotifyAppLeaving(how); }
};

TEST_F(DraftTest, LeavingKeepsTheFillsOnScreenApartFromTheSave) {
  for (const auto how : {engine::AppLeaving::Closing, engine::AppLeaving::Background}) {
    SCOPED_TRACE(how == engine::AppLeaving::Closing ? "closing" : "background");
    // The second pass must not find the draft of the first, so the store is emptied before the
    // screen reopens.
    Settings::DeleteAll();
    Reopen();
    ChooseTool(kCan);
    FillLeft();
    Save();
    // Taken between the two fills: the save holds the left one, and the draft will hold both.
    const nlohmann::json saved = KeysStartingWith("0 Shape ");
    FillRight();
    Leave(how);
    EXPECT_EQ(Settings::GetInt("Draft 0 Shape -HistorySize", -9), 2);
    EXPECT_EQ(Settings::GetInt("Draft 0 Shape -HistoryPointer", -9), 1);
    EXPECT_EQ(Settings::GetString("Draft 0 Shape -Element1-newColor"), "255,0,0,255");
    // Picture 0 is a valid answer, so the fallback must not be 0.
    EXPECT_EQ(Settings::GetInt(DataManager::kDraftShapeKey, -9), 0);
    // The argument is the number of pictures, so with 3 the indices 0 to 2 can be opened.
    EXPECT_EQ(DataManager::DraftShape(3), 0);
    EXPECT_EQ(KeysStartingWith("0 Shape "), saved) << "the save is untouched";

    Reopen();
    EXPECT_EQ(Shown(), kBothRed) << "the picture opens on the draft";
    EXPECT_EQ(history().GetPoolSize(), 2);
  }
}

TEST_F(DraftTest, TheAnswerToTheSaveQuestionDropsIt) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Settings::DeleteAll();
    Reopen();
    ChooseTool(kCan);
    FillLeft();
    Save();
    FillRight();
    Leave();
    Reopen();
    ASSERT_EQ(Shown(), kBothRed);
    if (yes) {
      // A yes stores both fills and makes the draft needless; a no drops the draft and leaves the
      // save with its single fill.
      Save();
    } else {
      built.canvas->SendMessage(DataManager::kDropDraftOperation);
    }
    // The draft's fills and the note of which picture to open go together; one left alone would
    // open a picture for no reason.
    EXPECT_FALSE(Settings::HasKey("Draft 0 Shape -HistorySize"));
    EXPECT_FALSE(Settings::HasKey(DataManager::kDraftShapeKey));
    EXPECT_EQ(DataManager::DraftShape(3), std::nullopt);
    EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), yes ? 2 : 1);
    Reopen();
    EXPECT_EQ(Shown(), yes ? kBothRed : kLeftRed) << "the save as the answer left it";
  }
}

TEST_F(DraftTest, AfterANoTheWipedPictureIsNotKept) {
  ChooseTool(kCan);
  FillLeft();
  Save();
  FillRight();
  // From here on the picture counts as answered for, so the wipe that follows is no change to
  // keep, although the empty picture differs from its save.
  built.canvas->SendMessage(DataManager::kDropDraftOperation);
  events().TrashConfirmDialogEvent();  // the wipe on the way back to the album
  world.RunFrames(2);
  Leave();
  EXPECT_TRUE(KeysStartingWith("Draft").empty());
  EXPECT_FALSE(Settings::HasKey(DataManager::kDraftShapeKey));
}

TEST_F(DraftTest, NothingNewSinceTheSaveWritesNoDraftAndDropsAnOlderOne) {
  ChooseTool(kCan);
  FillLeft();
  Save();
  Leave();
  EXPECT_TRUE(KeysStartingWith("Draft").empty());
  EXPECT_FALSE(Settings::HasKey(DataManager::kDraftShapeKey));

  FillRight();
  Leave(engine::AppLeaving::Background);
  // The older draft must exist first, or the checks after the undo would prove nothing.
  ASSERT_EQ(Settings::GetInt("Draft 0 Shape -HistorySize"), 2);
  events().UndoClickEvent();  // back to the saved colouring before the app closes
  world.Frame();
  // After the undo the picture equals its save again, with one fill, so leaving has to remove the
  // draft and not just skip writing one.
  Leave();
  EXPECT_FALSE(Settings::HasKey("Draft 0 Shape -HistorySize")) << "the older draft would hide the save";
  EXPECT_FALSE(Settings::HasKey(DataManager::kDraftShapeKey));
}

TEST_F(DraftTest, AWipedPictureIsKeptWipedOverItsSave) {
  ChooseTool(kCan);
  FillLeft();
  Save();
  events().TrashConfirmDialogEvent();
  world.RunFrames(2);
  Leave();
  // A draft of zero fills is not the same as no draft: it must open the picture empty although the
  // save still holds one fill.
  EXPECT_EQ(Settings::GetInt("Draft 0 Shape -HistorySize", -9), 0);
  Reopen();
  EXPECT_EQ(Shown(), kLineArt);
  EXPECT_EQ(Settings::GetInt("0 Shape -HistorySize"), 1);
}

TEST_F(DraftTest, EveryPictureChangedInTheRunIsKeptAndThePictureOnScreenOpensNext) {
  ChooseTool(kCan);
  FillLeft();
  Save();
  events().NextButtonClickEvent();  // picture 1, never saved
  world.Frame();
  FillRight();
  events().NextButtonClickEvent();  // picture 2, looked at only
  world.Frame();
  // Going back puts picture 1 on screen, the one with an unsaved fill, so it is the one to open
  // next.
  events().PreviousButtonClickEvent();
  world.Frame();
  Leave();
  EXPECT_FALSE(Settings::HasKey("Draft 0 Shape -HistorySize")) << "picture 0 is as saved";
  EXPECT_EQ(Settings::GetInt("Draft 1 Shape -HistorySize", -9), 1);
  EXPECT_FALSE(Settings::HasKey("Draft 2 Shape -HistorySize")) << "nothing was put on picture 2";
  EXPECT_EQ(DataManager::DraftShape(3), 1);

  // Back on picture 0, a change there too: both are kept, and the next start opens on 0.
  events().PreviousButtonClickEvent();
  world.Frame();
  FillRight();
  Leave();
  // The draft holds the whole colouring, the saved left fill and the new right one, and not only
  // what was added.
  EXPECT_EQ(Settings::GetInt("Draft 0 Shape -HistorySize", -9), 2);
  // Picture 1 was not touched since the last leaving, yet it still differs from its save, so its
  // draft stays.
  EXPECT_EQ(Settings::GetInt("Draft 1 Shape -HistorySize", -9), 1);
  EXPECT_EQ(DataManager::DraftShape(3), 0);
}

TEST_F(DraftTest, ThePictureToOpenOnMustBeOneWithADraft) {
  const struct {
    int stored;
    bool withDraft;
    // With three pictures, 2 is the last valid index. For 3 and -1 a draft is stored as well, so
    // only the range can be the reason to refuse them.
    std::optional<int> opens;
  } cases[] = {{2, true, 2}, {2, false, std::nullopt}, {3, true, std::nullopt}, {-1, true, std::nullopt}};
  for (const auto& c : cases) {
    Settings::DeleteAll();
    Settings::SetInt(DataManager::kDraftShapeKey, c.stored);
    // The size key alone marks a draft as present, even with a count of 0.
    if (c.withDraft) Settings::SetInt(DataManager::DraftKey(c.stored) + DataManager::kHistorySizeKey, 0);
    EXPECT_EQ(DataManager::DraftShape(3), c.opens) << c.stored << (c.withDraft ? " with" : " without") << " a draft";
  }
}

// A draft no run of ours can have written is ignored like a damaged save, and the saved
// colouring opens instead.
class OutOfBoundsDraftTest : public OutOfBoundsFillsTest {
 protected:
  void Seed() override {
    SeedUnder("Draft 0 Shape ");
    Settings::SetInt("0 Shape -HistorySize", 1);
    Settings::SetInt("0 Shape -HistoryPointer", 0);
    // The save is one red fill on the right while the draft's fills are blue, so the colours on
    // screen tell which of the two was loaded.
    StoreFill("0 Shape ", 0, 7.5f, 2.5f, "255,255,255,255", "255,0,0,255");
  }
};

TEST_P(OutOfBoundsDraftTest, GivesWayToTheSave) {
  // One line, for the draft alone: the save behind it is sound and must load without a complaint.
  EXPECT_EQ(IgnoredLines(), 1);
  EXPECT_EQ(history().GetPoolSize(), 1);
  world.Frame();
  EXPECT_EQ(Shown(), kRightRed);
}

// Runs the same table as the save, because a draft has to be refused on the same grounds.
INSTANTIATE_TEST_SUITE_P(Draft, OutOfBoundsDraftTest, ::testing::ValuesIn(kOutOfBounds),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace taptest
