// Which pictures offer the child's own colouring as a puzzle, from what the saved colouring left
// in the cache folder, and what the board is then cut from.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pictures_out/picture_files.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "puzzle/own_picture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPicture = 3;      // 1-based, as the puzzle counts
constexpr int kCacheIndex = 2;   // the same picture as the cache files count
constexpr int kScreenCrop = 860;  // the thumbnail of a colouring wholly on the 1920 x 1080 frame
constexpr int kSmallCrop = 640;   // one cut by the frame's edge, smaller than the board
constexpr int kEarlierPhoto = 1378;  // the board-size photo an earlier, larger board asked for

int BoardSide() { return static_cast<int>(puzzle::BoardPictureSize(1.0f).x); }

std::string Png(int width, int height) {
  engine::Texture texture(width, height, "saved");
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture.SetPixel(x, y, {200, 40, 90, 255});
  return engine::EncodePng(texture, engine::PngAlpha::Drop);
}

constexpr const char* kDamaged = "\x89PNG\r\n\x1a\n this is no picture";

class OwnPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::App::SetCacheDir(cache_); }

  // width 0: no file; width < 0: a damaged one.
  static void Save(const fs::path& file, int width, int height) {
    if (width == 0) return;
    ASSERT_TRUE(engine::App::WriteFile(file, width < 0 ? std::string(kDamaged) : Png(width, height)));
  }
  // Only these files in the cache, and a log with nothing in it yet.
  static void Leave(int thumbnailWidth, int thumbnailHeight, int photoSide) {
    std::error_code ignored;
    fs::remove(Thumbnail(), ignored);
    fs::remove(Photo(), ignored);
    Save(Thumbnail(), thumbnailWidth, thumbnailHeight);
    Save(Photo(), photoSide, photoSide);
    engine::Log::Clear();
  }
  static fs::path Thumbnail() { return pictures_out::ThumbnailPath(kCacheIndex); }
  static fs::path Photo() { return pictures_out::PuzzlePicturePath(kCacheIndex); }

 private:
  testsupport::TempDir cache_{"cache"};
};

