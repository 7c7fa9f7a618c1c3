// The point query: shapes under rotation and scale, transparent texels, draw order between
// overlapping sprites, and inactive or disabled colliders.
#include <gtest/gtest.h>

#include <memory>

#include "engine/world.h"
#include "platform/physics2d.h"
#include "platform/rendering.h"
#include "platform/scene.h"

using namespace engine;

namespace {

// A 4x2-texel sprite at 1 texel per unit, pivot in the centre: it spans x -2..2, y -1..1.
// The right-most column is transparent.
std::shared_ptr<Sprite> PartSprite() {
  auto tex = std::make_shared<Texture>(4, 2, "part");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, {200, 10, 10, static_cast<std::uint8_t>(x == 3 ? 20 : 255)});
  return Sprite::Create(tex, {0, 0, 4, 2}, {0.5f, 0.5f}, 1.0f);
}

class Physics2DTest : public ::testing::Test {
 protected:
  World world;

  Ref<GameObject> Part(const char* name, int order, const char* layer = "Default") {
    auto o = GameObject::Create(name);
    auto* drawer = o->AddComponent<SpriteRenderer>();
    drawer->sprite = PartSprite();
    drawer->sortingOrder = order;
    drawer->sortingLayerName = layer;
    o->AddComponent<SpriteCollider2D>();
    return o;
  }
  static const GameObject* HitAt(Vec2 p) {
    const Collider2D* c = Physics2D::OverlapPoint(p);
    return c != nullptr ? &c->gameObject() : nullptr;
  }
};

TEST_F(Physics2DTest, TopMostOfOverlappingSpritesWins) {
  auto low = Part("Low", 5);
  auto first = Part("Earlier", 7);
  auto high = Part("Later", 7);
  EXPECT_EQ(HitAt({0, 0}), high.get()) << "higher draw order, and later in tree order among equals";
  high->GetComponent<SpriteRenderer>()->sortingOrder = 1;
  EXPECT_EQ(HitAt({0, 0}), first.get());
  low->GetComponent<SpriteRenderer>()->sortingLayerName = "Foreground";
  EXPECT_EQ(HitAt({0, 0}), low.get()) << "the drawing layer counts before the draw order";

  const auto all = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(&all[2]->gameObject(), high.get());
}

TEST_F(Physics2DTest, TransparentTexelsAndEmptySpaceMissEverything) {
  auto part = Part("Leaf", 0);
  EXPECT_EQ(HitAt({0.5f, 0.5f}), part.get());
  EXPECT_EQ(HitAt({1.5f, 0.0f}), nullptr) << "alpha 20/255 is below the threshold";
  part->GetComponent<SpriteCollider2D>()->alphaThreshold = 0.05f;
  EXPECT_EQ(HitAt({1.5f, 0.0f}), part.get());
  EXPECT_EQ(HitAt({2.5f, 0.0f}), nullptr) << "outside the sprite";
  part->GetComponent<SpriteRenderer>()->flipX = true;  // the faint column is now on the left
  part->GetComponent<SpriteCollider2D>()->alphaThreshold = 0.1f;
  EXPECT_EQ(HitAt({1.5f, 0.0f}), part.get());
  EXPECT_EQ(HitAt({-1.5f, 0.0f}), nullptr);
}

struct PoseCase {
  float rotation;
  Vec3 scale;
  Vec2 hit;
  Vec2 miss;
};

class Physics2DPose : public Physics2DTest, public ::testing::WithParamInterface<PoseCase> {};

// The sprite spans 4 x 2 units before the parent's pose; its faint column is at local x 1..2.
TEST_P(Physics2DPose, FollowsRotationAndScaleOfTheChain) {
  const PoseCase c = GetParam();
  auto parent = GameObject::Create("Picture");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localEulerAngles.z = c.rotation;
  parent->transform().localScale = c.scale;
  auto part = Part("Part", 0);
  part->SetParent(parent, false);
  EXPECT_EQ(HitAt(c.hit), part.get());
  EXPECT_EQ(HitAt(c.miss), nullptr);
}

// Each miss would be a hit, or each hit a miss, if the pose were ignored.
INSTANTIATE_TEST_SUITE_P(Cases, Physics2DPose,
                         ::testing::Values(PoseCase{0, {1, 1, 1}, {10.5f, 0.5f}, {11.5f, 0}},
                                           // a quarter turn: the long side stands upright
                                           PoseCase{90, {1, 1, 1}, {9.5f, -1.5f}, {8.5f, 0}},
                                           // ... and the faint column is now above the centre
                                           PoseCase{90, {1, 1, 1}, {10, -1.5f}, {10, 1.5f}},
                                           PoseCase{0, {2, 3, 1}, {7, 2.4f}, {13, 0}},
                                           PoseCase{180, {1, 1, 1}, {11.5f, 0}, {8.5f, 0}},
                                           PoseCase{0, {-1, 1, 1}, {11.5f, 0}, {8.5f, 0}}));

TEST_F(Physics2DTest, ShapesAndWhatTheQuerySkips) {
  auto box = GameObject::Create("Button");
  auto* b = box->AddComponent<BoxCollider2D>();
  b->size = {2, 2};
  b->offset = {5, 0};
  auto tri = GameObject::Create("Flag");
  auto* poly = tri->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {4, 0}, {4, 4}, {3, 1}};  // concave at (3, 1)
  auto* own = tri->AddComponent<SpriteCollider2D>();
  own->sprite = PartSprite();  // a collider can carry its own sprite, without a drawer
  tri->transform().localPosition = {0, 10, 0};

  EXPECT_EQ(HitAt({5.5f, 0.5f}), box.get());
  EXPECT_EQ(HitAt({0.5f, 0.5f}), nullptr) << "the offset moved the box away from the origin";
  EXPECT_EQ(HitAt({3.9f, 13}), tri.get());
  EXPECT_EQ(HitAt({3, 12}), nullptr) << "inside the hull, outside the concave polygon";
  EXPECT_EQ(HitAt({-1.5f, 10.5f}), tri.get()) << "the carried sprite";

  b->SetEnabled(false);
  EXPECT_EQ(HitAt({5.5f, 0.5f}), nullptr);
  b->SetEnabled(true);
  box->SetActive(false);
  EXPECT_EQ(HitAt({5.5f, 0.5f}), nullptr);
  box->SetActive(true);
  box->SetLayer(2);  // "Ignore Raycast"
  EXPECT_EQ(HitAt({5.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}, ~0), b);
}

}  // namespace
