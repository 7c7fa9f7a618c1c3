// Part colours: stored per picture in its drawing contents, eased towards on screen.
#include "colouring/shape_part.h"

#include <algorithm>
#include <cmath>

#include "colouring/drawing_contents.h"
#include "platform/timing.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// Colours count as equal when they are this close (length of the channel difference).
constexpr float kColourTolerance = 1e-5f;

bool NearlyEqual(engine::RgbaF a, engine::RgbaF b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kColourTolerance * kColourTolerance;
}

}  // namespace

void ShapePart::Awake() {
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* sprite = spriteRenderer.get();
  if (sprite == nullptr) return;
  initialSortingOrder = sprite->sortingOrder;
  // Copies of a picture outside the drawing board (album thumbnails) have no contents entry.
  DrawingContents* contents = Area::Current();
  if (contents == nullptr) return;
  const std::string& name = gameObject().name();
  if (auto it = contents->shapePartsColors.find(name); it != contents->shapePartsColors.end()) {
    sprite->color = it->second;
    targetColor = it->second;
  }
  if (auto it = contents->shapePartsSortingOrder.find(name); it != contents->shapePartsSortingOrder.end())
    sprite->sortingOrder = it->second;
}

void ShapePart::LerpToColor() {
  engine::SpriteRenderer* sprite = spriteRenderer.get();
  if (sprite == nullptr || NearlyEqual(sprite->color, targetColor)) return;
  const float t = std::clamp(colorLerpSpeed * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
  sprite->color = engine::RgbaF::Lerp(sprite->color, targetColor, t);
}

void ShapePart::ApplyInitialSortingOrder() {
  if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->sortingOrder = initialSortingOrder;
}

}  // namespace Norvale::Tintcraft::Logic
