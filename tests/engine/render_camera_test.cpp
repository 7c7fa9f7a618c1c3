// Cameras: screen, viewport and world points, which camera is the main one, and depth order.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "platform/rendering.h"

using namespace engine;

namespace {

// The local handle ends with this function, yet callers go on using the raw pointer, so the object
// must be kept alive by the scene. Each test therefore declares its World first. The size is half
// the visible height in world units.
Camera* MakeCamera(const std::string& name, Vec3 position, float size) {
  auto o = GameObject::Create(name);
  o->transform().localPosition = position;
  auto* c = o->AddComponent<Camera>();
  c->orthographicSize = size;
  return c;
}

TEST(RenderCameraTest, ScreenToWorldAndBackIsIdentity) {
  World world;
  struct Case {
    Vec3 position;
    float size;
    float aspect;
  };
  // The third case is the tightest for float precision: at size 0.3 a pixel of a 1080-high frame
  // is about 0.00056 units, while floats near 120 lie about 0.0000076 apart, roughly 0.014 of a
  // pixel.
  const Case cases[] = {{{0, 0, -10}, 5, 16.0f / 9}, {{3.5f, -2, -10}, 2, 16.0f / 9},
                        {{-120, 40, 0}, 0.3f, 16.0f / 9}, {{0.25f, 0.75f, -1}, 40, 1.0f}};
  const Vec3 screenPoints[] = {{0, 0, 10}, {1919, 1079, 10}, {960, 540, 0}, {13.25f, 1002.5f, 3}};
  for (const Case& k : cases) {
    Camera* cam = MakeCamera("Cam", k.position, k.size);
    cam->aspect = k.aspect;
    for (const Vec3& s : screenPoints) {
      const Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
      EXPECT_NEAR(back.x, s.x, 0.5f) << "size " << k.size;
      EXPECT_NEAR(back.y, s.y, 0.5f) << "size " << k.size;
      // Unlike x and y, z is a distance in world units and not in pixels, hence the much smaller
      // tolerance.
      EXPECT_NEAR(back.z, s.z, 1e-3f);
    }
    GameObject::DestroyImmediate(&cam->gameObject());
  }
}

TEST(RenderCameraTest, ScreenPointsCountFromTheBottomLeft) {
  World world;
  Camera* cam = MakeCamera("Cam", {10, 20, -10}, 5);  // sees y 15..25 and x 10 -+ 8.89
  EXPECT_NEAR(cam->ScreenToWorldPoint({960, 540, 10}).x, 10, 1e-4);
  EXPECT_NEAR(cam->ScreenToWorldPoint({960, 540, 10}).y, 20, 1e-4);
  // Screen z counts from the camera: -10 + 10 = 0.
  EXPECT_NEAR(cam->ScreenToWorldPoint({960, 540, 10}).z, 0, 1e-4);
  EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).y, 15, 1e-4);
  EXPECT_NEAR(cam->ScreenToWorldPoint({0, 1080, 0}).y, 25, 1e-4);
  EXPECT_NEAR(cam->ScreenToWorldPoint({1920, 0, 0}).x, 10 + 5 * 16.0f / 9, 1e-4);
  // Viewport coordinates run from 0 to 1, and world y 25 is the top edge of the view.
  EXPECT_NEAR(cam->WorldToViewportPoint({10, 25, 0}).y, 1, 1e-5);
  // A camera drawing into a texture counts in that texture's pixels.
  cam->targetTexture = std::make_shared<Texture>(200, 100);
  EXPECT_NEAR(cam->WorldToScreenPoint({10, 25, 0}).y, 100, 1e-3);
}

TEST(RenderCameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirst) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera("A", {}, 5);
  Camera* b = MakeCamera("B", {}, 5);
  Camera* c = MakeCamera("C", {}, 5);
  EXPECT_EQ(Camera::main(), a);
  // C is tagged before B, yet B wins below: creation order decides, not the order of tagging.
  c->gameObject().SetTag(Camera::kMainCameraTag);
  b->gameObject().SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), c);
  // No usable tagged camera is left, so the choice falls back to A, which has no tag.
  c->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), a);
}

TEST(RenderCameraTest, AllCamerasComeInDepthOrder) {
  World world;
  Camera* a = MakeCamera("A", {}, 5);
  Camera* b = MakeCamera("B", {}, 5);
  Camera* c = MakeCamera("C", {}, 5);
  a->depth = 2;
  b->depth = -1;
  c->depth = 2;
  // Lowest depth comes first; A and C tie at 2 and keep their creation order.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST(RenderCameraTest, LayersHaveFixedPlaces) {
  EXPECT_LT(SortingLayer::Index("Background"), SortingLayer::Index("Default"));
  EXPECT_LT(SortingLayer::Index("Default"), SortingLayer::Index("Foreground"));
  // An unknown sorting layer falls back to Default, whereas an unknown object layer gives -1.
  EXPECT_EQ(SortingLayer::Index("No such layer"), SortingLayer::Index("Default"));
  EXPECT_EQ(LayerMask::NameToLayer("No such layer"), -1);
  const int middle = LayerMask::NameToLayer("MiddleCamera");
  // Stops the test here on -1, since the shift below needs a valid bit number.
  ASSERT_GT(middle, 0);
  EXPECT_EQ(LayerMask::LayerToName(middle), "MiddleCamera");
  // Default is bit 0, and the unknown name adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"Default", "MiddleCamera", "nothing"}), 1 | (1 << middle));
}

}  // namespace
