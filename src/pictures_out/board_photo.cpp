// Drawing the open picture again at the puzzle board's size.
#include "pictures_out/board_photo.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"

namespace pictures_out {
namespace {

constexpr const char* kCameraObject = "Board Photo Camera";
constexpr const char* kPhotoTexture = "Board Photo";

struct WorldRect {
  engine::Vec2 centre, size;
};

// The centre is the midpoint of two opposite corners; width is read along the top edge and height
// along the left one, so the rectangle must not be turned. The absolute values keep a mirrored one
// positive.
WorldRect WorldRectOf(const engine::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  return {{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, {std::fabs(c[2].x - c[1].x), std::fabs(c[1].y - c[0].y)}};
}

}  // namespace

std::shared_ptr<engine::Texture> Photograph(const engine::RectTransform& picture, const engine::Camera& view,
                                            int width, int height) {
  const WorldRect area = WorldRectOf(picture);
  // Written as negated comparisons so that NaN sizes are refused too.
  if (width <= 0 || height <= 0 || !(area.size.x > 0) || !(area.size.y > 0)) return nullptr;
  auto object = engine::GameObject::Create(kCameraObject);
  object->transform().SetPosition({area.centre.x, area.centre.y, view.transform().position().z});
  auto* camera = object->AddComponent<engine::Camera>();
  // Orthographic size is half the visible height: a rectangle 6 wide and 8 high gives 4 and an
  // aspect of 0.75, framing it exactly.
  camera->orthographicSize = area.size.y * 0.5f;
  camera->aspect = area.size.x / area.size.y;
  camera->cullingMask = view.cullingMask;
  camera->backgroundColor = view.backgroundColor;
  auto target = std::make_shared<engine::Texture>(width, height, kPhotoTexture);
  camera->targetTexture = target;
  // Drawn once, now, and gone before any frame draws it again.
  camera->Render();
  engine::GameObject::DestroyImmediate(object);
  return target;
}

std::shared_ptr<engine::Texture> BoardPicture(const BoardPictureNeed& need, const engine::Texture& thumbnail,
                                              const engine::RectTransform& rect, const engine::Camera& view) {
  const WorldRect area = WorldRectOf(rect);
  // Tested first, since calling an empty std::function throws and the height divides below.
  if (!need || !(area.size.y > 0)) return nullptr;
  const float aspect = area.size.x / area.size.y;
  if (need.fits(thumbnail.width(), thumbnail.height(), aspect)) return nullptr;
  const engine::Vec2 size = need.size(aspect);
  // The casts drop fractions: 1023.9 becomes 1023, and anything below 1 becomes 0, for which
  // Photograph returns null.
  return Photograph(rect, view, static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace pictures_out
