// Lines in the frame: round caps that are round, flat caps, soft edges, widths and colours along
// the line, corners, tiling, dots, and the colour gradient itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

constexpr float kPixel = 0.01f;  // world units per frame pixel with the camera below

class RenderLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto o = GameObject::Create("Camera");
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;  // world (0, 0) at the frame's centre
    cam->backgroundColor = {1, 1, 1, 1};
  }
  LineRenderer* Line(std::vector<Vec3> points, float width, int caps = 0, int corners = 0) {
    auto o = GameObject::Create("Line");
    auto* l = o->AddComponent<LineRenderer>();
    l->SetPositions(std::move(points));
    l->SetWidth(width, width);
    l->colorGradient = Gradient::Solid({0, 0, 0, 1});
    l->numCapVertices = caps;
    l->numCornerVertices = corners;
    return l;
  }
  void Draw() {
    world.Frame();
    frame = ScreenCapture::ReadFrame();
  }
  // How much of the frame pixel holding world point (x, y) the black line covers, 0..1.
  float Ink(float x, float y) const {
    const int px = static_cast<int>(std::floor(x / kPixel + Screen::width / 2.0f));
    const int py = static_cast<int>(std::floor(y / kPixel + Screen::height / 2.0f));
    return 1.0f - static_cast<float>(frame->GetPixel(px, py).r) / 255.0f;
  }
  // Ink summed up a column of pixels from y0 to y1: the line's thickness there, in pixels.
  float Thickness(float x, float y0 = -0.5f, float y1 = 0.5f) const {
    float sum = 0;
    for (float y = y0; y < y1; y += kPixel) sum += Ink(x, y + kPixel / 2);
    return sum;
  }
  World world;
  std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(world);
  std::shared_ptr<Texture> frame;
};

TEST_F(RenderLineTest, RoundCapsAreRoundAtEveryAngle) {
  Line({{-2, 0, 0}, {2, 0, 0}}, 1.0f, 1);  // a radius of 50 pixels; even 1 cap vertex is round
  Draw();
  constexpr float r = 0.5f;
  for (int deg = 90; deg <= 270; deg += 10) {
    const float a = static_cast<float>(deg) * std::numbers::pi_v<float> / 180.0f;
    EXPECT_GT(Ink(-2 + (r - 2 * kPixel) * std::cos(a), (r - 2 * kPixel) * std::sin(a)), 0.99f) << deg << " deg inside";
    EXPECT_LT(Ink(-2 + (r + 2 * kPixel) * std::cos(a), (r + 2 * kPixel) * std::sin(a)), 0.01f) << deg << " deg outside";
  }
  // Where a flat end would have its corner, nothing.
  EXPECT_LT(Ink(-2.45f, 0.45f), 0.01f);
  EXPECT_LT(Ink(2.45f, -0.45f), 0.01f);
}

TEST_F(RenderLineTest, FlatCapsEndSquareAtTheEndPoints) {
  Line({{-2, 0, 0}, {2, 0, 0}}, 1.0f, 0);
  Draw();
  EXPECT_GT(Ink(1.97f, 0.47f), 0.99f);   // the square corner is filled
  EXPECT_LT(Ink(2.03f, 0.0f), 0.01f);    // and nothing beyond the end
  EXPECT_LT(Ink(-2.03f, 0.0f), 0.01f);
}

TEST_F(RenderLineTest, EdgesAreSoftAndTheWidthIsKept) {
  // 20.3 pixels wide, so its edges fall inside pixels.
  Line({{-2, 0.0012f, 0}, {2, 0.0012f, 0}}, 0.203f);
  // A slanted one, whose edge crosses pixels at every position along it.
  Line({{-2, 1.0f, 0}, {2, 1.6f, 0}}, 0.2f);
  Draw();
  EXPECT_NEAR(Thickness(-1.0f), 20.3f, 0.5f);
  // Along the slanted line's upper edge nearly every column has a pixel that is part covered:
  // no staircase stepping straight from ink to paper.
  int soft = 0, columns = 0;
  for (float x = -1.5f; x < 1.5f; x += kPixel, ++columns) {
    const float centre = 1.3f + 0.15f * (x + kPixel / 2);
    bool partial = false;
    for (float y = centre; y < centre + 0.2f; y += kPixel) {
      const float ink = Ink(x + kPixel / 2, y);
      partial = partial || (ink > 0.05f && ink < 0.95f);
    }
    soft += partial ? 1 : 0;
  }
  EXPECT_GT(soft, columns * 85 / 100);
  EXPECT_NEAR(Thickness(0, 1, 1.6f), 20.0f / std::cos(std::atan(0.15f)), 0.5f);
}

