// Canvas drawing: every graphic's mesh, with its effects, mapped to reference-frame pixels and
// handed to the renderer as draw batches, once per camera that draws the canvas.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/ui_service.h"
#include "platform/rendering.h"

namespace engine::ui {
namespace {

RgbaF Multiply(RgbaF a, RgbaF b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Buttons show their state through their target graphic's tint.
void ApplyStateTints() {
  for (Selectable* s : GameObject::FindObjectsOfType<Selectable>()) {
    if (!s->isActiveAndEnabled()) continue;
    // A graphic added after the control still shows its state.
    Graphic* target = s->targetGraphic ? s->targetGraphic.get() : s->gameObject().GetComponent<Graphic>();
    if (target != nullptr) target->stateTint = s->StateColor();
  }
}

ClipRect ToFrame(const Rect& r) { return {r.x, Screen::FlipY(r.y + r.height), r.width, r.height}; }

// Where a canvas's screen points land in the frame of one camera that draws it. A canvas over
// the screen draws once, where it is; a world-space one draws for every camera that sees its
// layer (the cursor magnifier shows the picture too), each through its own view.
struct View {
  const Camera* camera = nullptr;
  const Canvas* worldCanvas = nullptr;  // set: screen points go through the world
  CameraView view;

  Vec2 operator()(Vec2 screen) const {
    if (worldCanvas == nullptr) return {screen.x, Screen::FlipY(screen.y)};
    return view.ToFrame(CanvasScreenToWorld(*worldCanvas, screen).xy());
  }
  std::optional<ClipRect> Clip(const std::optional<Rect>& clip) const {
    if (!clip) return std::nullopt;
    if (worldCanvas == nullptr) return ToFrame(*clip);
    const Vec2 a = (*this)(clip->min()), b = (*this)(clip->max());
    return ClipRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  std::shared_ptr<const MaskShape> Mask(const std::shared_ptr<const MaskShape>& mask) const {
    if (mask == nullptr || worldCanvas == nullptr) return mask;
    auto moved = std::make_shared<MaskShape>(*mask);
    for (DrawVertex& v : moved->quad) v.position = (*this)({v.position.x, Screen::FlipY(v.position.y)});
    return moved;
  }
};

std::vector<View> ViewsOf(const CanvasPass& pass) {
  if (pass.canvas == nullptr || pass.canvas->renderMode != Canvas::RenderMode::WorldSpace)
    return {View{pass.camera, nullptr, {}}};
  std::vector<View> views;
  const int layer = pass.canvas->gameObject().layer();
  if (layer < 0 || layer >= 32) return views;
  for (const Camera* camera : Camera::allCameras())
    if ((static_cast<unsigned>(camera->cullingMask) & (1u << layer)) != 0)
      views.push_back({camera, pass.canvas, CameraView::Of(*camera)});
  return views;
}

}  // namespace

void SubmitCanvases(DrawList& out) {
  if (!World::HasCurrent()) return;
  UpdateLayout();
  ApplyStateTints();
  std::vector<UiVertex> mesh;
  for (const CanvasPass& pass : CollectCanvases()) {
    const std::vector<View> views = ViewsOf(pass);
    for (const CanvasElement& e : pass.elements) {
      if (!e.drawn) continue;
      const Graphic& g = *e.graphic;
      RgbaF colour = Multiply(g.color, g.stateTint);
      colour.a *= e.alpha;
      // A wholly clear graphic (a hit area) leaves nothing on the frame, unless an effect of
      // its own draws copies of it.
      if (colour.a <= 0.0f && g.gameObject().GetComponent<Shadow>() == nullptr) continue;
      mesh.clear();
      g.BuildMesh(mesh, colour);
      if (mesh.empty()) continue;
      // Effects in component order, each around everything drawn so far, as they stack.
      for (const Shadow* effect : g.gameObject().GetComponents<Shadow>())
        if (effect->enabled()) effect->ModifyMesh(mesh);
      const ScreenMap map = ScreenMap::Of(g.rectTransform());
      for (const View& view : views) {
        DrawBatch batch;
        batch.key = pass.key;
        batch.camera = view.camera;
        batch.texture = g.mainTexture();
        batch.clip = view.Clip(e.clip);
        batch.mask = view.Mask(e.mask);
        batch.vertices.reserve(mesh.size());
        for (const UiVertex& v : mesh) batch.vertices.push_back({view(map(v.position)), v.colour, {v.uv.x, 1.0f - v.uv.y}});
        out.Add(std::move(batch));
      }
    }
  }
}

}  // namespace engine::ui
