// The photo of the colouring screen: its times, the crop read at the end of the frame of the
// zoom reset, the flash, the return to the album behind the curtain, and a crop that reaches
// past the screen.
#include <gtest/gtest.h>

#include "photo_fixture.h"
#include "engine/storage/write_faults.h"
#include "pictures_out/picture_files.h"
#include "platform/log.h"
#include "shell/menu_control.h"

namespace phototest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

int ShutterPlays() {
  int n = 0;
  for (const auto& play : engine::AudioLog::Plays()) n += play.clip == kShutterClip ? 1 : 0;
  return n;
}

TEST_F(PhotoTest, CropIsTakenAtTheEndOfTheFrameInWhichTheZoomResetRan) {
  Open();
  auto cursor = engine::GameObject::Create("Cursor");
  photo->KapanacakImlecObje = cursor;
  CameraZoom::currentOrthographicSize = 3.0f;  // zoomed in by the child
  photo->ResimCekk();
  EXPECT_EQ(CameraZoom::currentOrthographicSize, CameraZoom::initialOrthographicSize);

  const double asked = world.time();
  float sizeBefore = 0.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!interfaceShown()) return true;
        EXPECT_FALSE(fs::exists(thumbnail()));
        sizeBefore = drawCamera->orthographicSize;
        return false;
      },
      1.0));
  // The frame that hid the interface also wrote the crop.
  EXPECT_NEAR(world.time() - asked, Resimcek::kZoomResetSeconds, 1.5 * kFrame);
  ASSERT_TRUE(fs::exists(thumbnail()));
  EXPECT_TRUE(engine::Log::Contains(cacheDir().string()));
  // Only the first step towards 4.2: the zoom's own easing was off for that frame, and is on
  // again once the crop is taken.
  const float step = static_cast<float>(kFrame) / Resimcek::kEaseSeconds;
  EXPECT_NEAR(drawCamera->orthographicSize, sizeBefore + (Resimcek::kPhotoZoom - sizeBefore) * step, 1e-4f);
  EXPECT_TRUE(zoom->enabled());

  // The picture's rectangle, the right way up, read after the interface over it was hidden.
  const auto bytes = engine::App::ReadFile(thumbnail());
  ASSERT_TRUE(bytes && bytes->size() > 25);
  EXPECT_EQ((*bytes)[25], 2) << "24-bit RGB";
  const auto decoded = engine::DecodeImage(*bytes);
  ASSERT_TRUE(decoded);
  const engine::Texture& t = *decoded.texture;
  EXPECT_NEAR(t.width(), kPictureSize.x, 1.0f);
  EXPECT_NEAR(t.height(), kPictureSize.y, 1.0f);
  const int w = t.width(), h = t.height();
  EXPECT_TRUE(Near(t.GetPixel(3, 3), kBottomLeft));
  EXPECT_TRUE(Near(t.GetPixel(w - 4, 3), kBottomRight));
  EXPECT_TRUE(Near(t.GetPixel(3, h - 4), kTopLeft));
  EXPECT_TRUE(Near(t.GetPixel(w - 4, h - 4), kTopRight));
  EXPECT_TRUE(Near(t.GetPixel(w / 2 - 50, h / 2 - 50), kBottomLeft)) << "the interface is in the photo";
  EXPECT_FALSE(cursor->activeSelf()) << "the cursor is in the photo";

  // 1.2 s later the interface is back, a balloon is asked for, and the screen stays.
  const double cropped = world.time();
  ASSERT_TRUE(RunUntil([&] { return interfaceShown(); }, 2.0));
  EXPECT_NEAR(world.time() - cropped, Resimcek::kGecAcSeconds, 1.5 * kFrame);
  EXPECT_TRUE(cursor->activeSelf());
  EXPECT_EQ(balloons().back(), Resimcek::kBalloonAfterPhoto);
  EXPECT_EQ(world.activeScene(), shell::kColoringScene);
  EXPECT_FALSE(photo->GeriGidelimmi);
}

TEST_F(PhotoTest, ScreenAsksForABalloonTwoSecondsAfterItFirstShows) {
  Open();
  ASSERT_TRUE(RunUntil([&] { return !balloons().empty(); }, 3.0));
  EXPECT_NEAR(world.time() - shownAt, Resimcek::kBalloonSeconds, 1.5 * kFrame);
  EXPECT_EQ(balloons(), std::vector<int>{Resimcek::kBalloonOnShow});
}

TEST_F(PhotoTest, SavingOnLeavingEndsInTheAlbumAfterThePhotoAndTheCurtain) {
  Open();
  auto* menu = GameObject::Find(shell::kScriptsObject)->GetComponent<MenuControl>();
  menu->KaydetCevapla(1);
  EXPECT_TRUE(photo->GeriGidelimmi);
  const double answered = world.time();

  ASSERT_TRUE(RunUntil([&] { return fs::exists(thumbnail()) && interfaceShown(); }, 2.0));
  EXPECT_FALSE(photo->GeriGidelimmi);
  EXPECT_EQ(world.activeScene(), shell::kColoringScene);
  ASSERT_TRUE(RunUntil([&] { return world.activeScene() == shell::kAlbumScene; }, 2.0));
  // 0.5 to the crop, 1.2 to the end of the photo, 1 s of curtain.
  EXPECT_NEAR(world.time() - answered, 2.7, 2.5 * kFrame);
  EXPECT_EQ(FilesIn(album()).size(), 1u);
}

