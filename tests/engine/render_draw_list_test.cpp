// The draw list as the renderer consumes it, with hand-made batches: masks, clip rectangles,
// texture repeats, and batches from other sources (canvases) sorted with the world.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

constexpr RgbaF kWhite{1, 1, 1, 1};
constexpr Rgba32 kRed{255, 0, 0, 255}, kPaper{255, 255, 255, 255};

// A rectangle in reference-frame pixels (origin top-left) with uv 0..u1 across and 0..v1 down.
DrawBatch Rect(float x, float y, float w, float h, RgbaF colour, float u1 = 1, float v1 = 1) {
  DrawBatch b;
  const DrawVertex tl{{x, y}, colour, {0, 0}}, tr{{x + w, y}, colour, {u1, 0}}, br{{x + w, y + h}, colour, {u1, v1}},
      bl{{x, y + h}, colour, {0, v1}};
  b.vertices = {tl, tr, br, tl, br, bl};
  return b;
}

std::shared_ptr<MaskShape> MaskOver(float x, float y, float w, float h, std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<MaskShape>();
  m->texture = std::move(texture);
  const DrawBatch q = Rect(x, y, w, h, kWhite);
  m->quad[0] = q.vertices[0];
  m->quad[1] = q.vertices[1];
  m->quad[2] = q.vertices[2];
  m->quad[3] = q.vertices[5];
  return m;
}

class RenderDrawListTest : public ::testing::Test {
 protected:
  // Frame pixel at reference-frame point (x, y), counted from the top-left.
  Rgba32 At(int x, int y) { return frame->GetPixel(x, Screen::height - 1 - y); }
  void Draw(const DrawList& list) {
    renderer->DrawOntoFrame(list, kWhite);
    frame = renderer->ReadFrame();
  }
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(world);
  std::shared_ptr<Texture> frame;
};

TEST_F(RenderDrawListTest, MaskCutsChildrenToItsOpaquePixels) {
  // Mask over (100..300, 100..300): its texture is opaque in the left half, clear in the right
  // half, and half transparent in the bottom-left quarter.
  auto tex = std::make_shared<Texture>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      tex->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(x >= 2 ? 0 : (y < 2 ? 128 : 255))});
  tex->Apply();
  const auto mask = MaskOver(100, 100, 200, 200, tex);
  DrawList list;
  DrawBatch child = Rect(50, 50, 300, 300, {1, 0, 0, 1});
  child.mask = mask;
  list.Add(child);
  Draw(list);
  EXPECT_EQ(At(150, 150), kRed);      // opaque part of the mask
  EXPECT_EQ(At(250, 150), kPaper);    // clear part
  EXPECT_EQ(At(75, 75), kPaper);      // outside the mask altogether
  EXPECT_EQ(At(325, 200), kPaper);
  const Rgba32 half = At(150, 250);   // half transparent part
  EXPECT_GE(half.r, 250);
  EXPECT_NEAR(half.g, 127, 2);
}

TEST_F(RenderDrawListTest, MaskedChildrenKeepTheirOwnBlendingAndOrder) {
  const auto mask = MaskOver(100, 100, 200, 200, nullptr);  // no texture: the quad itself
  DrawList list;
  DrawBatch under = Rect(100, 100, 150, 150, {1, 0, 0, 1});
  DrawBatch over = Rect(150, 150, 200, 200, {0, 0, 1, 0.5f});
  under.mask = over.mask = mask;
  list.Add(under);
  list.Add(over);
  Draw(list);
  EXPECT_EQ(At(120, 120), kRed);
  const Rgba32 mixed = At(200, 200);  // half blue over red
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 127, 3);
  EXPECT_EQ(mixed.g, 0);
  EXPECT_EQ(At(320, 320), kPaper);  // the blue rectangle goes on past the mask
  // A translucent child over the paper alone keeps its colour: nothing darkens it.
  const Rgba32 light = At(280, 290);
  EXPECT_NEAR(light.r, 128, 3);
  EXPECT_NEAR(light.g, 128, 3);
  EXPECT_GE(light.b, 250);
}

TEST_F(RenderDrawListTest, ClipRectangleCutsABatch) {
  DrawList list;
  DrawBatch b = Rect(0, 0, 400, 400, {1, 0, 0, 1});
  b.clip = ClipRect{100, 50, 100, 100};
  list.Add(b);
  DrawBatch hidden = Rect(500, 500, 10, 10, {1, 0, 0, 1});
  hidden.clip = ClipRect{0, 0, 0, 0};
  list.Add(hidden);
  Draw(list);
  EXPECT_EQ(At(150, 100), kRed);
  EXPECT_EQ(At(99, 100), kPaper);
  EXPECT_EQ(At(150, 151), kPaper);
  EXPECT_EQ(At(505, 505), kPaper);
}

