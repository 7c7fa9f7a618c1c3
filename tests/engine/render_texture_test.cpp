// Textures through the renderer: what is written and applied shows pixel for pixel, partial
// uploads, uploads dropped with their texture, and cameras drawing into textures while they
// are shown.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

// One world unit is 100 frame pixels with this camera, so a sprite of 100 pixels per unit is
// drawn 1:1; the camera is centred so that world (0, 0) is the frame's centre.
Camera* PixelCamera() {
  auto o = GameObject::Create("Camera");
  auto* c = o->AddComponent<Camera>();
  c->orthographicSize = Screen::height / 200.0f;
  c->backgroundColor = {0, 0, 0, 1};
  return c;
}

// Every pixel differs from its neighbours, or every block of `block` x `block` pixels does.
std::shared_ptr<Texture> Pattern(int w, int h, int block = 1) {
  auto t = std::make_shared<Texture>(w, h, "Pattern");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int bx = x / block, by = y / block;
      t->SetPixel(x, y, {static_cast<std::uint8_t>(bx * 37 + by * 11), static_cast<std::uint8_t>(by * 53),
                         static_cast<std::uint8_t>((bx ^ by) * 29), 255});
    }
  t->Apply();
  return t;
}

// A sprite whose bottom-left corner is at frame pixel (left, bottom), counted from the
// bottom-left corner of the frame.
SpriteRenderer* SpriteAt(const std::shared_ptr<Texture>& t, int left, int bottom) {
  auto o = GameObject::Create("Sprite");
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = Sprite::Create(t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, {0, 0});
  o->transform().localPosition = {(left - Screen::width / 2) / 100.0f, (bottom - Screen::height / 2) / 100.0f, 0};
  return s;
}