TEST_F(PhotoTest, FlashFadesInWithTheShutterAndGoesOff) {
  Open();
  photo->ResimCekk();
  ASSERT_TRUE(RunUntil([&] { return !interfaceShown(); }));
  const double cropped = world.time();
  EXPECT_FALSE(flash->gameObject().activeSelf()) << "the flash is in the photo";

  ASSERT_TRUE(RunUntil([&] { return flash->gameObject().activeSelf(); }, 1.0));
  EXPECT_NEAR(world.time() - cropped, Resimcek::kFlashOnSeconds, 1.5 * kFrame);
  EXPECT_EQ(ShutterPlays(), 1);
  // One step at once, then one a frame: 24 frames of 1/60 s to 80/255, then it holds.
  const float full = Resimcek::kFlashAlpha;
  EXPECT_NEAR(flash->color.a, full / 24.0f, 1e-4f);
  EXPECT_EQ(flash->color.r, 1.0f);
  world.RunFrames(11);
  EXPECT_NEAR(flash->color.a, full / 2.0f, 1e-4f);
  world.RunFrames(14);
  EXPECT_NEAR(flash->color.a, full, 1e-4f);

  ASSERT_TRUE(RunUntil([&] { return !flash->gameObject().activeSelf(); }, 1.0));
  EXPECT_NEAR(world.time() - cropped, Resimcek::kFlashOffSeconds, 1.5 * kFrame);
  EXPECT_EQ(flash->color.a, 0.0f);
  EXPECT_EQ(ShutterPlays(), 1);
}

// The crop keeps the part of the picture that is on screen, and gives up on a picture that is
// not on screen at all; the photo goes on either way.
TEST_F(PhotoTest, CropIsClampedToTheScreen) {
  struct Case {
    const char* name;
    Vec2 offset;       // of the picture from the screen centre
    int width, height;  // of the crop; 0 when refused
    Rgba32 nearOrigin, nearTopLeft;
  };
  const Case cases[] = {
      {"past the left edge", {-800.0f, 0.0f}, 460, 400, kBottomLeft, kTopLeft},
      {"past the top edge", {0.0f, 400.0f}, 600, 340, kBottomLeft, kTopLeft},
      {"off the screen", {1400.0f, 0.0f}, 0, 0, {}, {}},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Clear();
    fs::remove(thumbnail());
    const std::size_t saved = FilesIn(album()).size();
    MovePicture(c.offset);
    world.Frame();
    photo->TakeScreenshot("unused");
    world.Frame();
    EXPECT_TRUE(photo->IsInvoking("GecAc"));
    if (c.width == 0) {
      EXPECT_FALSE(fs::exists(thumbnail()));
      EXPECT_TRUE(engine::Log::ContainsError(Resimcek::kCropRefused));
      EXPECT_EQ(FilesIn(album()).size(), saved);
      continue;
    }
    const auto decoded = engine::LoadImageFile(thumbnail());
    ASSERT_TRUE(decoded);
    const engine::Texture& t = *decoded.texture;
    EXPECT_NEAR(t.width(), c.width, 1);
    EXPECT_NEAR(t.height(), c.height, 1);
    // The edge rows and columns are picture, never the black of outside the frame.
    EXPECT_TRUE(Near(t.GetPixel(0, 2), c.nearOrigin));
    EXPECT_TRUE(Near(t.GetPixel(0, t.height() - 1), c.nearTopLeft));
  }
}

TEST_F(PhotoTest, APhotoThatCannotBeKeptShowsTheSignAndStaysOnThePicture) {
  Open();
  ASSERT_TRUE(engine::write_faults::Configure("full-from=1"));
  photo->GeriGitResimCek();
  world.RunSeconds(Resimcek::kZoomResetSeconds + 0.1);
  engine::write_faults::Configure("");
  ASSERT_TRUE(photo->notSavedSign);
  EXPECT_TRUE(photo->notSavedSign->activeSelf());
  EXPECT_FALSE(fs::exists(thumbnail()));
  EXPECT_TRUE(engine::Log::ContainsError(pictures_out::kNotSavedLog + std::to_string(kOpenPicture)));
  world.RunSeconds(Resimcek::kNotSavedSeconds + 1.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), shell::kColoringScene) << "the picture stays to be saved again";
  EXPECT_FALSE(photo->notSavedSign->activeSelf());
  EXPECT_TRUE(interfaceShown());
}

}  // namespace
}  // namespace phototest
