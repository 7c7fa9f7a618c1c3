// Frame composition headless: the developer scene with every widget, a full 1920 x 1080 frame
// with 500 pen strokes of 50 points each, as a busy colouring page has; and the triangulation
// alone, to tell CPU geometry from fill.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/render/renderer.h"
#include "engine/render/stroke_mesh.h"
#include "engine/world.h"
#include "platform/rendering.h"
#include "scenes/demo_scene.h"

using namespace engine;

namespace {

constexpr int kStrokes = 500;
constexpr int kPoints = 50;

// Wandering strokes with points 0.1 units apart (about 10 pixels), like smoothed finger paths.
std::vector<std::vector<Vec3>> Strokes() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.5f, 4.5f), turn(-0.35f, 0.35f), angle(0, 6.283f);
  std::vector<std::vector<Vec3>> out(kStrokes);
  for (auto& s : out) {
    Vec3 p{x(rng), y(rng), 0};
    float a = angle(rng);
    for (int i = 0; i < kPoints; ++i) {
      s.push_back(p);
      a += turn(rng);
      p = p + Vec3(std::cos(a), std::sin(a), 0) * 0.1f;
    }
  }
  return out;
}

void BM_ComposeFrameWithStrokes(benchmark::State& state) {
  World world;
  auto renderer = Renderer::CreateHeadless(world);
  auto cam = GameObject::Create("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
  int order = 0;
  for (auto& points : Strokes()) {
    auto* line = GameObject::Create("Stroke")->AddComponent<LineRenderer>();
    line->SetPositions(std::move(points));
    line->SetWidth(0.2f, 0.2f);
    line->numCapVertices = static_cast<int>(state.range(0));
    line->numCornerVertices = static_cast<int>(state.range(0));
    line->colorGradient = Gradient::Solid({0.2f + 0.001f * static_cast<float>(order % 700), 0.4f, 0.8f, 1});
    line->sortingOrder = order++;
    line->sortingLayerName = "Background";
  }
  world.Frame();  // first uploads and allocations out of the way
  for (auto _ : state) world.Frame();
  state.counters["triangles"] = renderer->lastStats().triangles;
}
// Argument: cap and corner vertices (0: flat and mitred; 4: round, as the pens draw).
BENCHMARK(BM_ComposeFrameWithStrokes)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_TriangulateStrokes(benchmark::State& state) {
  const auto strokes = Strokes();
  std::vector<std::vector<Vec2>> flat;
  for (const auto& s : strokes) {
    flat.emplace_back();
    for (const Vec3& p : s) flat.back().push_back(p.xy());
  }
  const Gradient g = Gradient::Solid({0, 0, 0, 1});
  StrokeStyle style;
  style.startWidth = style.endWidth = 0.2f;
  style.gradient = &g;
  style.capVertices = style.cornerVertices = 4;
  style.feather = 0.01f;
  std::vector<DrawVertex> out;
  for (auto _ : state) {
    for (const auto& s : flat) {
      out.clear();
      BuildStroke(s, style, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
}
BENCHMARK(BM_TriangulateStrokes)->Unit(benchmark::kMillisecond);

}  // namespace

// The developer scene: text, images, masks, a scroll view and four kinds of stroke.
void BM_ComposeDemoFrame(benchmark::State& state) {
  World world;
  auto renderer = Renderer::CreateHeadless(world);
  world.RegisterScene(scenes::kDemoScene, 0, scenes::BuildDemo);
  world.LoadSceneNow(scenes::kDemoScene);
  world.RunFrames(2);  // first frames lay out and upload
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_ComposeDemoFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