TEST(BoardPictureSize, IsTheFewestPixelsEveryBoardShowsPixelForPixel) {
  const int side = BoardSide();
  const struct {
    int width, height;
    float plainAspect;
    bool fits;
  } cases[] = {
      {side, side, 1.0f, true},
      {side - 1, side - 1, 1.0f, false},
      {side + 1, side, 1.0f, true},        // a pixel off the shape, as a crop truncates
      {kScreenCrop, kScreenCrop, 1.0f, true},      // the album's crop is enough by itself
      {kEarlierPhoto, kEarlierPhoto, 1.0f, true},  // and so are the photos kept before
      {kSmallCrop, kSmallCrop, 1.0f, false},
      {side * 2, side, 1.0f, false},       // large, but another shape: other pieces
      {1920, 1080, 1.0f, false},           // a whole screen taken as the thumbnail
      {0, 0, 1.0f, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(puzzle::FitsBoard(c.width, c.height, c.plainAspect), c.fits) << c.width << " x " << c.height;
  const engine::Vec2 wide = puzzle::BoardPictureSize(2.0f);
  EXPECT_TRUE(puzzle::FitsBoard(static_cast<int>(wide.x), static_cast<int>(wide.y), 2.0f));
  EXPECT_FALSE(puzzle::FitsBoard(static_cast<int>(wide.x) - 2, static_cast<int>(wide.y) - 1, 2.0f));
}

TEST_F(OwnPictureTest, APictureGetsItsSecondButtonOnlyWithAFileTheBoardCanBeCutFrom) {
  const int side = BoardSide();
  enum class Source { None, Thumbnail, Photo };
  const struct {
    const char* what;
    int thumbnail, thumbnailHeight, photo;  // widths as Save takes them
    Source source;
    std::size_t logLines;
  } cases[] = {
      {"never saved coloured", 0, 0, 0, Source::None, 0},
      {"a thumbnail of the board's size", side, side, 0, Source::Thumbnail, 0},
      {"a small crop with its board-size photo", kSmallCrop, kSmallCrop, side, Source::Photo, 0},
      {"a small crop alone", kSmallCrop, kSmallCrop, 0, Source::None, 1},
      {"a whole screen crop alone, saved before the board showed the whole picture", kScreenCrop, kScreenCrop, 0,
       Source::Thumbnail, 0},
      {"a whole screen as the thumbnail", 1920, 1080, 0, Source::None, 1},
      {"a damaged thumbnail, whatever lies beside it", -1, 0, side, Source::None, 1},
      {"a board-size photo without a thumbnail", 0, 0, side, Source::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Leave(c.thumbnail, c.thumbnailHeight, c.photo);
    const auto own = puzzle::FindOwnPicture(kPicture, 1.0f);
    EXPECT_EQ(own.has_value(), c.source != Source::None);
    if (own) {
      EXPECT_EQ(own->source, c.source == Source::Photo ? Photo() : Thumbnail());
      ASSERT_TRUE(own->thumbnail && own->thumbnail->texture);
      EXPECT_EQ(own->thumbnail->texture->width(), c.thumbnail);  // the button shows the album's picture
    }
    EXPECT_EQ(engine::Log::Lines().size(), c.logLines);
  }
}

TEST_F(OwnPictureTest, TheBoardIsCutFromTheSavedFileOrNothingWithOneLine) {
  const int side = BoardSide();
  const struct {
    const char* what;
    int thumbnail, photo;
    int loadedWidth;  // 0: nothing, the plain picture is played
    std::size_t logLines = 1;
  } cases[] = {
      {"the board-size photo", kSmallCrop, side, side, 0},
      {"a board-size photo kept for the earlier board", kSmallCrop, kEarlierPhoto, kEarlierPhoto, 0},
      {"a thumbnail of the board's size", side, 0, side, 0},
      // Why it does not decode, and where it was set aside.
      {"a damaged photo", kSmallCrop, -1, 0, 2},
      {"a photo too small, written by hand", kSmallCrop, kSmallCrop, 0},
      {"a small thumbnail alone", kSmallCrop, 0, 0},
      {"nothing saved at all", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Leave(c.thumbnail, c.thumbnail, c.photo);
    const auto picture = puzzle::LoadOwnPicture(kPicture, 1.0f);
    ASSERT_EQ(picture != nullptr, c.loadedWidth != 0);
    if (picture) {
      EXPECT_EQ(picture->texture->width(), c.loadedWidth);
      EXPECT_EQ(picture->rect.width, static_cast<float>(c.loadedWidth));  // the whole texture, cut as the plain one
    }
    EXPECT_EQ(engine::Log::Lines().size(), c.logLines);
  }
}

TEST_F(OwnPictureTest, ANewThumbnailRetiresThePhotoOfTheColouringBefore) {
  Leave(kSmallCrop, kSmallCrop, BoardSide());
  ASSERT_TRUE(puzzle::FindOwnPicture(kPicture, 1.0f));
  // A thumbnail written without its photo (the full-screen capture) must not be played with the
  // earlier colouring's pieces.
  engine::Texture crop(kSmallCrop, kSmallCrop, "crop");
  ASSERT_TRUE(pictures_out::SaveColouring(kCacheIndex, {}, &crop, nullptr));
  EXPECT_FALSE(fs::exists(Photo()));
  EXPECT_FALSE(puzzle::FindOwnPicture(kPicture, 1.0f));
}

TEST_F(OwnPictureTest, ADamagedPhotoIsSetAsideOnce) {
  Leave(kSmallCrop, kSmallCrop, -1);
  EXPECT_FALSE(puzzle::LoadOwnPicture(kPicture, 1.0f));
  EXPECT_FALSE(fs::exists(Photo()));
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(Photo().parent_path()))
    aside += entry.path().filename().string().starts_with(Photo().filename().string() + engine::App::kDamagedSuffix);
  EXPECT_EQ(aside, 1);
  engine::Log::Clear();
  EXPECT_FALSE(puzzle::LoadOwnPicture(kPicture, 1.0f));
  EXPECT_EQ(engine::Log::Lines().size(), 1u) << "the small thumbnail alone, said once";
}

}  // namespace
