// Sprites in the frame: draw order within a layer, layers above orders, tint, flips, culling
// masks, and the bounds they report.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

constexpr Rgba32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

std::shared_ptr<Sprite> Solid(Rgba32 c, int w = 100, int h = 100) {
  auto t = std::make_shared<Texture>(w, h);
  for (auto& p : t->MutablePixels()) p = c;
  t->Apply();
  return Sprite::Create(t, {0, 0, static_cast<float>(w), static_cast<float>(h)});
}

class RenderSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto o = GameObject::Create("Camera");
    camera = o->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;  // 100 frame pixels per world unit, (0, 0) at the centre
  }
  SpriteRenderer* Add(std::shared_ptr<Sprite> sprite, Vec3 at, int order, const char* layer = "Default") {
    auto o = GameObject::Create("Sprite");
    o->transform().localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = std::move(sprite);
    s->sortingOrder = order;
    s->sortingLayerName = layer;
    return s;
  }
  // Frame pixel at world point (x, y).
  Rgba32 At(float x, float y) {
    const Vec3 s = camera->WorldToScreenPoint({x, y, 0});
    return ScreenCapture::ReadFrame()->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(world);
  Camera* camera = nullptr;
};

TEST_F(RenderSpriteTest, HigherOrderCoversLowerWhateverTheTreeOrder) {
  Add(Solid(kRed), {0, 0, 0}, 5);
  Add(Solid(kBlue), {0.5f, 0, 0}, 2);  // overlaps the right half of the red square
  world.Frame();
  EXPECT_EQ(At(-0.25f, 0), kRed);
  EXPECT_EQ(At(0.25f, 0), kRed);
  EXPECT_EQ(At(0.75f, 0), kBlue);
  EXPECT_EQ(At(-0.75f, 0), kBlack);
}

TEST_F(RenderSpriteTest, EqualOrdersDrawInTreeOrderAndLayersComeBeforeOrders) {
  auto* first = Add(Solid(kRed), {0, 0, 0}, 0);
  Add(Solid(kBlue), {0.5f, 0, 0}, 0);
  world.Frame();
  EXPECT_EQ(At(0.25f, 0), kBlue);
  first->sortingLayerName = "Foreground";
  world.Frame();
  EXPECT_EQ(At(0.25f, 0), kRed);
  first->sortingLayerName = "Background";
  first->sortingOrder = 1000;
  world.Frame();
  EXPECT_EQ(At(0.25f, 0), kBlue);
}

TEST_F(RenderSpriteTest, TintMultipliesAndFlipsMirror) {
  // White left half, green right half; 2 x 1 world units. Scaled sprites are filtered, so the
  // pixels looked at are well inside the halves.
  auto t = std::make_shared<Texture>(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) t->SetPixel(x, y, x < 8 ? Rgba32{255, 255, 255, 255} : Rgba32{0, 255, 0, 255});
  t->Apply();
  auto* s = Add(Sprite::Create(t, {0, 0, 16, 8}, {0.5f, 0.5f}, 8.0f), {0, 0, 0}, 0);
  static_cast<Tintable*>(s)->SetTint({1, 0, 0, 1});
  world.Frame();
  EXPECT_EQ(At(-0.5f, 0), kRed);
  EXPECT_EQ(At(0.5f, 0), kBlack);
  s->SetTint(RgbaF::White());
  s->flipX = true;
  world.Frame();
  EXPECT_EQ(At(-0.5f, 0), (Rgba32{0, 255, 0, 255}));
  EXPECT_EQ(At(0.5f, 0), (Rgba32{255, 255, 255, 255}));
}

TEST_F(RenderSpriteTest, CamerasSeeOnlyTheLayersOfTheirMask) {
  const int middle = LayerMask::NameToLayer("MiddleCamera");
  auto* s = Add(Solid(kRed), {0, 0, 0}, 0);
  s->gameObject().SetLayer(middle);
  camera->cullingMask = ~(1 << middle);
  world.Frame();
  EXPECT_EQ(At(0, 0), kBlack);
  camera->cullingMask = 1 << middle;
  world.Frame();
  EXPECT_EQ(At(0, 0), kRed);
  s->SetEnabled(false);
  world.Frame();
  EXPECT_EQ(At(0, 0), kBlack);
}

TEST_F(RenderSpriteTest, WorldBoundsFollowPivotScaleAndRotation) {
  auto* s = Add(Solid(kRed, 200, 100), {1, 2, 0}, 0);  // 2 x 1 units
  s->sprite->pivot = {0, 0};
  Bounds b = s->WorldBounds();
  EXPECT_NEAR(b.min().x, 1, 1e-5);
  EXPECT_NEAR(b.max().x, 3, 1e-5);
  EXPECT_NEAR(b.max().y, 3, 1e-5);
  s->transform().localScale = {2, 2, 1};
  s->transform().localEulerAngles = {0, 0, 90};
  b = s->WorldBounds();  // now 2 wide (from y) and 4 high, turned about the bottom-left corner
  EXPECT_NEAR(b.min().x, -1, 1e-4);
  EXPECT_NEAR(b.max().x, 1, 1e-4);
  EXPECT_NEAR(b.max().y, 6, 1e-4);
}

}  // namespace
