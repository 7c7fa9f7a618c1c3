// The picture templates: paintable copies of the line pictures, their colourable parts, and
// where a part is found on screen in the real colouring scene.
#include <gtest/gtest.h>

#include <cmath>

#include "colouring/boyan_obje.h"
#include "colouring/shape_part.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "scenes/catalogue.h"
#include "scenes/scene_fixture.h"

namespace {

using namespace scenetest;
namespace catalogue = scenes::catalogue;

TEST(PictureTemplates, PaintOnTheirOwnTextureAndCarryTheirParts) {
  engine::World world;
  for (int n = 1; n <= catalogue::kPictureCount; ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    auto picture = catalogue::PictureTemplate(n);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->IsTemplate());
    EXPECT_EQ(catalogue::PictureTemplate(n), picture) << "built a second time";
    EXPECT_EQ(picture->tag(), BoyanObje::kTag);
    EXPECT_NE(picture->GetComponent<BoyanObje>(), nullptr);

    // The tap-to-colour mapping: whole texture over a rectangle pivoted at its centre.
    auto& rect = engine::RectTransform::Require(*picture);
    EXPECT_EQ(rect.pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.sizeDelta(), (Vec2{catalogue::kPictureSide, catalogue::kPictureSide}));
    const auto* image = picture->GetComponent<engine::Image>();
    ASSERT_TRUE(image != nullptr && image->sprite && image->sprite->texture);
    const auto& texture = image->sprite->texture;
    EXPECT_EQ(image->sprite->rect.width, static_cast<float>(texture->width()));
    EXPECT_EQ(image->sprite->rect.height, static_cast<float>(texture->height()));
    const auto shared = engine::Resources::LoadTexture(catalogue::LinePath(n));
    EXPECT_NE(texture, shared) << "painting would change every later load";
    EXPECT_EQ(texture->GetPixels32(), shared->GetPixels32());

    const auto partSprites = engine::Resources::List(catalogue::PartsFolder(n));
    const GameObject* parts = picture->FindChild(catalogue::kPartsChild);
    ASSERT_EQ(parts != nullptr, !partSprites.empty());
    if (parts == nullptr) continue;
    ASSERT_EQ(parts->childCount(), static_cast<int>(partSprites.size()));
    for (const auto& part : parts->children()) {
      EXPECT_NE(part->GetComponent<ShapePart>(), nullptr) << part->name();
      EXPECT_NE(part->GetComponent<engine::SpriteCollider2D>(), nullptr) << part->name();
      const auto* drawer = part->GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(drawer != nullptr && drawer->sprite) << part->name();
      // Part orders are compared with those of strokes and stamps, in their layer.
      EXPECT_EQ(drawer->sortingLayerName, Norvale::Tintcraft::Logic::kDrawingLayer);
    }
  }
  // Pictures with parts: the fish, the house and the butterfly.
  for (int n : {3, 5, 11}) EXPECT_NE(catalogue::PictureTemplate(n)->FindChild(catalogue::kPartsChild), nullptr) << n;
}

