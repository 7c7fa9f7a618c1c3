// The progress file: its first-run text, completions by difficulty, hand-written and extra
// records, and what happens to a file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/log.h"
#include "progress_fixture.h"

namespace puzzletest {
namespace {

// Checks the progress store on two sides at once: the records it holds in memory and the exact
// text it leaves on disk. The folder member redirects the data directory before a test body runs,
// so every store made there works on the test's own file. IlkAdim loads or creates that file and
// has to come first; IdileSorgula then finds records by ID, and VerileriGir marks a completion and
// rewrites the file. DamagedCopies finds what the store set aside when it could not read the file.
class ProgressStoreTest : public ::testing::Test {
 protected:
  DataFolder folder;

  // The suffix may stand anywhere in the name, so a copy with more text after it still counts.
  // Directory order is unspecified, so index into the result only when it holds a single copy.
  std::vector<std::filesystem::path> DamagedCopies() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.dir()))
      if (entry.path().filename().string().find(engine::App::kDamagedSuffix) != std::string::npos) found.push_back(entry.path());
    return found;
  }
};

TEST_F(ProgressStoreTest, FirstRunWritesTwelveEmptyRecordsInCompactForm) {
  ItemVeriTabani store;
  store.IlkAdim();
  EXPECT_EQ(folder.ReadProgress(), FirstRunText());
  ASSERT_EQ(store.database.size(), 12u);
  // Index i holds ID i + 1, so ID 13 below is the first one without a record.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(store.database[static_cast<std::size_t>(i)], Item(i + 1, false, false, false));
  EXPECT_EQ(store.IdileSorgula(13), nullptr);
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(ProgressStoreTest, ACompletionSetsItsDifficultyAndTheLowerOnes) {
  struct Case {
    std::vector<int> games;  // difficulties finished, in order, on picture 5
    Item expected;
  };
  const Case cases[] = {
      {{1}, Item(5, true, false, false)},
      {{2}, Item(5, true, true, false)},
      {{3}, Item(5, true, true, true)},
      {{3, 1}, Item(5, true, true, true)},  // flags are never cleared
      {{0, 4, -1}, Item(5, false, false, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.games));
    // Without this, a case would start from the flags the previous one left in the file, and since
    // completions never clear flags, {1} after {3} would still show all three.
    std::filesystem::remove(folder.ProgressFile());
    ItemVeriTabani store;
    store.IlkAdim();
    // Cleared after IlkAdim, so that only lines logged by the VerileriGir calls are counted.
    engine::Log::Clear();
    for (int deger : c.games) store.VerileriGir(*store.IdileSorgula(5), deger);
    EXPECT_EQ(*store.IdileSorgula(5), c.expected);
    // Every call rewrites the file, also one that changes nothing.
    int rewrites = 0;
    for (const auto& line : engine::Log::Lines()) rewrites += line.text == ItemVeriTabani::kUpdatedLog ? 1 : 0;
    EXPECT_EQ(rewrites, static_cast<int>(c.games.size()));
    // The file differs from the first-run file only in record 5.
    std::string expected = FirstRunText();
    const std::string plain = "{\"ID\":5,\"BittiA\":false,\"BittiB\":false,\"BittiC\":false}";
    const std::string now = std::string("{\"ID\":5,\"BittiA\":") + (c.expected.BittiA ? "true" : "false") +
                            ",\"BittiB\":" + (c.expected.BittiB ? "true" : "false") +
                            ",\"BittiC\":" + (c.expected.BittiC ? "true" : "false") + "}";
    // The comma after the ID and the closing brace make the match exact for record 5. For {0, 4,
    // -1} the replacement equals the original, so the file must still be the first-run text after
    // three rewrites.
    expected.replace(expected.find(plain), plain.size(), now);
    EXPECT_EQ(folder.ReadProgress(), expected);
    // A new scene's store reads what this one wrote.
    ItemVeriTabani next;
    next.IlkAdim();
    EXPECT_EQ(*next.IdileSorgula(5), c.expected);
  }
}

TEST_F(ProgressStoreTest, AHandWrittenFileIsReadByKeyAndKeepsItsExtraRecords) {
  folder.WriteProgress(
      "[\n  { \"BittiC\": false, \"ID\": 2, \"BittiB\": true, \"BittiA\": true },\n"
      "  {\"ID\": 13, \"BittiA\": true, \"BittiB\": false, \"BittiC\": false}\n]\n");
  ItemVeriTabani store;
  store.IlkAdim();
  // Two and not twelve: a readable file is taken as it stands, and pictures missing from it get no
  // record.
  ASSERT_EQ(store.database.size(), 2u);
  EXPECT_EQ(*store.IdileSorgula(2), Item(2, true, true, false));
  EXPECT_EQ(*store.IdileSorgula(13), Item(13, true, false, false));
  // Difficulty 3 fills in BittiB and BittiC of record 13. The rewrite also brings record 2 into
  // the compact form with its keys in fixed order, while the records keep their order.
  store.VerileriGir(*store.IdileSorgula(13), 3);
  EXPECT_EQ(folder.ReadProgress(),
            "[{\"ID\":2,\"BittiA\":true,\"BittiB\":true,\"BittiC\":false},"
            "{\"ID\":13,\"BittiA\":true,\"BittiB\":true,\"BittiC\":true}]");
}

TEST_F(ProgressStoreTest, ACompletionOfAPictureWithoutARecordAddsOne) {
  ItemVeriTabani store;
  store.IlkAdim();
  store.VerileriGir(Item(20, false, false, false), 2);
  ASSERT_NE(store.IdileSorgula(20), nullptr);
  EXPECT_EQ(*store.IdileSorgula(20), Item(20, true, true, false));
  // The closing bracket in the searched text proves that the new record was appended at the end of
  // the array.
  EXPECT_NE(folder.ReadProgress().find("{\"ID\":20,\"BittiA\":true,\"BittiB\":true,\"BittiC\":false}]"), std::string::npos);
  // A difficulty that means nothing adds nothing either.
  store.VerileriGir(Item(21, false, false, false), 0);
  EXPECT_EQ(store.IdileSorgula(21), nullptr);
}

TEST_F(ProgressStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsAfresh) {
  // In turn: an empty file, one cut off inside a value, an object where the array belongs, an
  // array with a bare number in it, and a record without an ID.
  const std::string damaged[] = {"", "[{\"ID\":1,\"BittiA\":tr", "{\"ID\":1}", "[{\"ID\":1},7]", "[{\"BittiA\":true}]"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // All rounds share one folder, so the previous round's copy has to go before exactly one can
    // be expected.
    for (const auto& copy : DamagedCopies()) std::filesystem::remove(copy);
    folder.WriteProgress(text);
    engine::Log::Clear();
    ItemVeriTabani store;
    store.IlkAdim();
    EXPECT_EQ(store.database.size(), 12u);
    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadText(copies[0]), text);
    // An assertion, because the lines below index the first entry, which does not exist if nothing
    // was logged.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(engine::Log::Lines()[0].error);
    EXPECT_EQ(engine::Log::Lines()[0].text, engine::App::DamagedLog(ItemVeriTabani::FilePath(), ItemVeriTabani::kWhat,
                                                                    ItemVeriTabani::kUnreadable, copies[0]));
    EXPECT_EQ(folder.ReadProgress(), FirstRunText());
    // The next completion writes the fresh file and leaves the damaged one as it was.
    store.VerileriGir(*store.IdileSorgula(1), 1);
    EXPECT_EQ(ReadText(copies[0]), text);
    EXPECT_EQ(store.IdileSorgula(1)->BittiA, true);
  }
}

}  // namespace
}  // namespace puzzletest
