// Texture storage. Textures put away while off screen: every pixel comes back as it was,
// whatever the picture holds, and the renderer puts away what it has not drawn for a while and
// shows it again the same, pixel for pixel. Shrunk copies for pictures always drawn small.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

using Paint = std::function<Rgba32(int x, int y)>;

std::shared_ptr<Texture> Painted(int w, int h, const Paint& paint) {
  auto t = std::make_shared<Texture>(w, h, "Painted");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, paint(x, y));
  t->Apply();
  return t;
}

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v & 0xff); }

struct Case {
  const char* name;
  int width, height;
  Paint paint;
  bool shrinks;  // whether the packed form is smaller, so the texture is put away
};

// A colouring page in small: white, black outlines with a grey rim, a filled region, a clear
// border.
Rgba32 Page(int x, int y) {
  if (x < 2 || y < 2) return {0, 0, 0, 0};
  const int d = (x - 40) * (x - 40) + (y - 30) * (y - 30);
  if (d < 300) return {250, 120, 30, 255};
  if (d < 330) return {0, 0, 0, 255};
  if (d < 340) return {128, 128, 128, 255};
  return {255, 255, 255, 255};
}

const Case kCases[] = {
    {"one colour", 64, 64, [](int, int) { return Rgba32{255, 255, 255, 255}; }, true},
    {"colouring page", 97, 61, Page, true},
    {"noise", 33, 17, [](int x, int y) { return Rgba32{Byte(x * 7 + y * 13), Byte(x * y), Byte(x ^ y), Byte(x + y)}; }, false},
    {"runs of two", 20, 3, [](int x, int) { return Rgba32{Byte(x / 2 * 40), 0, 0, 255}; }, false},
    {"runs and single pixels", 50, 9,
     [](int x, int y) { return (x + y) % 7 == 0 ? Rgba32{Byte(x), Byte(y), 1, 255} : Rgba32{9, 9, 9, 9}; }, true},
    {"one pixel", 1, 1, [](int, int) { return Rgba32{1, 2, 3, 4}; }, false},
    {"one row of three", 3, 1, [](int, int) { return Rgba32{0, 0, 0, 0}; }, true},
};

TEST(TextureStow, EveryPixelComesBackAsItWas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto t = Painted(c.width, c.height, c.paint);
    const auto before = t->GetPixels32();
    const auto bytes = t->heldBytes();
    const auto version = t->version();
    t->Stow();
    EXPECT_EQ(t->stowed(), c.shrinks);
    if (c.shrinks) {
      EXPECT_LT(t->heldBytes() * 4, bytes * 3);
    }
    t->Stow();  // twice is once
    EXPECT_EQ(t->GetPixels32(), before);
    EXPECT_FALSE(t->stowed());
    EXPECT_EQ(t->version(), version);  // it shows the same, so nothing is uploaded again
  }
}

