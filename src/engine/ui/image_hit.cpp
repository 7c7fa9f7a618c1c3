// Hit-testing an image by its sprite's alpha, for shapes that do not fill their rectangle.
#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace engine {

bool Image::IsRaycastLocationValid(Vec2 screenPoint) const {
  // With a threshold of zero or less the full rectangle takes hits, and so does an image that has
  // no texture to read.
  if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || !sprite->texture) return true;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, local)) return false;
  const Rect area = rectTransform().rect();
  // An area without extent cannot be hit, and it would be a zero divisor below.
  if (area.width <= 0 || area.height <= 0) return false;
  const float u = (local.x - area.x) / area.width;
  const float v = (local.y - area.y) / area.height;
  if (u < 0 || v < 0 || u > 1 || v > 1) return false;
  const PixelRect& r = sprite->rect;
  // At u = 1 the result lies one pixel past the sprite's edge, which may be outside the texture,
  // hence the clamp.
  const int x = std::clamp(static_cast<int>(std::floor(r.x + u * r.width)), 0, sprite->texture->width() - 1);
  const int y = std::clamp(static_cast<int>(std::floor(r.y + v * r.height)), 0, sprite->texture->height() - 1);
  // With a threshold of 0.5, an alpha byte of 128 gives 0.502 and hits, while 127 gives 0.498 and
  // misses.
  return static_cast<float>(sprite->texture->GetPixel(x, y).a) / 255.0f >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
