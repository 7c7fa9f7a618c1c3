// Screenshots and frame read-back of a small headless scene: strokes of every cap and corner
// kind, a textured tile stroke and sprites, written as PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/driver/script_driver.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// The returned pointer is used after the local handle o is gone, so the object has to be kept
// alive elsewhere; callers only adjust the line and never delete it. One width serves both ends,
// and the points are moved in from the by-value parameter.
LineRenderer* AddLine(const std::string& name, std::vector<Vec3> points, float width, RgbaF colour, int caps,
                      int corners) {
  auto o = GameObject::Create(name);
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions(std::move(points));
  line->SetWidth(width, width);
  line->colorGradient = Gradient::Solid(colour);
  line->numCapVertices = caps;
  line->numCornerVertices = corners;
  return line;
}

// A small scene of the kinds of strokes the drawing board makes.
void BuildScene() {
  // Create is given no world, so the caller must have constructed its World before this runs.
  auto cam = GameObject::Create("Main Camera");
  cam->SetTag(Camera::kMainCameraTag);
  auto* c = cam->AddComponent<Camera>();
  c->backgroundColor = {1, 1, 1, 1};
  std::vector<Vec3> wave;
  for (int i = 0; i <= 60; ++i) {
    // The 61 points run from -7.5 to 7.5 in steps of 0.25; i = 30 gives x = 0, where the sine
    // vanishes and y is exactly 2.5.
    const float x = -7.5f + 15.0f * static_cast<float>(i) / 60.0f;
    wave.push_back({x, 2.5f + std::sin(x * 1.3f) * 1.2f});
  }
  // The solid red passed here is only a placeholder, since the gradient assigned below replaces
  // it.
  auto* w = AddLine("Wave", wave, 0.6f, {0.9f, 0.2f, 0.3f, 1}, 5, 5);
  Gradient g;
  // Colour and alpha have separate key lists: the colour changes at 0, 0.5 and 1, while alpha
  // falls from 1 to 0.4 over the whole length.
  g.SetKeys({{{0.1f, 0.3f, 0.9f, 1}, 0}, {{0.2f, 0.8f, 0.3f, 1}, 0.5f}, {{0.95f, 0.7f, 0.1f, 1}, 1}},
            {{1, 0}, {0.4f, 1}});
  w->colorGradient = g;
  AddLine("Zigzag", {{-7, -1}, {-5, 0.5f}, {-3, -1}, {-1, 0.5f}}, 0.3f, {0.1f, 0.1f, 0.1f, 1}, 0, 0);
  AddLine("Round zigzag", {{0, -1}, {2, 0.5f}, {4, -1}, {6, 0.5f}}, 0.3f, {0.1f, 0.5f, 0.1f, 1}, 4, 4);
  // The two points are only about 0.02 units apart against a width of 0.8, so the caps make up
  // nearly the whole shape.
  AddLine("Dot", {{-6, -3}, {-6.015f, -3.015f}}, 0.8f, {0.6f, 0.1f, 0.7f, 1}, 5, 0);
  AddLine("Hairline", {{-4, -3.5f}, {7, -2.5f}}, 0.005f, {0, 0, 0, 1}, 0, 0);

  auto stripes = std::make_shared<Texture>(4, 4, "Stripes");
  // Columns 0 and 1 are orange and columns 2 and 3 blue, so the pattern repeats every four texels
  // along x.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) stripes->SetPixel(x, y, x < 2 ? Rgba32{255, 140, 0, 255} : Rgba32{40, 40, 200, 255});
  // Pixels set on a texture reach the renderer only once applied.
  stripes->Apply();
  auto* tiled = AddLine("Tiled", {{-4, -4.3f}, {7, -4.3f}}, 0.5f, {1, 1, 1, 1}, 0, 0);
  tiled->material = Material::Create();
  tiled->material->mainTexture = stripes;
  tiled->textureMode = LineTextureMode::Tile;
}