void ExpectRegionEquals(const Texture& frame, const Texture& t, int left, int bottom) {
  int wrong = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (frame.GetPixel(left + x, bottom + y) != t.GetPixel(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0) << "of " << t.width() * t.height() << " pixels";
}

class RenderTextureTest : public ::testing::Test {
 protected:
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(world);
};

TEST_F(RenderTextureTest, WrittenAppliedAndReadBackUnchanged) {
  PixelCamera();
  const auto t = Pattern(64, 48);
  SpriteAt(t, 300, 200);
  world.Frame();
  const auto frame = ScreenCapture::ReadFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->width(), Screen::width);
  ExpectRegionEquals(*frame, *t, 300, 200);
  // Around it the background shows.
  EXPECT_EQ(frame->GetPixel(299, 200), (Rgba32{0, 0, 0, 255}));
  EXPECT_EQ(frame->GetPixel(300 + 64, 200 + 47), (Rgba32{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, ChangesShowOnlyOnceApplied) {
  PixelCamera();
  const auto t = Pattern(16, 16);
  SpriteAt(t, 100, 100);
  world.Frame();
  t->SetPixel(3, 4, {255, 255, 255, 255});
  world.Frame();
  EXPECT_NE(ScreenCapture::ReadFrame()->GetPixel(103, 104), (Rgba32{255, 255, 255, 255}));
  t->ApplyRect(3, 4, 1, 1);
  t->SetPixel(10, 10, {255, 0, 255, 255});  // outside the applied rectangle: not uploaded yet
  world.Frame();
  const auto frame = ScreenCapture::ReadFrame();
  EXPECT_EQ(frame->GetPixel(103, 104), (Rgba32{255, 255, 255, 255}));
  EXPECT_NE(frame->GetPixel(110, 110), (Rgba32{255, 0, 255, 255}));
  t->Apply();
  world.Frame();
  ExpectRegionEquals(*ScreenCapture::ReadFrame(), *t, 100, 100);
}

TEST_F(RenderTextureTest, UploadsAreDroppedWithTheirTexture) {
  PixelCamera();
  auto* s = SpriteAt(Pattern(8, 8), 10, 10);
  world.Frame();
  EXPECT_EQ(renderer->painter().cachedTextures(), 1u);
  s->sprite.reset();
  world.Frame();
  EXPECT_EQ(renderer->painter().cachedTextures(), 0u);
}

TEST_F(RenderTextureTest, CameraDrawsIntoItsTargetTexture) {
  auto* screen = PixelCamera();
  screen->depth = 1;
  const auto t = Pattern(32, 32, 4);
  SpriteAt(t, Screen::width / 2, Screen::height / 2);  // bottom-left corner at world (0, 0)

  // A magnifier: 64 x 64 pixels over the first 0.32 x 0.32 world units of the sprite, which
  // shows it at twice its size: texture pixel (x, y) is sprite pixel (x / 2, y / 2). Scaling
  // filters, so the pixels looked at are inside blocks of one colour.
  auto o = GameObject::Create("Magnifier");
  o->transform().localPosition = {0.16f, 0.16f, 0};
  auto* mag = o->AddComponent<Camera>();
  mag->targetTexture = std::make_shared<Texture>(64, 64, "Zoom");
  mag->orthographicSize = 0.16f;
  mag->aspect = 1;
  const Texture& z = *mag->targetTexture;

  // While nothing shows the target, the camera draws nothing into it.
  world.Frame();
  EXPECT_EQ(z.GetPixel(36, 36), (Rgba32{0, 0, 0, 0}));

  // Shown (here by a sprite off to the side), it follows the world every frame.
  SpriteAt(mag->targetTexture, 0, Screen::height - 64);
  world.Frame();
  for (auto [x, y] : {std::pair{36, 36}, {44, 12}, {60, 60}, {4, 4}, {4, 60}})
    EXPECT_EQ(z.GetPixel(x, y), t->GetPixel(x / 2, y / 2)) << x << "," << y;
  EXPECT_FLOAT_EQ(mag->WorldToScreenPoint({0.16f, 0.16f, 0}).x, 32.0f);

  // The screen camera sees the sprite, not the magnifier's background.
  const auto frame = ScreenCapture::ReadFrame();
  EXPECT_EQ(frame->GetPixel(Screen::width / 2 + 5, Screen::height / 2 + 6), t->GetPixel(5, 6));

  // A view that did not change is not drawn again, and the texture keeps its version, so the
  // frame that shows it is kept too.
  const std::uint64_t version = z.version();
  world.Frame();
  EXPECT_EQ(z.version(), version);
  EXPECT_EQ(renderer->lastStats().batches, 0);
  for (int y = 20; y < 24; ++y)
    for (int x = 20; x < 24; ++x) t->SetPixel(x, y, {1, 2, 3, 255});
  t->ApplyRect(20, 20, 4, 4);
  world.Frame();
  EXPECT_NE(z.version(), version) << "what it sees changed";
  EXPECT_EQ(z.GetPixel(44, 44), (Rgba32{1, 2, 3, 255}));
}

TEST(TextureChanges, AddUpFromAVersionAsFarBackAsTheyAreKept) {
  Texture t(100, 50);
  const std::uint64_t start = t.version();
  EXPECT_TRUE(t.ChangedSince(start).has_value());
  EXPECT_EQ(t.ChangedSince(start)->width, 0) << "nothing since";
  t.ApplyRect(10, 10, 5, 5);
  const std::uint64_t second = t.version();
  t.ApplyRect(30, 20, 10, 2);
  const auto both = t.ChangedSince(start);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->x, 10);
  EXPECT_EQ(both->y, 10);
  EXPECT_EQ(both->width, 30);
  EXPECT_EQ(both->height, 12);
  EXPECT_EQ(t.ChangedSince(second)->x, 30) << "only the later change";
  Texture other(100, 50);
  EXPECT_FALSE(t.ChangedSince(other.version())) << "another texture's version tells nothing";
  for (int i = 0; i < 20; ++i) t.ApplyRect(i, 0, 1, 1);
  EXPECT_FALSE(t.ChangedSince(start)) << "too far back";
  t.Apply();
  EXPECT_EQ(t.ChangedSince(second), std::nullopt);
}

// A picture drawn larger than it is keeps a stretched copy; painting a corner of it must leave
// the frame as a whole stretch of the painted picture would, drawing only around the corner.
TEST_F(RenderTextureTest, APaintedPartOfAStretchedPictureIsStretchedAndDrawnAlone) {
  PixelCamera();
  const auto t = Pattern(64, 48);
  auto* s = SpriteAt(t, 300, 200);
  s->transform().localScale = {3.0f, 3.0f, 1.0f};
  world.Frame();
  // Long enough unchanged that a picture off screen would have given up its upload and copy.
  world.RunFrames(static_cast<int>(Painter::kIdleSweeps) + 5);
  EXPECT_EQ(renderer->painter().cachedTextures(), 1u) << "on screen, though not drawn again";
  for (int y = 2; y < 6; ++y)
    for (int x = 40; x < 45; ++x) t->SetPixel(x, y, {250, 10, 200, 255});
  t->ApplyRect(40, 2, 5, 4);
  world.Frame();
  EXPECT_GT(renderer->lastStats().stretchedPixels, 0);
  EXPECT_LT(renderer->lastStats().stretchedPixels, 30 * 30) << "of " << 192 * 144;
  const auto fast = ScreenCapture::ReadFrame();
  renderer->painter().SetShortcuts(false);
  renderer->RenderFrame();
  const auto plain = ScreenCapture::ReadFrame();
  renderer->painter().SetShortcuts(true);
  int wrong = 0;
  for (int y = 0; y < Screen::height; ++y)
    for (int x = 0; x < Screen::width; ++x) wrong += fast->GetPixel(x, y) == plain->GetPixel(x, y) ? 0 : 1;
  EXPECT_EQ(wrong, 0);
}

}  // namespace