TEST(TextureStow, EveryWayInTakesThePixelsOut) {
  const auto expected = Painted(97, 61, Page);
  const std::vector<std::pair<const char*, std::function<void(Texture&)>>> ways = {
      {"one pixel read", [](Texture& t) { EXPECT_EQ(t.GetPixel(40, 30), (Rgba32{250, 120, 30, 255})); }},
      {"one pixel written", [](Texture& t) { t.SetPixel(0, 0, {0, 0, 0, 0}); }},
      {"bulk writer", [](Texture& t) { t.MutablePixels()[0] = {0, 0, 0, 0}; }},
      {"copy", [](Texture& t) { t = Texture(t); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    auto t = Painted(97, 61, Page);
    t->Stow();
    ASSERT_TRUE(t->stowed());
    way(*t);
    EXPECT_EQ(t->GetPixels32(), expected->GetPixels32());
  }
  // New pixels replace the stowed ones outright.
  auto t = Painted(97, 61, Page);
  t->Stow();
  std::vector<Rgba32> grey(97u * 61u, Rgba32{7, 7, 7, 255});
  ASSERT_TRUE(t->SetPixels32(grey));
  EXPECT_FALSE(t->stowed());
  EXPECT_EQ(t->GetPixels32(), grey);
  t->Stow();
  EXPECT_FALSE(t->SetPixels32({}));  // a wrong size is still refused, and nothing is lost
  EXPECT_EQ(t->GetPixels32(), grey);
}

// The renderer puts a texture away once it has not been drawn for a while; shown again it
// draws the frame it drew before, and a fill made while it was away shows too.
TEST(TextureStow, PutAwayByTheRendererAndShownAgainTheSame) {
  World world;
  auto renderer = Renderer::CreateHeadless(world);
  auto cameraObject = GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = Screen::height / 200.0f;
  const auto t = Painted(97, 61, Page);
  auto o = GameObject::Create("Picture");
  o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(t, {0, 0, 97, 61});
  world.Frame();
  const auto shown = ScreenCapture::ReadFrame();
  ASSERT_NE(shown, nullptr);

  o->SetActive(false);
  world.RunFrames(static_cast<int>(Painter::kIdleSweeps) + 2);
  EXPECT_TRUE(t->stowed());
  o->SetActive(true);
  world.Frame();
  EXPECT_EQ(ScreenCapture::ReadFrame()->GetPixels32(), shown->GetPixels32());

  o->SetActive(false);
  world.RunFrames(static_cast<int>(Painter::kIdleSweeps) + 2);
  ASSERT_TRUE(t->stowed());
  t->SetPixel(40, 30, {0, 0, 255, 255});
  t->ApplyRect(40, 30, 1, 1);
  o->SetActive(true);
  world.Frame();
  auto expected = shown->GetPixels32();
  const auto after = ScreenCapture::ReadFrame();
  int changed = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) changed += expected[i] != after->GetPixels32()[i];
  EXPECT_GT(changed, 0);
  t->SetPixel(40, 30, {250, 120, 30, 255});
  t->ApplyRect(40, 30, 1, 1);
  world.Frame();
  EXPECT_EQ(ScreenCapture::ReadFrame()->GetPixels32(), expected);
}

TEST(ShrunkCopy, AveragesWhatEachPixelCovers) {
  struct Shrink {
    const char* name;
    int width, height, maxSide;
    Paint paint;
    int wantWidth, wantHeight;
    Rgba32 want;  // every pixel of the copy
  };
  const Rgba32 red{200, 0, 0, 255};
  const Shrink cases[] = {
      {"one colour", 90, 90, 30, [&](int, int) { return red; }, 30, 30, red},
      {"black and white squares", 64, 64, 16, [](int x, int y) { return ((x ^ y) & 1) ? Rgba32{255, 255, 255, 255} : Rgba32{0, 0, 0, 255}; },
       16, 16, {128, 128, 128, 255}},
      // Clear pixels carry no colour into the average, only their share of the coverage.
      {"red beside clear", 40, 40, 20, [&](int x, int) { return x % 2 == 0 ? red : Rgba32{0, 0, 0, 0}; }, 20, 20,
       {200, 0, 0, 128}},
      {"wide, by a share that is not whole", 300, 100, 120, [&](int, int) { return red; }, 120, 40, red},
  };
  for (const Shrink& c : cases) {
    SCOPED_TRACE(c.name);
    const auto source = Painted(c.width, c.height, c.paint);
    const auto small = ShrunkCopy(*source, c.maxSide);
    ASSERT_EQ(small->width(), c.wantWidth);
    ASSERT_EQ(small->height(), c.wantHeight);
    int wrong = 0;
    for (const Rgba32& p : small->GetPixels32()) wrong += p != c.want;
    EXPECT_EQ(wrong, 0);
  }
  // A picture that fits is copied as it is, into a texture of its own.
  const auto fits = Painted(97, 61, Page);
  const auto copy = ShrunkCopy(*fits, 97);
  EXPECT_NE(copy, fits);
  EXPECT_EQ(copy->GetPixels32(), fits->GetPixels32());
}

}  // namespace