TEST_F(RenderLineTest, WidthAndColourChangeAlongTheLine) {
  auto* l = Line({{-3, 0, 0}, {3, 0, 0}}, 1.0f);
  l->SetWidth(1.0f, 0.2f);
  l->colorGradient = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
  Draw();
  auto at = [&](float x) { return frame->GetPixel(static_cast<int>(x / kPixel + 960), 540); };
  EXPECT_GT(at(-2.9f).r, 240);
  EXPECT_LT(at(-2.9f).b, 15);
  EXPECT_NEAR(at(0).r, 128, 4);
  EXPECT_NEAR(at(0).b, 128, 4);
  EXPECT_GT(at(2.9f).b, 240);
  // Thickness in pixels, measured as how much of each column is not white.
  auto thickness = [&](float x) {
    float sum = 0;
    for (int y = 400; y < 680; ++y) {
      const Rgba32 p = frame->GetPixel(static_cast<int>(x / kPixel + 960), y);
      sum += 1.0f - static_cast<float>(std::min(p.g, std::max(p.r, p.b))) / 255.0f;
    }
    return sum;
  };
  EXPECT_NEAR(thickness(-1.5f), 100 - 80 * 0.25f, 1.0f);
  EXPECT_NEAR(thickness(1.5f), 100 - 80 * 0.75f, 1.0f);
}

