// Draw-list helpers: sorting, the registry of batch sources, and camera views.
#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Keeps the registered batch sources under ids that Remove takes, orders a finished DrawList by
// key, and works out how a camera maps the world to its output.
struct SourceEntry {
  int id;
  DrawSources::Source source;
};

std::vector<SourceEntry>& Sources() {
  static std::vector<SourceEntry> sources;
  return sources;
}
int g_nextSource = 1;

}  // namespace

std::vector<const DrawBatch*> SortedBatches(const DrawList& list) {
  std::vector<const DrawBatch*> out;
  out.reserve(list.batches().size());
  // These pointers refer into the list, so adding to it or clearing it makes the result unusable.
  for (const auto& b : list.batches()) out.push_back(&b);
  std::stable_sort(out.begin(), out.end(), [](const DrawBatch* a, const DrawBatch* b) { return a->key < b->key; });
  return out;
}

int DrawSources::Add(Source source) {
  Sources().push_back({g_nextSource, std::move(source)});
  return g_nextSource++;
}

void DrawSources::Remove(int id) {
  std::erase_if(Sources(), [id](const SourceEntry& e) { return e.id == id; });
}

void DrawSources::Collect(DrawList& into) {
  const auto sources = Sources();  // a source may add or remove sources
  for (const auto& s : sources) s.source(into);
}

CameraView CameraView::Of(const Camera& camera) {
  CameraView v;
  v.camera = &camera;
  const Vec3 p = camera.transform().position();
  v.centre = {p.x, p.y};
  // The floor keeps later divisions by the view's size from dividing by zero.
  v.halfHeight = std::max(camera.orthographicSize, 1e-6f);
  v.halfWidth = v.halfHeight * std::max(camera.aspect, 1e-6f);
  v.outputWidth = camera.pixelWidth();
  v.outputHeight = camera.pixelHeight();
  // The smaller of the two axes: a view 20 by 10 units on 1000 by 1000 pixels gives min(0.02,
  // 0.01) = 0.01.
  v.worldPerPixel = std::min(2.0f * v.halfWidth / static_cast<float>(std::max(v.outputWidth, 1)),
                             2.0f * v.halfHeight / static_cast<float>(std::max(v.outputHeight, 1)));
  return v;
}

Bounds CameraView::Visible() const { return {Vec3(centre), Vec3(halfWidth, halfHeight, 0.0f)}; }

}  // namespace engine
