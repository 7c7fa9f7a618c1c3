// Canvas drawing: the batches the renderer gets, in reference-frame pixels from the top-left,
// with tints, fills, effects, clips and masks, and camera-drawn canvases that follow their camera.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_service.h"
#include "engine/world.h"
#include "platform/ui.h"

using namespace engine;

namespace {

// Gives every test a world with one canvas in it. A test adds images through MakeImage, changes
// their components directly, and calls Batches to see the draw data that results, mostly without a
// renderer.
class UiDrawTest : public ::testing::Test {
 protected:
  UiDrawTest() {
    auto c = GameObject::Create("Canvas");
    // The render mode is left at its default, which the tests below see as an overlay: band 1 and
    // no camera.
    c->AddComponent<Canvas>();
    canvas = c.get();
  }

  // An image centred on a screen point (y up), on the overlay canvas unless a parent is given.
  Image& MakeImage(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    // The centre is set as an absolute position after parenting, so a child is given in the same
    // screen points as its parent: a child at {960, 540} under a view at {960, 540} sits on the
    // view's centre, not offset from it.
    auto o = GameObject::Create(name, parent != nullptr ? parent : canvas);
    auto* image = o->AddComponent<Image>();
    RectTransform::Require(*o).SetSizeDelta(size);
    o->transform().SetPosition(Vec3(centre));
    return *image;
  }

  // Submits into a fresh list on each call, so a test can change a component and call again
  // without old batches adding up. The vector is returned by value because the list ends with the
  // call.
  std::vector<DrawBatch> Batches() {
    DrawList list;
    ui::SubmitCanvases(list);
    return list.batches();
  }

  // Members are built before the constructor's body runs, so the world already exists when the
  // canvas is created there.
  World world;
  GameObject* canvas = nullptr;
};

TEST_F(UiDrawTest, AnImageIsOneQuadInFramePixels) {
  auto texture = std::make_shared<Texture>(4, 4);
  Image& image = MakeImage("Image", {300, 200}, {100, 50});
  image.sprite = Sprite::Create(texture, {0, 0, 2, 4});
  image.color = {1, 0, 0, 1};
  const auto batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  const DrawBatch& b = batches[0];
  EXPECT_EQ(b.key.band, 1) << "overlay canvases draw after the world";
  EXPECT_EQ(b.camera, nullptr);
  EXPECT_EQ(b.texture, texture);
  ASSERT_EQ(b.vertices.size(), 6u);
  // Screen y 175..225 is frame y 855..905; the sprite is the left half of its texture.
  EXPECT_EQ(b.vertices[0].position, (Vec2{250, 905}));
  // The six vertices are two triangles; vertex 0 is the bottom-left corner and vertex 2 the
  // top-right. Texture v grows downwards like frame y, so the bottom edge has v = 1. The sprite
  // covers 2 of 4 texels across, so u ends at 0.5.
  EXPECT_EQ(b.vertices[0].uv, (Vec2{0, 1}));
  EXPECT_EQ(b.vertices[2].position, (Vec2{350, 855}));
  EXPECT_EQ(b.vertices[2].uv, (Vec2{0.5f, 0}));
  EXPECT_EQ(b.vertices[0].colour, (RgbaF{1, 0, 0, 1}));

  DrawList collected;
  DrawSources::Collect(collected);
  EXPECT_EQ(collected.batches().size(), 1u) << "the renderer gets the canvases through its draw sources";
}

TEST_F(UiDrawTest, FillAmountCutsTheQuadFromItsOrigin) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float left, top, right, bottom;  // frame pixels of the drawn part
  };
  // The full quad is x 250..350, y 855..905. A quarter of the width is 25 pixels, kept at the left
  // for origin 0 and at the right for origin 1. A quarter of the height is 12.5, and vertical
  // origin 0 keeps the bottom: 905 - 12.5 = 892.5.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 250, 855, 275, 905},
      {Image::FillMethod::Horizontal, 1, 325, 855, 350, 905},
      {Image::FillMethod::Vertical, 0, 250, 892.5f, 350, 905},
  };
  Image& image = MakeImage("Bar", {300, 200}, {100, 50});
  image.type = Image::Type::Filled;
  image.fillAmount = 0.25f;
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    // Copies the batch, since the vector it comes from is a temporary; a reference to the element
    // would dangle. With no batch at all, at() throws and the test fails there.
    const auto b = Batches().at(0);
    EXPECT_EQ(b.vertices[0].position, (Vec2{c.left, c.bottom}));
    EXPECT_EQ(b.vertices[2].position, (Vec2{c.right, c.top}));
  }
  // An empty fill submits no batch, rather than a quad without area.
  image.fillAmount = 0;
  EXPECT_TRUE(Batches().empty());
}