TEST_F(RenderLineTest, GradientKeysShowEvenOnOneLongSegment) {
  auto* l = Line({{-3, 0, 0}, {3, 0, 0}}, 0.5f);
  Gradient g;
  g.SetKeys({{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {1, 1}});
  l->colorGradient = g;
  Draw();
  const Rgba32 middle = frame->GetPixel(960, 540);
  EXPECT_GT(middle.g, 245);
  EXPECT_LT(middle.r, 10);
}

TEST_F(RenderLineTest, RoundCornersAreRoundAndMitredOnesSquare) {
  // A right-angle turn at the origin; the outer corner is at the lower right.
  auto* mitred = Line({{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 1.0f, 0, 0);
  Draw();
  EXPECT_GT(Ink(0.45f, -0.45f), 0.99f);
  mitred->numCornerVertices = 3;
  Draw();
  EXPECT_LT(Ink(0.45f, -0.45f), 0.01f);
  EXPECT_GT(Ink(0.33f, -0.33f), 0.99f);  // 0.467 from the corner: inside the round part
}

TEST_F(RenderLineTest, TapWithRoundCapsMakesARoundDot) {
  auto* dot = Line({{1, 1, 0}, {1, 1, 0}}, 0.6f, 5);
  Draw();
  EXPECT_GT(Ink(1, 1), 0.99f);
  EXPECT_GT(Ink(1.27f, 1), 0.99f);
  EXPECT_GT(Ink(1, 0.73f), 0.99f);
  EXPECT_LT(Ink(1.25f, 1.25f), 0.01f);  // 0.354 from the centre: outside the radius of 0.3
  dot->numCapVertices = 0;
  Draw();
  EXPECT_LT(Ink(1, 1), 0.01f);
}

TEST_F(RenderLineTest, HairlinesFadeInsteadOfVanishing) {
  Line({{-2, 0.005f, 0}, {2, 0.005f, 0}}, 0.003f);  // a third of a pixel
  Draw();
  EXPECT_NEAR(Thickness(0), 0.3f, 0.15f);
}

TEST_F(RenderLineTest, TileRepeatsTheTextureAlongTheLineAndStretchSpansItOnce) {
  // Left half black, right half white.
  auto t = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t->SetPixel(x, y, x < 4 ? Rgba32{0, 0, 0, 255} : Rgba32{255, 255, 255, 255});
  t->Apply();
  auto* l = Line({{-2, 0, 0}, {2, 0, 0}}, 0.5f);
  l->colorGradient = Gradient::Solid(RgbaF::White());
  l->material = Material::Create();
  l->material->mainTexture = t;
  auto blackRuns = [&] {
    int runs = 0;
    bool inRun = false;
    for (float x = -1.99f; x < 2; x += kPixel) {
      const bool black = Ink(x, 0) > 0.5f;
      if (black && !inRun) ++runs;
      inRun = black;
    }
    return runs;
  };
  Draw();
  EXPECT_EQ(blackRuns(), 1);
  EXPECT_GT(Ink(-1.5f, 0), 0.95f);
  EXPECT_LT(Ink(1.5f, 0), 0.05f);
  l->textureMode = LineTextureMode::Tile;
  Draw();
  EXPECT_EQ(blackRuns(), 8);  // 4 units long, one repeat per 0.5 of width
  EXPECT_GT(Ink(-2 + 0.125f, 0), 0.95f);
  EXPECT_LT(Ink(-2 + 0.375f, 0), 0.05f);
}

// A picture laid still under its lines: each line shows the part of the picture it covers, the
// right way up, whatever its own length and direction.
TEST_F(RenderLineTest, WorldLaysThePictureUnderTheLineWhereItLies) {
  // Black in the upper left quarter only (row 0 is the bottom row).
  auto t = std::make_shared<Texture>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) t->SetPixel(x, y, x < 4 && y >= 4 ? Rgba32{0, 0, 0, 255} : Rgba32{255, 255, 255, 255});
  t->Apply();
  const auto overPicture = [&](std::vector<Vec3> points) {
    auto* l = Line(std::move(points), 0.3f, 8);
    l->colorGradient = Gradient::Solid(RgbaF::White());
    l->material = Material::Create();
    l->material->mainTexture = t;
    l->textureMode = LineTextureMode::World;
    l->pictureMin = {-1.5f, -1.0f};  // the picture's middle at x = -0.5
    l->pictureSize = {2.0f, 2.0f};
  };
  overPicture({{-1.4f, 0.5f, 0}, {0.4f, 0.5f, 0}});
  overPicture({{0.4f, -0.5f, 0}, {-1.4f, -0.5f, 0}});
  overPicture({{-1.0f, -0.9f, 0}, {-1.0f, 0.9f, 0}});
  Draw();
  struct Point {
    float x, y;
    bool black;
  };
  for (const Point p : {Point{-1.2f, 0.5f, true}, {-0.6f, 0.5f, true}, {-0.4f, 0.5f, false}, {0.3f, 0.5f, false},
                        {-1.2f, -0.5f, false}, {-0.6f, -0.5f, false}, {-1.0f, 0.05f, true}, {-1.0f, -0.05f, false}})
    EXPECT_EQ(Ink(p.x, p.y) > 0.5f, p.black) << p.x << ", " << p.y;
}

TEST_F(RenderLineTest, LocalPositionsFollowTheTransform) {
  auto* l = Line({{0, 0, 0}, {1, 0, 0}}, 0.2f);
  l->useWorldSpace = false;
  l->transform().localPosition = {-3, 2, 0};
  l->transform().localScale = {2, 2, 1};
  Draw();
  EXPECT_GT(Ink(-1.1f, 2), 0.99f);
  EXPECT_LT(Ink(-0.9f, 2), 0.01f);
  const Bounds b = l->WorldBounds();
  EXPECT_NEAR(b.max().x, -0.9f, 1e-4);
}

TEST_F(RenderLineTest, ChangesAfterAFrameShowInTheNext) {
  // Each change is made after the line has been drawn once, and must show in the next frame.
  struct Change {
    const char* what;
    std::function<void(LineRenderer&, Camera&)> apply;
    float x, y;    // a world point that changes
    bool inkAfter;  // ink there after the change
  };
  const Change changes[] = {
      {"position", [](LineRenderer& l, Camera&) { l.SetPosition(1, {2, 1, 0}); }, 1.9f, 0.95f, true},
      {"width", [](LineRenderer& l, Camera&) { l.SetWidth(0.6f, 0.6f); }, 0, 0.25f, true},
      {"colour", [](LineRenderer& l, Camera&) { l.colorGradient = Gradient::Solid({1, 1, 1, 1}); }, 0, 0, false},
      {"tint", [](LineRenderer& l, Camera&) { l.SetTint({1, 1, 1, 0}); }, 0, 0, false},
      {"caps", [](LineRenderer& l, Camera&) { l.numCapVertices = 4; }, 2.07f, 0, true},
      // A stale triangulation would stay at the old screen place, now world (0, 1).
      {"camera", [](LineRenderer&, Camera& c) { c.transform().localPosition = {0, 1, 0}; }, 0, 0, true},
      {"transform", [](LineRenderer& l, Camera&) {
         l.useWorldSpace = false;
         l.transform().localPosition = {0, 1, 0};
       }, 0, 1, true},
  };
  for (const Change& c : changes) {
    auto* l = Line({{-2, 0, 0}, {2, 0, 0}}, 0.2f);
    Camera* cam = Camera::main();
    Draw();
    c.apply(*l, *cam);
    Draw();
    const Vec3 s = cam->WorldToScreenPoint({c.x, c.y, 0});
    const float ink = 1.0f - frame->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)).r / 255.0f;
    EXPECT_EQ(ink > 0.5f, c.inkAfter) << c.what;
    GameObject::DestroyImmediate(&l->gameObject());
    cam->transform().localPosition = {};
  }
}

