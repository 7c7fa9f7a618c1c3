// Orthographic cameras: the mapping between screen, viewport and world points, and finding the
// main camera.
#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "platform/rendering.h"

namespace engine {

// Converts points by way of viewport coordinates, where 0 to 1 spans the camera's view, with
// CameraView supplying the centre and half extents. Pixel sizes come from the target texture if
// there is one, otherwise from the screen. Camera lookups consider only active, enabled cameras.
int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }

// Viewport 0.5 is the centre and 1 the right or top edge: with a half width of 8, x = 1 lands 8
// units right of the centre. The z is a distance from the camera, not a world z.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const CameraView v = CameraView::Of(*this);
  const float z = transform().position().z;
  return {v.centre.x + (viewport.x - 0.5f) * 2.0f * v.halfWidth, v.centre.y + (viewport.y - 0.5f) * 2.0f * v.halfHeight,
          z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const CameraView v = CameraView::Of(*this);
  const float z = transform().position().z;
  return {(world.x - v.centre.x) / (2.0f * v.halfWidth) + 0.5f, (world.y - v.centre.y) / (2.0f * v.halfHeight) + 0.5f,
          world.z - z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
                               screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// A tagged camera wins wherever it comes; otherwise the first active one serves, or null if there
// is none.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    if (first == nullptr) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Lower depth comes first, and equal depths keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::Render() {
  if (Renderer* r = Renderer::Current()) r->RenderCamera(*this);
}

}  // namespace engine