TEST_F(UiDrawTest, ShadowAndOutlineDrawCopiesBehindOnlyWhileEnabled) {
  Image& image = MakeImage("Label", {300, 200}, {100, 50});
  image.color = {1, 1, 1, 0.5f};
  auto* shadow = image.gameObject().AddComponent<Shadow>();
  // Effect distances have y up while frame y runs down, so {3, -3} moves the copy from (250, 905)
  // to (253, 908). Its alpha is 0.8 * 0.5 = 0.4.
  shadow->effectDistance = {3, -3};
  shadow->effectColor = {0, 0, 0, 0.8f};
  auto b = Batches().at(0);
  ASSERT_EQ(b.vertices.size(), 12u);
  EXPECT_EQ(b.vertices[0].position, (Vec2{253, 908})) << "the copy first, right and down";
  EXPECT_NEAR(b.vertices[0].colour.a, 0.4f, 1e-6) << "with the graphic's alpha";
  EXPECT_EQ(b.vertices[6].position, (Vec2{250, 905})) << "the graphic on top";

  // The disabled shadow stays on the object while the outline is added. The later count of 30 is
  // five quads of six vertices, so the shadow adds nothing to it.
  shadow->SetEnabled(false);
  EXPECT_EQ(Batches().at(0).vertices.size(), 6u);
  image.gameObject().AddComponent<Outline>();
  EXPECT_EQ(Batches().at(0).vertices.size(), 30u) << "four copies and the graphic";
}

TEST_F(UiDrawTest, CanvasGroupsFadeAndButtonsTintTheirState) {
  Image& image = MakeImage("Button", {300, 200}, {100, 50});
  // The group sits on the canvas, so its alpha has to reach the image from an ancestor. The image
  // itself is white, which leaves the vertex colour equal to the button's tint with the group's
  // alpha applied: 0.5 * 0.5 = 0.25 when disabled.
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* button = image.gameObject().AddComponent<Button>();
  EXPECT_EQ(Batches().at(0).vertices[0].colour, (RgbaF{1, 1, 1, 0.5f}));
  button->interactable = false;
  const RgbaF c = Batches().at(0).vertices[0].colour;
  EXPECT_NEAR(c.r, 0.784f, 1e-5);
  EXPECT_NEAR(c.a, 0.25f, 1e-5) << "the disabled look's alpha under the group's";
  EXPECT_EQ(image.color, RgbaF::White()) << "the game's colour stays as it set it";
}

TEST_F(UiDrawTest, RectMasksClipAndMasksShapeTheirChildren) {
  Image& view = MakeImage("View", {960, 540}, {400, 300});
  view.gameObject().AddComponent<RectMask2D>();
  MakeImage("Inside", {960, 540}, {1000, 100}, &view.gameObject());
  Image& shape = MakeImage("Shape", {300, 200}, {100, 100});
  shape.gameObject().AddComponent<Mask>()->showMaskGraphic = false;
  MakeImage("Shaped", {300, 200}, {50, 50}, &shape.gameObject());

  const auto batches = Batches();
  ASSERT_EQ(batches.size(), 3u) << "the hidden mask graphic is not drawn";
  // The view's own graphic is not clipped by the mask on the same object; the clip applies to its
  // child in the next batch.
  EXPECT_FALSE(batches[0].clip);
  ASSERT_TRUE(batches[1].clip);
  // The view is 400 by 300 around (960, 540), so the clip starts at 960 - 200 = 760 and 540 - 150
  // = 390.
  EXPECT_EQ(batches[1].clip->x, 760);
  EXPECT_EQ(batches[1].clip->y, 390);
  EXPECT_EQ(batches[1].clip->width, 400);
  EXPECT_EQ(batches[1].clip->height, 300);
  ASSERT_TRUE(batches[2].mask);
  // A mask's quad starts at the top-left and has the bottom-right at index 2, unlike the vertices
  // of a drawn quad, which start at the bottom-left. Screen y 200 is frame y 880, so the shape
  // spans 830..930.
  EXPECT_EQ(batches[2].mask->quad[0].position, (Vec2{250, 830})) << "the mask's top-left corner";
  EXPECT_EQ(batches[2].mask->quad[2].position, (Vec2{350, 930}));
}

// A mask's shape is made again for every frame; a frame in which nothing moved must still find
// nothing to draw again.
TEST_F(UiDrawTest, AnIdleFrameWithMasksDrawsNothingAgain) {
  auto renderer = Renderer::CreateHeadless(world);
  ASSERT_TRUE(renderer);
  // Several, as a puzzle board's pieces are: freed shapes come back at other addresses.
  std::vector<Image*> shapes;
  for (int i = 0; i < 3; ++i) {
    // Centres 200 apart keep the 100-wide shapes from overlapping.
    const Vec2 at{300.0f + 200.0f * static_cast<float>(i), 200};
    Image& shape = MakeImage("Shape", at, {100, 100});
    shape.gameObject().AddComponent<Mask>();
    MakeImage("Shaped", at, {50, 50}, &shape.gameObject()).color = {1, 0, 0, 1};
    shapes.push_back(&shape);
  }
  world.Frame();
  EXPECT_GT(renderer->lastStats().batches, 0);
  world.Frame();
  EXPECT_EQ(renderer->lastStats().batches, 0) << "nothing changed, nothing is drawn";
  // A second idle frame makes the masks' shapes once more, so one lucky match between frames is
  // not enough to pass.
  world.Frame();
  EXPECT_EQ(renderer->lastStats().batches, 0);
  shapes[1]->color = {0, 1, 0, 1};
  world.Frame();
  EXPECT_GT(renderer->lastStats().batches, 0) << "a change to a mask's own graphic is drawn";
}

