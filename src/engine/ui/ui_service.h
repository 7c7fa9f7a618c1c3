// The UI as the rest of the engine sees it: the per-frame layout and pointer step, the canvas
// walk shared by drawing and raycasting, and what the renderer and the driver call.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "platform/ui.h"

namespace engine::ui {

// Hooks the UI step into the current World's Input phase (after input has advanced), once per
// World, and registers the canvases as a draw source. Every UI component's Awake calls it.
void EnsureHooked();

// Appends every canvas's triangles in reference-frame pixels (origin top-left), overlay canvases
// in band 1, camera-drawn ones in band 0 with their camera set. Registered with DrawSources, so
// the renderer gets it through DrawSources::Collect.
void SubmitCanvases(DrawList& out);

// Layout of every canvas: root canvases over the frame or their camera's view, rect syncing,
// size fitters, grids and scroll bar handles.
void UpdateLayout();
// Places one root canvas over the frame or its camera's view.
void DriveRoot(Canvas& canvas);

// Where an active UI object with a RectTransform on a canvas is drawn: the bounding box of its
// rect in reference-frame pixels, origin top-left (the driver's tree dump and tap-object).
std::optional<ClipRect> ScreenRectOf(const GameObject& object);

// The outermost canvas above (or on) the object, or none.
Canvas* RootCanvasOf(const GameObject& object);
// World point to screen point through a root canvas, and back (onto the canvas plane).
Vec2 CanvasWorldToScreen(const Canvas& root, Vec3 world);
Vec3 CanvasScreenToWorld(const Canvas& root, Vec2 screen);

// --- the canvas walk ---

using Quad = std::array<Vec2, 4>;  // screen points, corner order of GetScreenCorners

// Maps a rect's own space to screen points (affine: origin plus two axis vectors).
struct ScreenMap {
  Vec2 origin, xAxis, yAxis;
  Vec2 operator()(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
  static ScreenMap Of(const RectTransform& rect);
};

struct CanvasElement {
  Graphic* graphic = nullptr;
  float alpha = 1.0f;          // product of the canvas groups above
  bool blocksRaycasts = true;  // no canvas group above lets rays through
  bool drawn = true;           // false for a mask's own graphic when it is hidden
  std::optional<Rect> clip;    // screen points; from RectMask2D above
  std::vector<Quad> maskQuads;  // rects of the masks above (a point must be in each)
  std::shared_ptr<const MaskShape> mask;  // the innermost mask, for drawing
};

struct CanvasPass {
  Canvas* canvas = nullptr;
  SortKey key;
  const Camera* camera = nullptr;
  std::vector<CanvasElement> elements;  // in drawing order
};

// Active, enabled root canvases with their elements, back to front.
std::vector<CanvasPass> CollectCanvases();

bool QuadContains(const Quad& quad, Vec2 point);

// --- meshes ---

// The sprite's region of its texture as 0..1 fractions, origin bottom-left.
Rect SpriteUvRect(const Sprite& sprite);
// Two triangles covering `area` (rect space) with the texture region `uv`.
void AddQuad(std::vector<UiVertex>& out, const Rect& area, const Rect& uv, RgbaF colour);

}  // namespace engine::ui
