// The gallery saver: where files land, that names cannot leave the album, the two encodings,
// and refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/gallery.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Saves small textures with Gallery::SaveImage and checks which files appear and what they decode
// to. GalleryTest points the gallery at a folder inside a fresh one, and FilesUnder often lists
// from the outer folder, so a file that got out of the gallery would show up. Picture is half red
// and half blue, which makes swapped or damaged pixels easy to tell. The chosen pictures folder
// outlasts a test, so the last test clears it before and after its own checks.
Texture Picture() {
  Texture t(16, 8, "picture");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) t.SetPixel(x, y, x < 8 ? Rgba32{220, 40, 40, 255} : Rgba32{40, 40, 220, 255});
  }
  return t;
}

// Every regular file under dir, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& dir) {
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    // Folders are left out, so an empty album would not show in the list.
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::FreshDir("gallery");
    // This folder does not exist yet; saving makes it along with the album.
    Gallery::SetPicturesDir(root_ / "pictures");
  }
  fs::path root_;
};

TEST_F(GalleryTest, JpegAndPngLandInTheAlbumAndDecode) {
  const Texture picture = Picture();
  EXPECT_EQ(Gallery::SaveImage(picture, "PicturePlay", "Tavik & Morlen42.jpg"), GalleryPermission::Granted);
  // The ending counts in either letter case and may be spelled with an E. The space and the colon
  // stay in the name.
  EXPECT_EQ(Gallery::SaveImage(picture, "PicturePlay", "72 01:05.JPEG", 60), GalleryPermission::Granted);
  EXPECT_EQ(Gallery::SaveImage(picture, "PicturePlay", "shot.png"), GalleryPermission::Granted);
  EXPECT_EQ(FilesUnder(root_), (std::vector<std::string>{"pictures/PicturePlay/72 01:05.JPEG",
                                                         "pictures/PicturePlay/Tavik & Morlen42.jpg",
                                                         "pictures/PicturePlay/shot.png"}));

  const fs::path album = root_ / "pictures" / "PicturePlay";
  const ImageResult jpeg = LoadImageFile(album / "Tavik & Morlen42.jpg");
  ASSERT_TRUE(jpeg) << jpeg.error;
  // JPEG changes colours slightly, so they may be off by 12. Columns 2 and 13 lie well inside the
  // two halves, which meet at column 8.
  EXPECT_NEAR(jpeg.texture->GetPixel(2, 4).r, 220, 12);
  EXPECT_NEAR(jpeg.texture->GetPixel(13, 4).b, 220, 12);
  const ImageResult png = LoadImageFile(album / "shot.png");
  ASSERT_TRUE(png) << png.error;
  // PNG loses nothing, so each pixel must match.
  EXPECT_EQ(png.texture->GetPixels32(), picture.GetPixels32());
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(GalleryTest, NamesCannotLeaveTheAlbum) {
  const Texture picture = Picture();
  // Each slash and each dot of a ".." becomes an underscore, six in this name. Unchanged, it would
  // climb from pictures/Album to root_, which the listing below covers.
  EXPECT_EQ(Gallery::SaveImage(picture, "Album", "../../escape.png"), GalleryPermission::Granted);
  EXPECT_EQ(Gallery::SaveImage(picture, "Album", "..\\up.png"), GalleryPermission::Granted);
  EXPECT_EQ(Gallery::SaveImage(picture, "../Other", "sub/dir.png"), GalleryPermission::Granted);
  EXPECT_EQ(FilesUnder(root_), (std::vector<std::string>{"pictures/Album/______escape.png", "pictures/Album/___up.png",
                                                         "pictures/___Other/sub_dir.png"}));
  // Names that would mean a folder, or nothing at all, still give a usable file name, while single
  // dots inside a name stay.
  EXPECT_EQ(Gallery::SafeName(".."), "__");
  EXPECT_EQ(Gallery::SafeName("."), "_");
  EXPECT_EQ(Gallery::SafeName(""), "_");
  EXPECT_EQ(Gallery::SafeName("a.b.png"), "a.b.png");
}

TEST_F(GalleryTest, ATakenNameIsNumberedAndTheEarlierPictureKept) {
  // Four pixels wide against Picture's 16, so the width tells which picture a file holds.
  Texture other(4, 4, "other");
  ASSERT_EQ(Gallery::SaveImage(Picture(), "PicturePlay", "Tavik & Morlen7.jpg"), GalleryPermission::Granted);
  const fs::path album = root_ / "pictures" / "PicturePlay";
  // Keeps the bytes of the first file, to show later that they were not touched.
  const auto first = App::ReadFile(album / "Tavik & Morlen7.jpg");
  ASSERT_TRUE(first);
  // Numbering starts at 2, so the two copies become (2) and (3).
  for (int copy = 0; copy < 2; ++copy)
    EXPECT_EQ(Gallery::SaveImage(other, "PicturePlay", "Tavik & Morlen7.jpg"), GalleryPermission::Granted);
  // A name that looks numbered already is numbered again in its own right.
  EXPECT_EQ(Gallery::SaveImage(other, "PicturePlay", "Tavik & Morlen7 (2).jpg"), GalleryPermission::Granted);
  // A space sorts before a dot, which puts "(2) (2)" ahead of "(2)" and the plain name last.
  EXPECT_EQ(FilesUnder(root_ / "pictures"),
            (std::vector<std::string>{"PicturePlay/Tavik & Morlen7 (2) (2).jpg", "PicturePlay/Tavik & Morlen7 (2).jpg",
                                      "PicturePlay/Tavik & Morlen7 (3).jpg", "PicturePlay/Tavik & Morlen7.jpg"}));
  EXPECT_EQ(App::ReadFile(album / "Tavik & Morlen7.jpg"), first);
  EXPECT_EQ(LoadImageFile(album / "Tavik & Morlen7 (3).jpg").texture->width(), 4);
}

TEST_F(GalleryTest, UnwritableFolderOrUnknownTypeIsDenied) {
  const Texture picture = Picture();
  // A file where the pictures folder should be: no folder can be made there, whoever runs this.
  ASSERT_TRUE(App::WriteFile(root_ / "blocked", "not a folder"));
  Gallery::SetPicturesDir(root_ / "blocked");
  EXPECT_EQ(Gallery::SaveImage(picture, "Album", "a.jpg"), GalleryPermission::Denied);
  // The failed save reports one error, not one for each step it could not take.
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_TRUE(Log::Lines().back().error);
  EXPECT_NE(Log::Lines().back().text.find("cannot create folder '" + (root_ / "blocked" / "Album").string()),
            std::string::npos)
      << Log::Lines().back().text;

  // With a usable folder again, only the file type can be the cause of the next refusal.
  Gallery::SetPicturesDir(root_ / "pictures");
  EXPECT_EQ(Gallery::SaveImage(picture, "Album", "a.gif"), GalleryPermission::Denied);
  EXPECT_TRUE(Log::ContainsError("cannot save to the gallery: 'a.gif' is neither a .jpg nor a .png name"));
  EXPECT_EQ(ToString(GalleryPermission::Denied), "Denied");
  EXPECT_EQ(ToString(GalleryPermission::Granted), "Granted");
}

TEST(GalleryFolder, DefaultsToXdgPicturesThenHome) {
  testsupport::ScopedEnv env;
  // An empty path drops any chosen folder, so the environment decides.
  Gallery::SetPicturesDir({});
  env.Set("HOME", "/home/child");
  env.Set("XDG_PICTURES_DIR", "/media/photos");
  EXPECT_EQ(Gallery::PicturesDir(), fs::path("/media/photos"));
  env.Set("XDG_PICTURES_DIR", "relative/photos");  // relative values are ignored
  EXPECT_EQ(Gallery::PicturesDir(), fs::path("/home/child/Pictures"));
  // A chosen folder wins over both variables, which are still set.
  Gallery::SetPicturesDir("/chosen");
  EXPECT_EQ(Gallery::PicturesDir(), fs::path("/chosen"));
  // Otherwise later tests in the same process would keep "/chosen".
  Gallery::SetPicturesDir({});
}

}  // namespace
