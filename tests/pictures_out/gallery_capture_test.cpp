// What lands in the gallery and the cache: the photo as a full-quality JPEG under a random
// number in the product's album, the permission line, a refused gallery, repeated photos, the
// full-screen capture, the puzzle's save, and the names.
#include <gtest/gtest.h>

#include <regex>

#include "drawing_board/board_links.h"
#include "photo_fixture.h"
#include "platform/log.h"

namespace phototest {
namespace {

// The number k of a "Tavik & Morlen" + k + ".jpg" name, or -1 for any other name.
int GalleryNumber(const fs::path& file) {
  static const std::regex pattern("Tavik & Morlen([1-9][0-9]*)\\.jpg");
  std::smatch m;
  const std::string name = file.filename().string();
  return std::regex_match(name, m, pattern) ? std::stoi(m[1].str()) : -1;
}

engine::ImageResult Decode(const fs::path& file) { return engine::LoadImageFile(file); }

TEST_F(PhotoTest, GalleryGetsTheCropAsFullQualityJpegInTheProductsAlbum) {
  Open();
  photo->ResimCekk();
  ASSERT_TRUE(RunUntil([&] { return fs::exists(thumbnail()); }, 1.0));

  const auto files = FilesIn(album());
  ASSERT_EQ(files.size(), 1u);
  const int k = GalleryNumber(files[0]);
  EXPECT_GE(k, pictures_out::kGalleryNumberMin) << files[0];
  EXPECT_LE(k, pictures_out::kGalleryNumberMax);
  // The same image as the thumbnail, encoded at quality 100.
  const auto crop = Decode(thumbnail());
  ASSERT_TRUE(crop);
  EXPECT_EQ(engine::App::ReadFile(files[0]), engine::EncodeJpeg(*crop.texture, 100));
  EXPECT_TRUE(engine::Log::Contains("İzin durumu: Granted"));
}

TEST_F(PhotoTest, RefusedGalleryIsOnlyLoggedAndThePhotoGoesOn) {
  // A file where the pictures folder would be: nothing can be saved there.
  ASSERT_TRUE(engine::App::WriteFile(album().parent_path(), "not a folder"));
  Open();
  photo->GeriGitResimCek();
  ASSERT_TRUE(RunUntil([&] { return world.activeScene() == shell::kAlbumScene; }, 4.0));
  EXPECT_TRUE(engine::Log::Contains("İzin durumu: Denied"));
  EXPECT_TRUE(fs::exists(thumbnail()));
}

TEST_F(PhotoTest, SecondPhotoReplacesTheThumbnailAndAddsAGalleryImage) {
  Open();
  photo->ResimCekk();
  ASSERT_TRUE(RunUntil([&] { return fs::exists(thumbnail()) && interfaceShown(); }, 2.0));
  auto* shown = GameObject::Find(Norvale::Tintcraft::Logic::kShapesObject)->GetChild(kOpenPicture)->GetComponent<engine::Image>();
  shown->color = {0.5f, 0.5f, 0.5f, 1.0f};
  photo->ResimCekk();
  ASSERT_TRUE(RunUntil([&] { return !interfaceShown(); }, 1.0));

  // The one thumbnail, replaced, and the board-size photo of the same colouring beside it.
  EXPECT_EQ(FilesIn(cacheDir()).size(), 2u);
  EXPECT_TRUE(fs::exists(pictures_out::PuzzlePicturePath(kOpenPicture)));
  const auto crop = Decode(thumbnail());
  ASSERT_TRUE(crop);
  EXPECT_TRUE(Near(crop.texture->GetPixel(3, 3), {15, 100, 15, 255})) << "the second photo shows";
  const auto files = FilesIn(album());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0], files[1]);
}

TEST_F(PhotoTest, FullScreenCaptureGoesToTheGalleryAndTheOpenPicturesThumbnail) {
  Open();
  photo->AraYuzYakinlastir();
  world.Frame();

  // Before any photo the registry is found at the moment of use.
  const auto shot = Decode(thumbnail());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot.texture->width(), engine::Screen::width);
  EXPECT_EQ(shot.texture->height(), engine::Screen::height);
  EXPECT_TRUE(Near(shot.texture->GetPixel(engine::Screen::width / 2, engine::Screen::height / 2), kInterfaceColour));
  EXPECT_TRUE(engine::Log::Contains(thumbnail().string()));
  const auto files = FilesIn(album());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_GT(GalleryNumber(files[0]), 0) << files[0];
  EXPECT_TRUE(engine::Log::Contains("İzin durumu: Granted"));

  world.RunSeconds(Resimcek::kGecAcSeconds);
  EXPECT_EQ(balloons(), std::vector<int>{Resimcek::kBalloonAfterPhoto});

  // On the puzzle screen the gallery file is named after the puzzle.
  auto* puzzle = GameObject::Create("GameManager")->AddComponent<PuzzleStandIn>();
  photo->Manager = puzzle;
  photo->AraYuzYakinlastir();
  world.Frame();
  EXPECT_TRUE(fs::exists(album() / "7201:05.jpg"));
}

// The puzzle's save: the puzzle's own picture under the puzzle's name; no thumbnail and no end
// of a photo. Names go through the gallery's safe naming and nothing else.
TEST_F(PhotoTest, PuzzleSaveStoresThePuzzlePictureItself) {
  struct Case {
    const char* timer;
    const char* file;
  };
  const Case cases[] = {{"01:05", "7201:05.jpg"}, {"0/42", "720_42.jpg"}};
  Open();
  auto* puzzle = GameObject::Create("GameManager")->AddComponent<PuzzleStandIn>();
  puzzle->texture = Quadrants(80, 50);
  photo->Manager = puzzle;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    puzzle->timer = c.timer;
    photo->EkranResmiAlPuzzle();
    world.Frame();
    const auto saved = Decode(album() / c.file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.texture->width(), 80);
    EXPECT_EQ(saved.texture->height(), 50);
  }
  EXPECT_FALSE(fs::exists(thumbnail()));
  EXPECT_FALSE(photo->IsInvoking("GecAc"));

  // Without the board: the screen, under a random number.
  photo->Manager = nullptr;
  photo->EkranResmiAlPuzzle();
  world.Frame();
  int screens = 0;
  for (const auto& file : FilesIn(album())) {
    if (GalleryNumber(file) < 0) continue;
    ++screens;
    const auto saved = Decode(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.texture->width(), engine::Screen::width);
  }
  EXPECT_EQ(screens, 1);
  EXPECT_FALSE(fs::exists(thumbnail()));
}

TEST_F(PhotoTest, PenSizePanelIsFoundThroughThePhotoComponent) {
  Open();
  const GameObject* panel = GameObject::Find(shell::kCanvasObject)->FindChild(scenes::coloring::kPenSizeObject);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Norvale::Tintcraft::Logic::FindPenSizePanel(), panel);
}

}  // namespace
}  // namespace phototest
