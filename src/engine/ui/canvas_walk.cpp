// The walk over a canvas that drawing and raycasting share: which graphics there are, in what
// order, and what canvas groups, masks and rect masks above each one do to it.
#include <algorithm>

#include "engine/ui/ui_service.h"

namespace engine::ui {
namespace {

// Turns the active object tree into a sorted list of canvas passes, each holding its graphics in
// drawing order. CollectCanvases finds the enabled outermost canvases, and Walk goes down each one
// depth first, parents before children. What groups and masks above an object do to it travels in
// a WalkState passed by value, so a change reaches the children but never a sibling. QuadContains
// is the matching point test for quads such as those gathered in maskQuads.
struct WalkState {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  std::optional<Rect> clip;
  std::vector<Quad> maskQuads;
  std::shared_ptr<const MaskShape> mask;
};

Rect BoundsOf(const Quad& quad) {
  Vec2 lo = quad[0], hi = quad[0];
  for (const Vec2& p : quad) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that do not meet give a size of 0, never a negative one: x from 0 to 10 against x
// from 20 to 25 gives x0 = 20, x1 = 10 and width 0. That is still a clip, unlike an empty
// optional, which means no clipping.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The first enabled graphic in component order stands for the object; further ones are not listed.
// Null when there is none.
Graphic* GraphicOf(const GameObject& object) {
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->enabled()) return g;
  return nullptr;
}

template <class T>
T* EnabledComponent(const GameObject& object) {
  for (T* c : object.GetComponents<T>())
    if (c->enabled()) return c;
  return nullptr;
}

// The mask's shape as the draw list wants it: its quad from the top-left, and its texture.
std::shared_ptr<const MaskShape> ShapeOf(const Graphic& graphic, const Quad& screen) {
  auto shape = std::make_shared<MaskShape>();
  shape->texture = graphic.mainTexture();
  // The whole texture, unless the graphic is an image with a sprite or a raw image, which bring
  // their own part of it.
  Rect uv{0, 0, 1, 1};
  if (const auto* image = dynamic_cast<const Image*>(&graphic); image != nullptr && image->sprite)
    uv = SpriteUvRect(*image->sprite);
  else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic))
    uv = raw->uvRect;
  // Screen corners run bottom-left, top-left, top-right, bottom-right.
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
  // Starts at the top-left corner and goes on to top-right, bottom-right and bottom-left.
  const int order[4] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = screen[static_cast<std::size_t>(order[i])];
    const Vec2 t = uvs[order[i]];
    // Both y and v are turned over, as the draw list counts from the top: with the full texture,
    // the top-left corner's (0, 1) becomes (0, 0).
    shape->quad[i] = {{p.x, Screen::FlipY(p.y)}, RgbaF::White(), {t.x, 1.0f - t.y}};
  }
  return shape;
}

void Walk(const GameObject& object, WalkState state, bool isRoot, std::vector<CanvasElement>& out) {
  if (!object.activeSelf()) return;
  // A disabled nested canvas hides its whole subtree. The root needs no such check, since
  // FindRootCanvases lists only enabled ones.
  if (!isRoot)
    if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->enabled()) return;
  if (const auto* group = EnabledComponent<CanvasGroup>(object)) {
    // Alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25; a group that ignores its
    // parents starts again from its own value. This comes before the graphic is listed because a
    // group also affects its own object.
    state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
    state.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts : state.blocksRaycasts && group->blocksRaycasts;
  }
  Graphic* graphic = GraphicOf(object);
  const Mask* mask = EnabledComponent<Mask>(object);
  if (graphic != nullptr) {
    CanvasElement e;
    e.graphic = graphic;
    e.alpha = state.alpha;
    e.blocksRaycasts = state.blocksRaycasts;
    // A hidden mask graphic stays in the list and is only marked as not drawn; SubmitCanvases
    // skips it.
    e.drawn = mask == nullptr || mask->showMaskGraphic;
    // Taken before this object's own masks are added below, so a mask limits its children and not
    // its own graphic.
    e.clip = state.clip;
    e.maskQuads = state.maskQuads;
    e.mask = state.mask;
    out.push_back(std::move(e));
  }
  const auto* rect = object.GetComponent<RectTransform>();
  // A Mask takes its shape from a graphic and does nothing without one; a RectMask2D needs only
  // the rect.
  if (rect != nullptr && ((mask != nullptr && graphic != nullptr) || EnabledComponent<RectMask2D>(object) != nullptr)) {
    const auto corners = rect->GetScreenCorners();
    const Quad quad{corners[0], corners[1], corners[2], corners[3]};
    if (mask != nullptr && graphic != nullptr) {
      // The quads of all masks above add up, while `mask` is replaced and holds the nearest shape
      // only.
      state.maskQuads.push_back(quad);
      state.mask = ShapeOf(*graphic, quad);
    }
    if (EnabledComponent<RectMask2D>(object) != nullptr) {
      // The clip is an upright box, so a rotated rect mask clips to the bounds of its corners.
      const Rect box = BoundsOf(quad);
      state.clip = state.clip ? Intersect(*state.clip, box) : box;
    }
  }
  for (const auto& child : object.children()) Walk(*child, state, false, out);
}

