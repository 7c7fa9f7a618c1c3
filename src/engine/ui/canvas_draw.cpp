// Canvas drawing: every graphic's mesh, with its effects, mapped to reference-frame pixels and
// handed to the renderer as draw batches.
#include "engine/ui/ui_service.h"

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

}  // namespace

void SubmitCanvases(DrawList& out) {
  if (!World::HasCurrent()) return;
  UpdateLayout();
  ApplyStateTints();
  std::vector<UiVertex> mesh;
  for (const CanvasPass& pass : CollectCanvases()) {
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
      DrawBatch batch;
      batch.key = pass.key;
      batch.camera = pass.camera;
      batch.texture = g.mainTexture();
      if (e.clip) batch.clip = ToFrame(*e.clip);
      batch.mask = e.mask;
      batch.vertices.reserve(mesh.size());
      for (const UiVertex& v : mesh) {
        const Vec2 p = map(v.position);
        batch.vertices.push_back({{p.x, Screen::FlipY(p.y)}, v.colour, {v.uv.x, 1.0f - v.uv.y}});
      }
      out.Add(std::move(batch));
    }
  }
}

}  // namespace engine::ui