// A part trimmed to its visible pixels keeps every one of them where it was, at the picture's
// own sharpness: texel for texel, the sprite maps the same picture to the same place.
TEST(PictureTemplates, ATrimmedPartKeepsEveryPixelWhereItWas) {
  // A blob off the centre of a mostly clear picture, with soft edges and a hole.
  auto whole = std::make_shared<engine::Texture>(128, 128, "Part");
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int d = (x - 90) * (x - 90) + (y - 40) * (y - 40);
      const int alpha = d < 150 ? 255 : d < 250 ? 255 - (d - 150) * 2 : 0;
      if (d > 20)
        whole->SetPixel(x, y, {static_cast<std::uint8_t>(x * 2), 200, static_cast<std::uint8_t>(y * 2),
                               static_cast<std::uint8_t>(alpha)});
    }
  whole->Apply();
  constexpr float kSide = 3.0f;
  const auto trimmed = catalogue::TrimmedSprite(*whole, kSide);
  const engine::Texture& cut = *trimmed->texture;
  EXPECT_LT(cut.width() * cut.height(), 128 * 128 / 8);
  EXPECT_FLOAT_EQ(trimmed->pixelsPerUnit, 128.0f / kSide);
  EXPECT_FLOAT_EQ(trimmed->rect.width, static_cast<float>(cut.width()));
  // Texel (x, y) of the whole picture is texel (x - left, y - bottom) of the cut, or clear.
  const float left = 64.0f - trimmed->pivot.x * static_cast<float>(cut.width());
  const float bottom = 64.0f - trimmed->pivot.y * static_cast<float>(cut.height());
  ASSERT_FLOAT_EQ(left, std::round(left));
  ASSERT_FLOAT_EQ(bottom, std::round(bottom));
  int moved = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int cx = x - static_cast<int>(std::lround(left)), cy = y - static_cast<int>(std::lround(bottom));
      const bool inCut = cx >= 0 && cy >= 0 && cx < cut.width() && cy < cut.height();
      const engine::Rgba32 expected = whole->GetPixel(x, y);
      if (inCut ? cut.GetPixel(cx, cy) != expected : expected.a != 0) ++moved;
    }
  EXPECT_EQ(moved, 0);
  // The clear rim: filtering at the cut's edge meets clear pixels, as it did in the whole.
  for (int x = 0; x < cut.width(); ++x) EXPECT_EQ(cut.GetPixel(x, 0).a + cut.GetPixel(x, cut.height() - 1).a, 0);
  for (int y = 0; y < cut.height(); ++y) EXPECT_EQ(cut.GetPixel(0, y).a + cut.GetPixel(cut.width() - 1, y).a, 0);

  // Wholly clear: one pixel (and its rim) stands for it.
  const auto clear = catalogue::TrimmedSprite(engine::Texture(64, 64), kSide);
  EXPECT_LE(clear->texture->width(), 1 + 2 * catalogue::kTrimRim);
}

// A pixel of the part with a margin of the same part round it, inside the picture's white.
bool FindInside(const engine::Texture& part, const engine::Texture& line, int& outX, int& outY) {
  constexpr int kMargin = 6;
  for (int y = kMargin; y < part.height() - kMargin; y += 8)
    for (int x = kMargin; x < part.width() - kMargin; x += 8) {
      if (line.GetPixel(x, y) != engine::Rgba32{255, 255, 255, 255}) continue;
      bool inside = true;
      for (int dy = -kMargin; dy <= kMargin && inside; ++dy)
        for (int dx = -kMargin; dx <= kMargin && inside; ++dx) inside = part.GetPixel(x + dx, y + dy).a == 255;
      if (inside) {
        outX = x;
        outY = y;
        return true;
      }
    }
  return false;
}

// The fill tool finds a part by a point query at the press, through the drawing camera: every
// part must be found where the child sees it.
TEST_F(SceneTest, EveryPartIsFoundWhereItShows) {
  Enter(shell::kColoringScene);
  auto& board = Board();
  const auto* camera = board.drawCamera.get();
  ASSERT_NE(camera, nullptr);
  for (int number : {3, 5, 11}) {
    while (ShapesManager::instance->lastSelectedShape != number - 1) board.NextShape();
    world.Frame();
    GameObject& picture = *ShapesManager::instance->shapes[static_cast<std::size_t>(number - 1)].gamePrefab;
    ASSERT_TRUE(picture.activeInHierarchy());
    const auto line = engine::Resources::LoadTexture(scenes::catalogue::LinePath(number));
    const engine::Rect onScreen = ScreenRect(picture);
    for (const auto& part : picture.FindChild(scenes::catalogue::kPartsChild)->children()) {
      SCOPED_TRACE(std::to_string(number) + "/" + part->name());
      // Where the part shows in the picture's own art, not in its trimmed copy.
      const auto whole = engine::Resources::LoadTexture(scenes::catalogue::PartsFolder(number) + "/" + part->name());
      ASSERT_NE(whole, nullptr);
      const auto& texture = *whole;
      int x = 0, y = 0;
      ASSERT_TRUE(FindInside(texture, *line, x, y));
      const Vec2 screen{onScreen.x + (static_cast<float>(x) + 0.5f) / static_cast<float>(texture.width()) * onScreen.width,
                        onScreen.y + (static_cast<float>(y) + 0.5f) / static_cast<float>(texture.height()) * onScreen.height};
      const auto world3 = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
      const engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world3.x, world3.y});
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->gameObject().name(), part->name());
    }
  }
}

}  // namespace