// Lists the outermost canvases in tree order. A disabled one also ends the search, so canvases
// nested in it are not drawn on their own.
void FindRootCanvases(const GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf()) return;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    // Canvases below this one belong to it; stop here either way.
    if (canvas->enabled()) out.push_back(canvas);
    return;
  }
  for (const auto& child : object.children()) FindRootCanvases(*child, out);
}

}  // namespace

std::vector<CanvasPass> CollectCanvases() {
  std::vector<CanvasPass> passes;
  if (!World::HasCurrent()) return passes;
  std::vector<Canvas*> canvases;
  for (const auto& root : World::Current().roots()) FindRootCanvases(*root, canvases);
  for (Canvas* canvas : canvases) {
    CanvasPass pass;
    pass.canvas = canvas;
    pass.camera = canvas->drawingCamera();
    // Without a camera, which includes a canvas in a camera mode whose camera is not set, the pass
    // goes into the overlay band.
    if (pass.camera != nullptr) {
      pass.key = {0, SortingLayer::Index(canvas->sortingLayerName), canvas->sortingOrder, 0};
    } else {
      pass.key = {1, canvas->sortingOrder, 0, 0};
    }
    Walk(canvas->gameObject(), {}, true, pass.elements);
    passes.push_back(std::move(pass));
  }
  // Back to front: cameras by depth, then layer and order; overlays last. Ties keep tree order.
  std::stable_sort(passes.begin(), passes.end(), [](const CanvasPass& a, const CanvasPass& b) {
    // Depth is not part of the key, so it is compared here, after the band: an overlay follows
    // every camera pass however large the depth. Overlays all count as 0 and are ordered by their
    // sorting order.
    const float da = a.camera != nullptr ? a.camera->depth : 0.0f;
    const float db = b.camera != nullptr ? b.camera->depth : 0.0f;
    return std::tie(a.key.band, da, a.key.layer, a.key.order) < std::tie(b.key.band, db, b.key.layer, b.key.order);
  });
  return passes;
}

bool QuadContains(const Quad& quad, Vec2 point) {
  // Inside a convex quad: on the same side of all four edges, whichever way it winds.
  bool positive = false, negative = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 a = quad[i], b = quad[(i + 1) % 4];
    // The sign tells the side of the edge. For the square (0,0), (0,2), (2,2), (2,0), the point
    // (1,1) gives -2 at each edge and is inside; (3,1) gives -6 at the first and +2 at the third,
    // so it is outside. A point on an edge gives 0 and does not rule itself out.
    const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    if (cross > 0) positive = true;
    if (cross < 0) negative = true;
  }
  // A quad shrunk to a point gives 0 for every edge and would seem to contain any point, so one
  // without width or height is refused.
  const Rect box = BoundsOf(quad);
  return !(positive && negative) && box.width > 0 && box.height > 0;
}

}  // namespace engine::ui