TEST(RenderScreenshotTest, SceneIsWrittenAsPngAtTheEndOfTheFrame) {
  World world;
  // Declared after the world, so it is destroyed first, while the world it was given still exists.
  auto renderer = Renderer::CreateHeadless(world);
  ASSERT_NE(renderer, nullptr);
  BuildScene();
  const auto dir = testsupport::FreshDir("scene");
  const auto file = dir / "scene.png";
  // This only records the request; the file appears during the next Frame call.
  ScreenCapture::CaptureScreenshot(file.string());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the frame is drawn";
  world.Frame();
  // The file holds the frame as drawn, pixel for pixel.
  const ImageResult image = LoadImageFile(file);
  ASSERT_TRUE(image) << image.error;
  // No frame runs between the capture and this read, so both see the same picture.
  const auto frame = ScreenCapture::ReadFrame();
  ASSERT_EQ(image.texture->width(), Screen::width);
  ASSERT_EQ(image.texture->height(), Screen::height);
  EXPECT_TRUE(image.texture->GetPixels32() == frame->GetPixels32());
  // Rows count from the bottom, so 540 + 250 lies above the centre, inside the stroke of width
  // 0.6.
  EXPECT_NE(frame->GetPixel(960, 540 + 250), (Rgba32{255, 255, 255, 255})) << "the wave crosses world (0, 2.5)";
  // Nothing more is written by later frames.
  std::filesystem::rename(file, dir / "scene_seen.png");
  // The first picture was moved away, so a file under the old name could only come from this frame
  // repeating a request already served.
  world.Frame();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RenderScreenshotTest, RelativeNamesGoToTheDataFolder) {
  World world;
  auto renderer = Renderer::CreateHeadless(world);
  const auto dir = testsupport::FreshDir("data");
  // The folder is set before the capture is requested, and the bare file name must then resolve
  // against it.
  App::SetDataDir(dir);
  ScreenCapture::CaptureScreenshot("Screenshot91502.png");
  world.Frame();
  EXPECT_TRUE(std::filesystem::exists(dir / "Screenshot91502.png"));
}

TEST(RenderScreenshotTest, DriverTakesScreenshotsAndPlacesWorldDrawersInTheTreeDump) {
  World world;
  auto renderer = Renderer::CreateHeadless(world);
  auto cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->orthographicSize = 5.4f;  // 100 pixels per unit, (0, 0) at the centre
  auto tex = std::make_shared<Texture>(200, 100);
  for (auto& p : tex->MutablePixels()) p = {255, 0, 0, 255};
  tex->Apply();
  auto sprite = GameObject::Create("Red");
  sprite->transform().localPosition = {1, 1, 0};
  sprite->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex, {0, 0, 200, 100});
  world.Frame();

  ScriptDriver driver(world);
  const auto file = testsupport::FreshDir("driver") / "shot.png";
  // An empty result means the command succeeded. The test runs no frame of its own before loading
  // the file, so the command must have finished writing it on return.
  EXPECT_EQ(driver.RunLine("screenshot " + file.string()), std::nullopt);
  const ImageResult image = LoadImageFile(file);
  ASSERT_TRUE(image) << image.error;
  EXPECT_EQ(image.texture->GetPixel(1060, 640), (Rgba32{255, 0, 0, 255}));  // world (1, 1)
  // This is world (1, 0), half a unit below the sprite's lower edge at y = 0.5, so the background
  // shows.
  EXPECT_EQ(image.texture->GetPixel(1060, 540), (Rgba32{0, 0, 0, 255}));

  // 2 x 1 units centred on (1, 1): world x 0..2 and y 0.5..1.5, so frame x 960..1160 and
  // y 390..490 from the top.
  const auto tree = nlohmann::json::parse(driver.TreeJson());
  bool found = false;
  for (const auto& entry : tree) {
    if (entry["name"] != "Red") continue;
    found = true;
    ASSERT_TRUE(entry["screen_rect"].is_array()) << entry.dump();
    // The order is left, top, width, height, with y counted from the top, unlike GetPixel: the
    // upper edge at world y 1.5 gives 540 - 150 = 390.
    const std::vector<float> want = {960, 390, 200, 100};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(entry["screen_rect"][i].get<float>(), want[i], 0.01f) << i;
  }
  // Without this check a dump lacking the sprite would pass, as the loop would compare nothing.
  EXPECT_TRUE(found);
}

TEST(RenderScreenshotTest, WithoutARendererNothingIsReadAndAnErrorIsLogged) {
  World world;
  EXPECT_EQ(ScreenCapture::ReadFrame(), nullptr);
  ScreenCapture::CaptureScreenshot("never.png");
  // The count is exact, so one further line from the world or from either call fails the test.
  EXPECT_EQ(Log::Lines().size(), 2u);
  EXPECT_TRUE(Log::Lines()[0].error);
}

}  // namespace