TEST_F(UiDrawTest, ACameraDrawnCanvasFollowsItsCameraAndSortsWithTheWorld) {
  auto cameraObject = GameObject::Create("MiddleCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  cameraObject->transform().localPosition = {10, 5, -10};
  auto* c = canvas->GetComponent<Canvas>();
  c->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  c->worldCamera = camera;
  c->sortingOrder = 3;
  Image& corner = MakeImage("Corner", {0, 0}, {100, 100});
  // This replaces the position MakeImage gave, measured from the canvas centre.
  corner.rectTransform().SetAnchoredPosition({960, 540});  // the frame's top-right corner
  // The canvas has to be laid out in the camera's view before world positions are read, and again
  // after the camera moves below.
  Canvas::ForceUpdateCanvases();

  const Vec3 p = corner.transform().position();
  EXPECT_NEAR(p.x, 10 + 5 * camera->aspect, 1e-4) << "world units: the view's right edge";
  // The camera is at y = 5 and its view reaches 5 units up, so the top edge is at 10.
  EXPECT_NEAR(p.y, 10, 1e-4);
  const auto batches = Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].camera, camera);
  // Band 0 is the world's, below the overlay's 1, so layer and order decide the place among world
  // objects.
  EXPECT_EQ(batches[0].key.band, 0);
  EXPECT_EQ(batches[0].key.layer, SortingLayer::Index("Default"));
  EXPECT_EQ(batches[0].key.order, 3);
  // The image is centred on the frame's corner (1920, 0) and is 100 wide, so its top-right vertex
  // lies outside the frame at (1970, -50).
  EXPECT_NEAR(batches[0].vertices[2].position.x, 1970, 1e-2) << "still reference-frame pixels";
  EXPECT_NEAR(batches[0].vertices[2].position.y, -50, 1e-2);

  cameraObject->transform().localPosition = {-4, 0, -10};
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(corner.transform().position().x, -4 + 5 * camera->aspect, 1e-4);
  // In screen points the image covers x 1870..1970 and y 1030..1130, so this point hits the
  // quarter of it that is on screen.
  ASSERT_EQ(EventSystem::RaycastAll({1900, 1060}).size(), 1u) << "hit in screen points, as on an overlay";
}

TEST_F(UiDrawTest, AHeadlessFrameShowsImagesClippedAndLabelsTinted) {
  auto renderer = Renderer::CreateHeadless(world);
  ASSERT_TRUE(renderer);
  Image& view = MakeImage("View", {960, 540}, {400, 300});
  view.color = {0, 0, 1, 1};
  view.gameObject().AddComponent<RectMask2D>();
  MakeImage("Wide", {960, 540}, {1000, 100}, &view.gameObject()).color = {1, 0, 0, 1};
  auto label = GameObject::Create("Label", canvas);
  auto* text = label->AddComponent<Text>();
  RectTransform::Require(*label).SetSizeDelta({400, 100});
  label->transform().SetPosition({300, 900, 0});
  // Greek letters make the label need glyphs beyond ASCII.
  text->text = "Ελληνικά";
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = {0, 1, 0, 1};
  world.Frame();

  const auto frame = renderer->ReadFrame();
  ASSERT_TRUE(frame);
  // The frame's row 0 is the bottom one, so screen points read straight off it.
  const auto at = [&](int x, int y) { return frame->GetPixel(x, y); };
  EXPECT_EQ(at(960, 540), (Rgba32{255, 0, 0, 255}));
  // The bar is 100 high, covering y 490..590, while the view reaches up to 690.
  EXPECT_EQ(at(960, 650), (Rgba32{0, 0, 255, 255})) << "the view around the red bar";
  EXPECT_EQ(at(1150, 540), (Rgba32{255, 0, 0, 255}));
  // The view ends at x = 1160; unclipped, the bar would run on to 1460.
  EXPECT_EQ(at(1170, 540), (Rgba32{0, 0, 0, 255})) << "the bar is cut at the view's edge";
  // Scans the label's whole rectangle, x 100..500 and y 850..950. The loose colour limits leave
  // out blended glyph edges, and the low floor of 300 keeps the test independent of exact glyph
  // shapes.
  int green = 0;
  for (int y = 850; y < 950; ++y)
    for (int x = 100; x < 500; ++x) green += at(x, y).g > 200 && at(x, y).r < 50 ? 1 : 0;
  EXPECT_GT(green, 300) << "the label's glyphs, tinted";
}

}  // namespace