// A second camera (the magnifier) has its own triangles of the line while it draws it every
// frame; once it stops, the line gives them up instead of holding them for the rest of its life.
TEST_F(RenderLineTest, TrianglesACameraStoppedAskingForAreLetGo) {
  auto* l = Line({{-2, 0, 0}, {2, 0, 0}}, 0.2f, 4);
  auto o = GameObject::Create("Magnifier");
  auto* magnifier = o->AddComponent<Camera>();
  magnifier->orthographicSize = 1;
  o->SetActive(false);  // asked by hand below, not by the frame
  auto ask = [&] {
    DrawList list;
    l->AppendBatches(list, CameraView::Of(*magnifier));
    return list.batches().at(0).keptVertices;
  };
  Draw();
  const std::weak_ptr<const std::vector<DrawVertex>> kept = ask();
  for (int i = 0; i < 3; ++i) {
    Draw();
    EXPECT_EQ(ask(), kept.lock()) << "asked every frame, the same triangles serve";
  }
  Draw();
  Draw();
  EXPECT_TRUE(kept.expired());
  EXPECT_GT(Ink(0, 0), 0.99f) << "the screen's camera still draws the line";
}

TEST(GradientTest, EvaluateBlendsBetweenKeysAndHoldsPastTheEnds) {
  Gradient g;
  // Keys out of order on purpose: the order of the lists must not matter.
  g.SetKeys({{{0, 0, 1, 1}, 0.8f}, {{1, 0, 0, 1}, 0.2f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  struct Case {
    float t;
    RgbaF want;
  };
  const Case cases[] = {{-1, {1, 0, 0, 1}},    {0.2f, {1, 0, 0, 0.8f}}, {0.5f, {0.5f, 0, 0.5f, 0.5f}},
                        {0.8f, {0, 0, 1, 0.2f}}, {2, {0, 0, 1, 0}}};
  for (const Case& c : cases) {
    const RgbaF got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.want.r, 1e-5) << c.t;
    EXPECT_NEAR(got.b, c.want.b, 1e-5) << c.t;
    EXPECT_NEAR(got.a, c.want.a, 1e-5) << c.t;
  }
  g.mode = Gradient::Mode::Fixed;
  EXPECT_EQ(g.Evaluate(0.5f).b, 1.0f);  // the next key's colour, unblended
  const Gradient empty{{}, {}, Gradient::Mode::Blend};
  EXPECT_EQ(empty.Evaluate(0.3f), RgbaF::White());
}

}  // namespace