TEST_F(RenderDrawListTest, TextureCoordinatesBeyondOneRepeat) {
  // A texture red on the left, green on the right, repeated three times across 600 pixels.
  auto tex = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? kRed : Rgba32{0, 255, 0, 255});
  tex->Apply();
  DrawList list;
  DrawBatch b = Rect(100, 100, 600, 100, kWhite, 3, 1);
  // As two triangles of a skewed quad, so that no rectangle copy stands in for them.
  b.vertices[1].position.y += 1;
  b.vertices[2].position.y += 1;
  b.vertices[4].position.y += 1;
  b.texture = tex;
  list.Add(b);
  Draw(list);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(At(100 + 200 * k + 50, 150), kRed) << k;
    EXPECT_EQ(At(100 + 200 * k + 150, 150).g, 255) << k;
  }
}

TEST_F(RenderDrawListTest, CanvasBatchesSortWithTheWorldAndOverlaysComeLast) {
  auto camObject = GameObject::Create("Camera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = kWhite;
  // A world sprite over the frame's centre, in the Default layer.
  auto red = std::make_shared<Texture>(8, 8);
  for (auto& p : red->MutablePixels()) p = kRed;
  red->Apply();
  auto s = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  s->sprite = Sprite::Create(red, {0, 0, 8, 8}, {0.5f, 0.5f}, 8);  // 1 unit = 108 pixels
  const int id = DrawSources::Add([cam](DrawList& out) {
    DrawBatch behind = Rect(900, 480, 120, 120, {0, 0, 1, 1});  // a camera canvas behind it
    behind.key.layer = SortingLayer::Index("Background");
    behind.camera = cam;
    out.Add(behind);
    DrawBatch overlay = Rect(950, 530, 20, 20, {0, 1, 0, 1});
    overlay.key.band = 1;
    out.Add(overlay);
  });
  world.Frame();
  DrawSources::Remove(id);
  frame = renderer->ReadFrame();
  EXPECT_EQ(At(960, 500), kRed);                      // the sprite hides the canvas
  EXPECT_EQ(At(905, 485), (Rgba32{0, 0, 255, 255}));  // the canvas shows beside it
  EXPECT_EQ(At(960, 540), (Rgba32{0, 255, 0, 255}));  // the overlay is above both
  world.Frame();
  frame = renderer->ReadFrame();
  EXPECT_EQ(At(905, 485), kPaper);  // a removed source adds nothing
}

// A list lives from frame to frame and is cleared before every camera pass. Whatever mix of
// whole batches (sprites, canvases) and filled-in-place batches (lines) a pass has, the spare
// buffers never outnumber one pass's batches, and a line fills storage an earlier pass left.
TEST(DrawListSpares, NeverOutgrowOnePassAndAreReused) {
  struct Pass {
    int whole;
    int inPlace;
  };
  const Pass passes[] = {{5, 1}, {5, 1}, {0, 3}, {40, 0}, {2, 2}, {2, 2}, {0, 0}, {3, 1}};
  DrawList list;
  for (int frame = 0; frame < 50; ++frame) {
    const Pass& pass = passes[static_cast<std::size_t>(frame) % std::size(passes)];
    for (int i = 0; i < pass.whole; ++i) list.Add(Rect(10.0f * static_cast<float>(i), 0, 10, 10, kWhite));
    for (int i = 0; i < pass.inPlace; ++i) {
      DrawBatch& line = list.Next();
      EXPECT_TRUE(line.vertices.empty());
      line.vertices.resize(4096);  // a long scribble: big enough that keeping them all would show
    }
    list.Clear();
    EXPECT_LE(list.spareCount(), static_cast<std::size_t>(pass.whole + pass.inPlace)) << "frame " << frame;
  }
  // The same frame twice: the second pass's line gets the first pass's big buffer back.
  DrawList steady;
  for (int frame = 0; frame < 2; ++frame) {
    steady.Add(Rect(0, 0, 10, 10, kWhite));
    DrawBatch& line = steady.Next();
    if (frame == 1) {
      EXPECT_GE(line.vertices.capacity(), 4096u);
    }
    line.vertices.resize(4096);
    steady.Clear();
  }
}

}  // namespace
