// A camera drawing into a texture over the picture of another camera's view (Camera::backdrop):
// it shows what a camera of its own would show there, up to the softening of a scaled copy; a
// glide over strokes that stay as they are draws none of them again; and what changes under it
// shows at once, above what stayed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

constexpr int kGlassPixels = 128;

class RenderBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    under = MakeCamera("Under", 5.0f, nullptr);
    glass = MakeCamera("Glass", 1.5f, under);
    own = MakeCamera("Own", 1.5f, nullptr);
    // Their pictures are shown (by drawers no camera sees), so they are drawn every frame.
    for (const Camera* c : {glass, own}) {
      auto shown = GameObject::Create("Shown");
      shown->SetLayer(1);
      shown->AddComponent<SpriteRenderer>()->sprite =
          Sprite::Create(c->targetTexture, {0, 0, kGlassPixels, kGlassPixels});
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-3.0f, 3.0f), turn(-0.4f, 0.4f), channel(0.0f, 1.0f);
    for (int s = 0; s < 40; ++s) {
      std::vector<Vec3> points{{at(rng), at(rng), 0}};
      float a = at(rng);
      for (int i = 0; i < 30; ++i) {
        a += turn(rng);
        points.push_back(points.back() + Vec3(std::cos(a), std::sin(a), 0) * 0.1f);
      }
      Line(std::move(points), {channel(rng), channel(rng), channel(rng), 1.0f}, s);
    }
  }

  Camera* MakeCamera(const char* name, float size, Camera* backdrop) {
    auto o = GameObject::Create(name);
    o->transform().localPosition = {0, 0, -10};
    auto* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    c->backgroundColor = RgbaF::White();
    c->cullingMask = LayerMask::GetMask({"Default"});
    if (backdrop != nullptr) c->backdrop = backdrop;
    if (size < 5.0f) {
      c->aspect = 1.0f;
      c->targetTexture = std::make_shared<Texture>(kGlassPixels, kGlassPixels, name);
    }
    return c;
  }

  LineRenderer* Line(std::vector<Vec3> points, RgbaF colour, int order) {
    auto o = GameObject::Create("Line");
    auto* l = o->AddComponent<LineRenderer>();
    l->SetPositions(std::move(points));
    l->SetWidth(0.15f, 0.15f);
    l->colorGradient = Gradient::Solid(colour);
    l->numCapVertices = 4;
    l->numCornerVertices = 2;
    l->sortingOrder = order;
    return l;
  }

  void MoveGlasses(Vec2 to) {
    for (Camera* c : {glass, own}) c->transform().localPosition = {to.x, to.y, -10};
  }

  // Pixels of the two pictures whose colours differ by more than `by` in some channel, and the
  // mean difference per channel.
  struct Difference {
    int pixels = 0;
    double mean = 0;
  };
  Difference Compare(int by) const {
    Difference d;
    const auto& a = glass->targetTexture->GetPixels32();
    const auto& b = own->targetTexture->GetPixels32();
    for (std::size_t i = 0; i < a.size(); ++i) {
      const int dr = std::abs(a[i].r - b[i].r), dg = std::abs(a[i].g - b[i].g), db = std::abs(a[i].b - b[i].b);
      if (std::max({dr, dg, db}) > by) ++d.pixels;
      d.mean += dr + dg + db;
    }
    d.mean /= 3.0 * static_cast<double>(a.size());
    return d;
  }

  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(world);
  Camera* under = nullptr;
  Camera* glass = nullptr;
  Camera* own = nullptr;
};

TEST_F(RenderBackdropTest, ShowsWhatItsOwnDrawingShowsUpToAScaledCopysSoftening) {
  // The picture under the glass is the other camera's, at 108 pixels a unit, scaled to the
  // glass's 85: an edge softens by about a pixel (a channel differs by a little over one level
  // on average, by more than 32 levels at about one pixel in a hundred), and no pixel differs by
  // more than 96 levels, as it would where a stroke moved or went missing.
  for (const Vec2 at : {Vec2{0, 0}, Vec2{1.3f, -0.7f}, Vec2{-2.25f, 2.1f}, Vec2{0.017f, 0.031f}}) {
    MoveGlasses(at);
    world.RunFrames(2);
    const Difference d = Compare(96);
    EXPECT_EQ(d.pixels, 0) << at.x << ", " << at.y;
    EXPECT_LT(d.mean, 2.5) << at.x << ", " << at.y;
  }
  // Partly beyond the other camera's view, the glass draws everything itself.
  MoveGlasses({8.5f, 0});
  world.RunFrames(2);
  EXPECT_EQ(Compare(0).pixels, 0);
}

TEST_F(RenderBackdropTest, GlidingOverStillStrokesDrawsNoneOfThemAgain) {
  own->gameObject().SetActive(false);
  // On top of everything, a mark in a corner of the view, away from the glass: the batch on top
  // is left out of the picture (it is most often the stroke being drawn).
  Line({{-8.0f, -4.5f, 0}, {-7.8f, -4.5f, 0}}, {0, 0, 0, 1}, 1000);
  MoveGlasses({0.5f, 0.5f});
  world.RunFrames(3);  // the picture under it is made
  for (int i = 1; i <= 5; ++i) {
    MoveGlasses({0.5f + 0.05f * static_cast<float>(i), 0.5f});
    world.Frame();
    // The copy of the picture under it, two triangles, and nothing else.
    EXPECT_EQ(renderer->lastStats().triangles, 2) << "frame " << i;
  }
}

TEST_F(RenderBackdropTest, WhatChangesUnderItShowsAtOnceAboveWhatStayed) {
  MoveGlasses({0, 0});
  world.RunFrames(3);
  // A stroke being drawn across the middle, on top, growing frame by frame; and then one of the
  // still strokes beneath taken away.
  LineRenderer* drawn = Line({{-1.2f, 0.2f, 0}, {-1.0f, 0.2f, 0}}, {0, 0, 0, 1}, 100);
  for (int i = 0; i < 6; ++i) {
    drawn->SetPositionCount(drawn->positionCount() + 1);
    drawn->SetPosition(drawn->positionCount() - 1, {-1.0f + 0.4f * static_cast<float>(i + 1), 0.2f, 0});
    world.Frame();
    const Difference d = Compare(96);
    EXPECT_EQ(d.pixels, 0) << "frame " << i;
    EXPECT_LT(d.mean, 2.5) << "frame " << i;
  }
  for (auto* line : GameObject::FindObjectsOfType<LineRenderer>()) {
    const Vec3 start = line->GetPosition(0);
    if (line == drawn || std::abs(start.x) > 1.0f || std::abs(start.y) > 1.0f) continue;
    line->gameObject().SetActive(false);
    break;
  }
  world.Frame();
  EXPECT_EQ(Compare(96).pixels, 0) << "a stroke taken away";
}

}  // namespace
