// The save of a colouring with its album pictures as one step: what a whole save leaves, what a
// full disk leaves, and what the next start makes of a step cut short at each point between
// its writes (the store's marker written or not, the pictures moved or not).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pictures_out/picture_files.h"
#include "platform/app_services.h"
#include "platform/settings_store.h"
#include "engine/storage/write_faults.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;
using pictures_out::PuzzlePicturePath;
using pictures_out::ThumbnailPath;

constexpr int kPicture = 4;

class SaveStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::SetCacheDir(cache_);
    Settings::UseMemory();
  }
  static std::string Read(const fs::path& file) {
    const auto bytes = engine::App::ReadFile(file);
    return bytes ? *bytes : std::string("(none)");
  }
  static engine::SettingsBatch Colouring(int fills) {
    engine::SettingsBatch batch;
    batch.SetInt("4 Shape -HistorySize", fills);
    return batch;
  }
  static fs::path Pending(const fs::path& file) { return fs::path(file.string() + ".new"); }

  testsupport::TempDir cache_{"cache"};
  engine::Texture small_{4, 4, "thumbnail"};
  engine::Texture large_{8, 8, "board"};
};

TEST_F(SaveStepTest, AWholeSaveLeavesTheNewColouringAndPicturesAndNothingPending) {
  ASSERT_TRUE(pictures_out::SaveColouring(kPicture, Colouring(2), &small_, &large_));
  EXPECT_EQ(Settings::GetInt("4 Shape -HistorySize"), 2);
  EXPECT_TRUE(engine::App::FileExists(ThumbnailPath(kPicture)));
  EXPECT_TRUE(engine::App::FileExists(PuzzlePicturePath(kPicture)));
  EXPECT_FALSE(Settings::HasKey(std::to_string(kPicture) + pictures_out::kSavePicturesKey));
  for (const auto& entry : fs::directory_iterator(cache_.path()))
    EXPECT_FALSE(entry.path().string().ends_with(".new")) << entry.path();

  // The next save's thumbnail is large enough: the older board-size picture goes with it.
  ASSERT_TRUE(pictures_out::SaveColouring(kPicture, Colouring(3), &large_, nullptr));
  EXPECT_FALSE(fs::exists(PuzzlePicturePath(kPicture)));
  // Without a photo, the album shows the live picture rather than an older colouring.
  ASSERT_TRUE(pictures_out::SaveColouring(kPicture, Colouring(4), nullptr, nullptr));
  EXPECT_FALSE(fs::exists(ThumbnailPath(kPicture)));
}

TEST_F(SaveStepTest, AFullDiskLeavesTheEarlierSaveWholeAndSaysSo) {
  ASSERT_TRUE(pictures_out::SaveColouring(kPicture, Colouring(1), &small_, &large_));
  const std::string thumbnail = Read(ThumbnailPath(kPicture)), board = Read(PuzzlePicturePath(kPicture));
  for (const char* fault : {"full-from=1", "full-from=2"}) {
    SCOPED_TRACE(fault);
    ASSERT_TRUE(engine::write_faults::Configure(fault));
    EXPECT_FALSE(pictures_out::SaveColouring(kPicture, Colouring(2), &large_, &small_));
    engine::write_faults::Configure("");
    EXPECT_EQ(Settings::GetInt("4 Shape -HistorySize"), 1);
    EXPECT_EQ(Read(ThumbnailPath(kPicture)), thumbnail);
    EXPECT_EQ(Read(PuzzlePicturePath(kPicture)), board);
    EXPECT_FALSE(fs::exists(Pending(ThumbnailPath(kPicture))));
    EXPECT_FALSE(fs::exists(Pending(PuzzlePicturePath(kPicture))));
  }
}

TEST_F(SaveStepTest, AStepCutShortIsFinishedOrTakenBackByTheNextStart) {
  ASSERT_TRUE(pictures_out::SaveColouring(kPicture, Colouring(1), &small_, &large_));
  const std::string oldThumbnail = Read(ThumbnailPath(kPicture)), oldBoard = Read(PuzzlePicturePath(kPicture));
  const std::string marker = std::to_string(kPicture) + pictures_out::kSavePicturesKey;
  const struct {
    const char* when;
    bool marked;         // the store took the colouring and its marker
    bool thumbnailMoved;  // and the thumbnail was already in place
    bool newPictures;    // what the next start must show
  } cases[] = {
      {"pictures written, the store not yet", false, false, false},
      {"the store has it, nothing moved", true, false, true},
      {"the store has it, the thumbnail moved", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    ASSERT_TRUE(engine::App::WriteFile(ThumbnailPath(kPicture), oldThumbnail));
    ASSERT_TRUE(engine::App::WriteFile(PuzzlePicturePath(kPicture), oldBoard));
    ASSERT_TRUE(engine::App::WriteFile(c.thumbnailMoved ? ThumbnailPath(kPicture) : Pending(ThumbnailPath(kPicture)), "new thumbnail"));
    ASSERT_TRUE(engine::App::WriteFile(Pending(PuzzlePicturePath(kPicture)), "new board"));
    if (c.marked) Settings::SetString(marker, "TB");
    pictures_out::FinishInterruptedSaves(12);
    EXPECT_EQ(Read(ThumbnailPath(kPicture)), c.newPictures ? "new thumbnail" : oldThumbnail);
    EXPECT_EQ(Read(PuzzlePicturePath(kPicture)), c.newPictures ? "new board" : oldBoard);
    EXPECT_FALSE(fs::exists(Pending(ThumbnailPath(kPicture))));
    EXPECT_FALSE(fs::exists(Pending(PuzzlePicturePath(kPicture))));
    EXPECT_FALSE(Settings::HasKey(marker));
  }
}

}  // namespace
