// The frame: cameras, canvases, overlays, read-back and screenshots.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <optional>

#include "engine/driver/script_driver.h"
#include "engine/headless/headless_backend.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"

namespace engine {
namespace {

// Turns a World's cameras, world drawers and canvases into a finished frame and lets it be read
// back. Each frame collects canvas batches, draws the cameras with shown target textures, then
// plans the screen as fingerprinted steps and reuses what it can of the last output. Batches
// travel as pointers into lists that must stay untouched from gathering until the steps are drawn.
// Two flags hold this together: frameKept_ says the output still matches the recorded steps,
// frameRead_ that the pixel copy is current; drawing over the frame must drop both. Renderers are
// listed here from construction to destruction.
std::vector<Renderer*>& Live() {
  static std::vector<Renderer*> live;
  return live;
}

// The frame as a 24-bit PNG file, replaced as a whole; failures are logged where they happen.
bool WriteFramePng(const std::filesystem::path& file, const Texture& frame) {
  const std::string bytes = EncodePng(frame, PngAlpha::Drop);
  return !bytes.empty() && App::WriteFile(file, bytes);
}

void SortForDrawing(std::vector<const DrawBatch*>& batches) {
  // Stable, and without the sequence: batches from different lists keep the order they were
  // gathered in when their keys tie.
  std::stable_sort(batches.begin(), batches.end(), [](const DrawBatch* a, const DrawBatch* b) {
    return std::tie(a->key.band, a->key.layer, a->key.order) < std::tie(b->key.band, b->key.layer, b->key.order);
  });
}

// Layers outside 0 to 31 are seen by no camera, and the range check also keeps the shift defined.
// Layer 5 tests the mask bit of value 32.
bool Sees(const Camera& camera, const GameObject& object) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(camera.cullingMask) & (1u << layer)) != 0;
}

// Where a world drawer shows on the screen, for the tree dump: through the top-most screen
// camera that sees it, as [x, y, width, height] from the top-left.
void DecorateWorldDrawer(const GameObject& object, nlohmann::json& entry) {
  // Indexing a mutable JSON object adds a missing key as null, so an object that ends up without a
  // rectangle still shows screen_rect as null; one that already has a rectangle is left alone.
  if (!entry["screen_rect"].is_null()) return;
  const auto* drawer = object.GetComponent<WorldDrawer>();
  if (drawer == nullptr) return;
  const auto cameras = Camera::allCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    const Camera& cam = **it;
    if (cam.targetTexture || !Sees(cam, object)) continue;
    const Bounds b = drawer->WorldBounds();
    const Vec3 lo = cam.WorldToScreenPoint(b.min()), hi = cam.WorldToScreenPoint(b.max());
    entry["screen_rect"] = {lo.x, Screen::FlipY(hi.y), hi.x - lo.x, hi.y - lo.y};
    return;
  }
}

// Runs once per process however many renderers are made. The command captures no renderer but asks
// for the current one when it runs, so it outlives the renderer that registered it.
void RegisterDriverHooks() {
  static bool done = false;
  if (done) return;
  done = true;
  ScriptDriver::RegisterCommand("screenshot", [](const std::vector<std::string>& args) -> std::optional<std::string> {
    if (args.size() != 1) return std::string("usage: screenshot FILE.png");
    Renderer* r = Renderer::Current();
    if (r == nullptr) return std::string("no renderer to take a screenshot from");
    const auto frame = r->ReadFrame();
    if (!frame || !WriteFramePng(args[0], *frame)) return "cannot write " + args[0];
    return std::nullopt;
  });
  ScriptDriver::RegisterTreeDecorator(DecorateWorldDrawer);
}

}  // namespace

// The backend must not be null: the painter is built from it in the initialiser list, which works
// because backend_ is declared before painter_. The closing black clear gives read-backs a defined
// frame before the first render.
Renderer::Renderer(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), backend_(std::move(backend)), painter_(backend_->sdlRenderer(), backend_->frameSurface()) {
  hook_ = world_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
  Live().push_back(this);
  RegisterDriverHooks();
  DrawOntoFrame({}, RgbaF::Black());
}

// The hook captures this, so it has to go before the object does, or the next Render phase would
// call into a destroyed renderer.
Renderer::~Renderer() {
  world_.RemoveFrameHook(hook_);
  std::erase(Live(), this);
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(World& world) {
  std::string error;
  auto backend = HeadlessBackend::Create(error);
  if (!backend) {
    Log::Error("cannot start the headless renderer: " + error);
    return nullptr;
  }
  return std::make_unique<Renderer>(world, std::move(backend));
}

// Searches from the newest, so of two renderers on the same World the later one wins.
Renderer* Renderer::Current() {
  if (!World::HasCurrent()) return nullptr;
  const World* current = &World::Current();
  for (auto it = Live().rbegin(); it != Live().rend(); ++it)
    if (&(*it)->world_ == current) return *it;
  return nullptr;
}

void Renderer::Gather(Camera& camera, const DrawList& canvases, DrawList& world,
                      std::vector<const DrawBatch*>& order) {
  const CameraView view = CameraView::Of(camera);
  world.Clear();
  for (WorldDrawer* d : drawers_)
    if (d->isActiveAndEnabled() && Sees(camera, d->gameObject())) d->AppendBatches(world, view);
  order.clear();
  order.reserve(world.batches().size());
  for (const auto& b : world.batches()) order.push_back(&b);
  for (const auto& b : canvases.batches())
    if (b.camera == &camera) order.push_back(&b);
  SortForDrawing(order);
}

std::uint64_t TargetFingerprint(const Camera& camera, const std::vector<const DrawBatch*>& order);

void Renderer::DrawCamera(Camera& camera, const DrawList& canvases, bool always) {
  if (camera.targetTexture && camera.backdrop && DrawOverBackdrop(camera, canvases, always)) return;
  std::vector<const DrawBatch*> order;
  Gather(camera, canvases, worldBatches_, order);
  SDL_Texture* target = backend_->frameTarget();
  if (camera.targetTexture) {
    const bool fresh = !painter_.HasTarget(camera.targetTexture);
    target = painter_.TargetFor(camera.targetTexture);
    if (target == nullptr) return;
    // A still view (the magnifier under a finger held still) leaves its picture as it is, and
    // the texture's version with it, so the frame that shows it need not change either.
    const std::uint64_t print = TargetFingerprint(camera, order);
    auto [kept, added] = targetPrints_.try_emplace(&camera, print);
    if (!always && !fresh && !added && kept->second == print && painter_.shortcuts()) return;
    kept->second = print;
  } else {
    frameKept_ = false;  // drawn over outside the frame's own steps
  }
  painter_.Begin(target, camera.pixelWidth(), camera.pixelHeight());
  if (camera.targetTexture) painter_.FillTargetDirectly(target);
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) painter_.Clear(camera.backgroundColor);
  painter_.Draw(order);
  painter_.FillTargetDirectly(nullptr);
  if (camera.targetTexture) painter_.CopyTargetToPixels(camera.targetTexture);
  frameRead_ = false;
}

bool Renderer::Shown(const Texture* target, const DrawList& canvases) const {
  for (const auto& b : canvases.batches())
    if (b.texture.get() == target) return true;
  for (const WorldDrawer* d : drawers_)
    if (d->isActiveAndEnabled() && d->Shows(target)) return true;
  return false;
}

// What a frame draws, step by step, with a fingerprint of each step: a step whose fingerprint
// and every one before it match the last frame's leaves the output exactly as it left it then.
namespace {

// Running hash in which order counts. Whatever can alter a step's pixels has to go in, or a change
// would leave the old picture standing. Floats go in by their bits, so 0.0 and -0.0 differ, which
// costs a redraw at worst.
struct Fingerprint {
  std::uint64_t h = 1469598103934665603ull;
  void Add(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 1099511628211ull;
  }
  void Add(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<std::uint64_t>(bits));
  }
  void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void Add(RgbaF c) {
    Add(c.r), Add(c.g), Add(c.b), Add(c.a);
  }
  void Add(const DrawVertex& v) {
    Add(v.position.x), Add(v.position.y), Add(v.colour), Add(v.uv.x), Add(v.uv.y);
  }
  // A texture edited in place keeps its address, so it is the version that makes the step count as
  // changed.
  void Add(const std::shared_ptr<Texture>& t) {
    Add(static_cast<const void*>(t.get()));
    if (t) Add(t->version());
  }
};

// Steps drawn onto the screen are in reference-frame pixels (screen cameras draw at that size);
// a batch may touch a pixel beyond its vertices where a copy's corners are rounded.
constexpr int kBoxSlack = 2;

PixelBox WholeFrame() { return {0, 0, Screen::width, Screen::height}; }

// Boxes are half-open: x1 and y1 lie just past the last pixel.
bool Empty(const PixelBox& b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }

// Empty boxes are left out rather than merged, so a default box does not stretch the result to the
// origin: {} with {100, 50, 200, 80} gives the second box, not {0, 0, 200, 80}.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that do not meet give an inverted result, which Empty recognises: {0, 0, 10, 10} and {20,
// 0, 30, 10} give {20, 0, 10, 10}.
PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Without `content`, the batch's own texture counts by identity only, not by what it shows.
std::uint64_t BatchFingerprint(const DrawBatch& b, bool content = true) {
  Fingerprint f;
  f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.key.band)));
  f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.key.layer)));
  f.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(b.key.order)));
  if (content)
    f.Add(b.texture);
  else
    f.Add(static_cast<const void*>(b.texture.get()));
  f.Add(static_cast<const void*>(b.camera));
  f.Add(static_cast<std::uint64_t>(b.clip.has_value()));
  if (b.clip) f.Add(b.clip->x), f.Add(b.clip->y), f.Add(b.clip->width), f.Add(b.clip->height);
  // A mask by what it is, not where it lives: the canvas walk makes its shape afresh each frame.
  f.Add(static_cast<std::uint64_t>(b.mask != nullptr));
  if (b.mask) {
    f.Add(b.mask->texture);
    for (const DrawVertex& v : b.mask->quad) f.Add(v);
  }
  f.Add(static_cast<std::uint64_t>(b.Vertices().size()));
  if (b.contentStamp != 0) {
    f.Add(b.contentStamp);
  } else {
    for (const DrawVertex& v : b.Vertices()) f.Add(v);
  }
  return f.h;
}

// Whether the batch shows its texture turned over (a redo arrow drawn from the undo arrow): the
// software renderer draws such a copy differently when cut, so it is never drawn in part.
bool Mirrored(const DrawBatch& b) {
  if (!b.texture) return false;
  const auto v = b.Vertices();
  for (std::size_t i = 0; i + 6 <= v.size(); i += 6) {
    std::size_t left = i, right = i, top = i, bottom = i;
    for (std::size_t k = i; k < i + 6; ++k) {
      if (v[k].position.x < v[left].position.x) left = k;
      if (v[k].position.x > v[right].position.x) right = k;
      if (v[k].position.y < v[top].position.y) top = k;
      if (v[k].position.y > v[bottom].position.y) bottom = k;
    }
    if (v[left].uv.x > v[right].uv.x || v[top].uv.y > v[bottom].uv.y) return true;
  }
  return false;
}

// Where texels `r` of the batch's texture land on the output, when the batch is one upright
// rectangle showing its texture straight (a picture, an image); none otherwise.
std::optional<PixelBox> TexelsOnOutput(const DrawBatch& b, const Texture::Region& r, float sx, float sy) {
  const auto v = b.Vertices();
  if (v.size() != 6 || !b.texture) return std::nullopt;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (const DrawVertex& p : v) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
  }
  if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return std::nullopt;
  // Texture coordinates at the left and right, top and bottom, the same at every corner.
  float u[2] = {-1, -1}, w[2] = {-1, -1};
  auto same = [](float a, float c) { return std::abs(a - c) < 1e-4f; };
  for (const DrawVertex& p : v) {
    const bool left = same(p.position.x, x0), top = same(p.position.y, y0);
    if ((!left && !same(p.position.x, x1)) || (!top && !same(p.position.y, y1))) return std::nullopt;
    float& cu = u[left ? 0 : 1];
    float& cw = w[top ? 0 : 1];
    if ((cu >= 0 && !same(cu, p.uv.x)) || (cw >= 0 && !same(cw, p.uv.y))) return std::nullopt;
    cu = p.uv.x, cw = p.uv.y;
  }
  for (float t : {u[0], u[1], w[0], w[1]})
    if (t < 0 || t > 1) return std::nullopt;
  if (same(u[0], u[1]) || same(w[0], w[1])) return std::nullopt;
  // One texel more all round: a smooth stretch mixes each pixel with its neighbours.
  const float tw = static_cast<float>(b.texture->width()), th = static_cast<float>(b.texture->height());
  const float ua = static_cast<float>(r.x - 1) / tw, ub = static_cast<float>(r.x + r.width + 1) / tw;
  // Rows count from the bottom; v from the top.
  const float va = 1.0f - static_cast<float>(r.y + r.height + 1) / th, vb = 1.0f - static_cast<float>(r.y - 1) / th;
  auto along = [](float t, float t0, float t1, float p0, float p1) { return p0 + (t - t0) / (t1 - t0) * (p1 - p0); };
  const float ax = along(ua, u[0], u[1], x0, x1), bx = along(ub, u[0], u[1], x0, x1);
  const float ay = along(va, w[0], w[1], y0, y1), by = along(vb, w[0], w[1], y0, y1);
  auto lo = [](float p, float scale) { return static_cast<int>(std::floor(std::clamp(p * scale, -1e6f, 1e6f))) - kBoxSlack; };
  auto hi = [](float p, float scale) { return static_cast<int>(std::ceil(std::clamp(p * scale, -1e6f, 1e6f))) + kBoxSlack; };
  return PixelBox{lo(std::min(ax, bx), sx), lo(std::min(ay, by), sy), hi(std::max(ax, bx), sx), hi(std::max(ay, by), sy)};
}

}  // namespace

std::uint64_t TargetFingerprint(const Camera& camera, const std::vector<const DrawBatch*>& order) {
  Fingerprint f;
  f.Add(static_cast<std::uint64_t>(camera.clearFlags == Camera::ClearFlags::SolidColor));
  f.Add(camera.backgroundColor);
  f.Add(static_cast<std::uint64_t>(camera.pixelWidth()));
  f.Add(static_cast<std::uint64_t>(camera.pixelHeight()));
  f.Add(static_cast<const void*>(camera.targetTexture.get()));  // what it holds is what this names
  for (const DrawBatch* b : order) f.Add(BatchFingerprint(*b));
  return f.h;
}

namespace {

bool Within(const CameraView& inner, const CameraView& outer) {
  return inner.centre.x - inner.halfWidth >= outer.centre.x - outer.halfWidth &&
         inner.centre.x + inner.halfWidth <= outer.centre.x + outer.halfWidth &&
         inner.centre.y - inner.halfHeight >= outer.centre.y - outer.halfHeight &&
         inner.centre.y + inner.halfHeight <= outer.centre.y + outer.halfHeight;
}

bool DrawnBefore(const SortKey& a, const SortKey& b) {
  return std::tie(a.band, a.layer, a.order) < std::tie(b.band, b.layer, b.order);
}

bool SameKey(const DrawBatch& a, const DrawBatch& b) {
  return !DrawnBefore(a.key, b.key) && !DrawnBefore(b.key, a.key);
}

// Two triangles over the whole output showing all of `texture`.
void WholeOutput(DrawBatch& batch, const std::shared_ptr<Texture>& texture) {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  const RgbaF white = RgbaF::White();
  const DrawVertex tl{{0, 0}, white, {0, 0}}, tr{{w, 0}, white, {1, 0}}, br{{w, h}, white, {1, 1}}, bl{{0, h}, white, {0, 1}};
  batch.texture = texture;
  batch.vertices = {tl, tr, br, tl, br, bl};
}

}  // namespace

bool Renderer::DrawOverBackdrop(Camera& camera, const DrawList& canvases, bool always) {
  Camera* from = camera.backdrop.get();
  if (from == nullptr || from == &camera || from->targetTexture || !from->isActiveAndEnabled() ||
      from->cullingMask != camera.cullingMask || camera.clearFlags != Camera::ClearFlags::SolidColor)
    return false;
  const CameraView view = CameraView::Of(camera), under = CameraView::Of(*from);
  if (!Within(view, under)) return false;

  // What the backdrop camera shows, as it sees it; its strokes keep the triangles it made.
  Gather(*from, canvases, backdropBatches_, backdropOrder_);
  const auto& order = backdropOrder_;
  const std::size_t n = order.size();
  backdropPrints_.resize(n);
  for (std::size_t i = 0; i < n; ++i) backdropPrints_[i] = BatchFingerprint(*order[i]);
  auto& slot = backdrops_[&camera];
  if (!slot || slot->camera.get() != &camera) {
    slot = std::make_unique<BackdropUse>();
    slot->camera = &camera;
  }
  BackdropUse& use = *slot;
  use.idle = 0;
  // The picture takes what stayed as it was since the last frame, save the batch on top (most
  // likely the stroke being drawn, which the next frame changes again), and keeps whatever of
  // this frame it holds already. It never ends inside batches of one key: the camera's own
  // batches are told from it by their keys.
  std::size_t keep = 0;
  while (keep < n && keep < use.last.size() && backdropPrints_[keep] == use.last[keep]) ++keep;
  if (keep == n && n > 0) --keep;
  keep = std::max(keep, use.picture.HeldOf(backdropPrints_));
  while (keep > 0 && keep < n && SameKey(*order[keep - 1], *order[keep])) --keep;
  use.last = backdropPrints_;

  const bool plain = !painter_.shortcuts();
  Fingerprint print;
  print.Add(camera.backgroundColor);
  print.Add(static_cast<std::uint64_t>(camera.pixelWidth()));
  print.Add(static_cast<std::uint64_t>(camera.pixelHeight()));
  print.Add(view.centre.x), print.Add(view.centre.y), print.Add(view.halfWidth), print.Add(view.halfHeight);
  print.Add(under.centre.x), print.Add(under.centre.y), print.Add(under.halfWidth), print.Add(under.halfHeight);
  print.Add(static_cast<std::uint64_t>(keep));
  for (const std::uint64_t p : backdropPrints_) print.Add(p);
  const bool fresh = !painter_.HasTarget(camera.targetTexture);
  SDL_Texture* target = painter_.TargetFor(camera.targetTexture);
  if (target == nullptr) return true;
  auto [kept, added] = targetPrints_.try_emplace(&camera, print.h);
  if (!always && !fresh && !added && kept->second == print.h && !plain) return true;
  kept->second = print.h;
  // The plain way draws the whole picture again every time, so that the two ways would part if
  // the picture were ever brought up to date wrongly.
  if (!use.picture.Bring(order, backdropPrints_, keep, camera.backgroundColor, from->pixelWidth(), from->pixelHeight(),
                         plain)) {
    kept->second = 0;
    return false;
  }
  const int w = camera.pixelWidth(), h = camera.pixelHeight();
  if (!use.view || use.view->width() != w || use.view->height() != h)
    use.view = std::make_shared<Texture>(w, h, camera.targetTexture->name() + " backdrop");
  use.picture.Sample(under, view, *use.view);

  // Over it, the camera's own view of the rest, from the first key the picture lacks.
  overBackdrop_.clear();
  WholeOutput(backdropCopy_, use.view);
  overBackdrop_.push_back(&backdropCopy_);
  worldBatches_.Clear();
  if (keep < n) {
    const SortKey split = order[keep]->key;
    for (WorldDrawer* d : drawers_) {
      if (!d->isActiveAndEnabled() || !Sees(camera, d->gameObject())) continue;
      if (!DrawnBefore({0, SortingLayer::Index(d->sortingLayerName), d->sortingOrder, 0}, split))
        d->AppendBatches(worldBatches_, view);
    }
    const std::size_t first = overBackdrop_.size();
    for (const auto& b : worldBatches_.batches()) overBackdrop_.push_back(&b);
    for (const auto& b : canvases.batches())
      if (b.camera == &camera && !DrawnBefore(b.key, split)) overBackdrop_.push_back(&b);
    std::vector<const DrawBatch*> rest(overBackdrop_.begin() + static_cast<std::ptrdiff_t>(first), overBackdrop_.end());
    SortForDrawing(rest);
    std::copy(rest.begin(), rest.end(), overBackdrop_.begin() + static_cast<std::ptrdiff_t>(first));
  }
  painter_.Begin(target, w, h);
  painter_.FillTargetDirectly(target);
  painter_.Clear(camera.backgroundColor);
  painter_.Draw(overBackdrop_);
  painter_.FillTargetDirectly(nullptr);
  painter_.CopyTargetToPixels(camera.targetTexture);
  frameRead_ = false;
  return true;
}

void Renderer::SweepBackdrops() {
  for (auto it = backdrops_.begin(); it != backdrops_.end();) {
    if (!it->second->camera || ++it->second->idle > kBackdropIdleFrames)
      it = backdrops_.erase(it);
    else
      ++it;
  }
}

bool Renderer::ChangedInPart(std::size_t s, PixelBox& changed) const {
  const Step& now = steps_[s];
  if (s >= keptSteps_.size() || now.texture == nullptr || now.batches.size() != 1) return false;
  const Step& then = keptSteps_[s];
  if (then.texture != now.texture || then.shape != now.shape || then.kind != now.kind) return false;
  const DrawBatch& b = *now.batches[0];
  const auto region = b.texture->ChangedSince(then.version);
  if (!region) return false;
  if (region->width <= 0 || region->height <= 0) {
    changed = {};
    return true;
  }
  const float sx = now.camera != nullptr ? static_cast<float>(now.camera->pixelWidth()) / static_cast<float>(Screen::width) : 1.0f;
  const float sy = now.camera != nullptr ? static_cast<float>(now.camera->pixelHeight()) / static_cast<float>(Screen::height) : 1.0f;
  const auto box = TexelsOnOutput(b, *region, sx, sy);
  if (!box) return false;
  changed = Intersect(*box, now.box);
  if (Empty(changed)) changed = {};
  return true;
}

// Gives the fingerprint and the output pixels a batch may touch. The fingerprint is set even when
// the box is empty, so a batch that draws nothing still takes part in the comparison. Extents of
// stamped batches come from the last frame's table when it has them.
PixelBox Renderer::BoxOf(const DrawBatch& b, const Camera* camera, std::uint64_t& fingerprint) {
  fingerprint = BatchFingerprint(b);
  if (b.Vertices().size() < 3) return {};
  Extent e;
  const auto known = b.contentStamp != 0 ? extents_.find(b.contentStamp) : extents_.end();
  if (known != extents_.end()) {
    e = known->second;
  } else {
    e = {b.Vertices()[0].position.x, b.Vertices()[0].position.y, b.Vertices()[0].position.x, b.Vertices()[0].position.y};
    for (const DrawVertex& v : b.Vertices()) {
      e.x0 = std::min(e.x0, v.position.x), e.y0 = std::min(e.y0, v.position.y);
      e.x1 = std::max(e.x1, v.position.x), e.y1 = std::max(e.y1, v.position.y);
    }
  }
  if (b.contentStamp != 0) extentsNext_[b.contentStamp] = e;
  const float sx = camera != nullptr ? static_cast<float>(camera->pixelWidth()) / static_cast<float>(Screen::width) : 1.0f;
  const float sy = camera != nullptr ? static_cast<float>(camera->pixelHeight()) / static_cast<float>(Screen::height) : 1.0f;
  // Rounds outwards and adds the slack: at scale 1, x from 10.4 to 20.2 becomes 8 to 23. The clamp
  // comes before the cast because converting a float beyond the range of int is undefined.
  auto lo = [](float v, float scale) { return static_cast<int>(std::floor(std::clamp(v * scale, -1e6f, 1e6f))) - kBoxSlack; };
  auto hi = [](float v, float scale) { return static_cast<int>(std::ceil(std::clamp(v * scale, -1e6f, 1e6f))) + kBoxSlack; };
  PixelBox box{lo(e.x0, sx), lo(e.y0, sy), hi(e.x1, sx), hi(e.y1, sy)};
  if (b.clip) {
    const ClipRect& c = *b.clip;
    box = Intersect(box, {lo(c.x, sx), lo(c.y, sy), hi(c.x + c.width, sx), hi(c.y + c.height, sy)});
  }
  box = Intersect(box, WholeFrame());
  return Empty(box) ? PixelBox{} : box;
}

void Renderer::PlanSteps(const std::vector<const Camera*>& passCameras) {
  steps_.clear();
  batchBoxes_.clear();
  mirrored_.clear();
  extentsNext_.clear();
  Fingerprint frame;
  frame.Add(static_cast<std::uint64_t>(Screen::width));
  frame.Add(static_cast<std::uint64_t>(Screen::height));
  steps_.push_back({Step::Kind::Frame, nullptr, {}, frame.h, WholeFrame(), 0});
  auto addPass = [this](const Camera* camera, const std::vector<const DrawBatch*>& order) {
    Fingerprint begin;
    begin.Add(static_cast<const void*>(camera));
    if (camera != nullptr) {
      begin.Add(static_cast<std::uint64_t>(camera->clearFlags == Camera::ClearFlags::SolidColor));
      begin.Add(camera->backgroundColor);
      begin.Add(static_cast<std::uint64_t>(camera->pixelWidth()));
      begin.Add(static_cast<std::uint64_t>(camera->pixelHeight()));
    }
    steps_.push_back({Step::Kind::Pass, camera, {}, begin.h, WholeFrame(), batchBoxes_.size()});
    // Children of one mask stay in one step: the mask's pass serves them all at once.
    for (std::size_t i = 0; i < order.size();) {
      std::size_t j = i + 1;
      if (order[i]->mask)
        while (j < order.size() && order[j]->mask == order[i]->mask) ++j;
      Fingerprint f;
      PixelBox box{};
      const std::size_t first = batchBoxes_.size();
      for (std::size_t k = i; k < j; ++k) {
        std::uint64_t print = 0;
        batchBoxes_.push_back(BoxOf(*order[k], camera, print));
        if (Mirrored(*order[k])) mirrored_.push_back(batchBoxes_.back());
        f.Add(print);
        box = Union(box, batchBoxes_.back());
      }
      Step step{Step::Kind::Batches, camera, std::span(order).subspan(i, j - i), f.h, box, first};
      if (j == i + 1 && order[i]->texture) {
        step.shape = BatchFingerprint(*order[i], false);
        step.texture = order[i]->texture.get();
        step.version = order[i]->texture->version();
      }
      steps_.push_back(step);
      i = j;
    }
  };
  for (std::size_t p = 0; p < passCameras.size(); ++p) addPass(passCameras[p], screenOrder_[p]);
  addPass(nullptr, overlay_);
  std::swap(extents_, extentsNext_);
}

void Renderer::BeginPass(const Camera* camera) {
  if (camera != nullptr)
    painter_.Begin(backend_->frameTarget(), camera->pixelWidth(), camera->pixelHeight());
  else
    painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
}

void Renderer::DrawSteps() {
  const std::size_t n = steps_.size(), m = kept_.size();
  std::size_t same = 0;
  while (same < n && same < m && steps_[same].fingerprint == kept_[same]) ++same;
  // Steps alike at the end too: what changed lies between.
  std::size_t tail = 0;
  while (tail < n - same && tail < m - same && steps_[n - 1 - tail].fingerprint == kept_[m - 1 - tail]) ++tail;
  const bool keep = painter_.CanKeepFrames();
  if (snapshotStep_ > same) snapshotStep_ = 0;  // what it showed is gone
  // Frames in a row that changed from the same step on, this one included.
  const std::size_t first = same < n || m != n ? same : kNoStep;
  const int repeats = first != kNoStep && first == lastChanged_ ? repeats_ + 1 : 0;

  bool drawn = false, unseen = false;
  // A window's frame is a texture that keeps what was drawn into it as well: only the partial
  // redraws need the frame in memory.
  const bool keepWhole = keep || painter_.shortcuts();
  if (keepWhole && frameKept_ && same == n && m == n) {
    drawn = true;  // nothing changed: the output still holds this very frame
  } else if (keepWhole && frameKept_) {
    PixelBox dirty{};
    for (std::size_t s = same; s < n - tail; ++s) {
      // With as many steps as before, one that matches its forerunner draws what it drew.
      if (n == m && steps_[s].fingerprint == kept_[s]) continue;
      PixelBox part;
      if (n == m && ChangedInPart(s, part)) {
        dirty = Union(dirty, part);  // a picture painted in one place, say
        continue;
      }
      dirty = Union(dirty, steps_[s].box);
      if (n == m) dirty = Union(dirty, keptBoxes_[s]);
    }
    if (n != m)
      for (std::size_t s = same; s < m - tail; ++s) dirty = Union(dirty, keptBoxes_[s]);
    // Mirrored copies it reaches are taken in whole, and what they reach in turn.
    for (bool grew = !Empty(dirty); grew;) {
      grew = false;
      for (const PixelBox& b : mirrored_) {
        if (Empty(Intersect(b, dirty))) continue;
        const PixelBox both = Union(dirty, b);
        if (both.x0 != dirty.x0 || both.y0 != dirty.y0 || both.x1 != dirty.x1 || both.y1 != dirty.y1) grew = true;
        dirty = both;
      }
    }
    const long area = static_cast<long>(dirty.x1 - dirty.x0) * (dirty.y1 - dirty.y0);
    const bool small = area * 2 < static_cast<long>(Screen::width) * Screen::height;
    if (Empty(dirty)) {
      drawn = unseen = true;  // what changed draws nothing
    } else if (keep && small && snapshotStep_ > 0 && painter_.RestoreSnapshot(dirty)) {
      DrawStepRange(snapshotStep_, &dirty, 0);
      drawn = !painter_.TakeUnfaithful();
    } else if (keep && small && (!(same > 1 && same < n) || repeats < kRepeatsForSnapshot)) {
      // A change in the middle that comes frame after frame (a stroke being drawn) is worth a
      // whole frame that keeps a snapshot; a short one (a tap, a fill, the clock's digit) is
      // drawn in place.
      DrawStepRange(0, &dirty, 0);
      drawn = !painter_.TakeUnfaithful();
    }
  }
  repeats_ = repeats;
  lastChanged_ = first;
  if (!drawn) {
    // From the start, or from the snapshot when it still shows this frame's beginning; the
    // next frame most likely changes where this one does (the stroke being drawn, the cursor):
    // keep the output as it is just before that step.
    std::size_t start = 0;
    if (keep && snapshotStep_ > 0 && snapshotStep_ <= same && painter_.RestoreSnapshot(WholeFrame()))
      start = snapshotStep_;
    const std::size_t snapAt = keep && same > 1 && same < n ? same : 0;
    DrawStepRange(start, nullptr, snapAt);
  }
  outputChanged_ = !(drawn && ((same == n && m == n) || unseen));
  if (outputChanged_) frameRead_ = false;
  kept_.resize(n);
  keptBoxes_.resize(n);
  for (std::size_t s = 0; s < n; ++s) {
    kept_[s] = steps_[s].fingerprint;
    keptBoxes_[s] = steps_[s].box;
  }
  keptSteps_ = steps_;
  frameKept_ = keepWhole;
  if (!keep) snapshotStep_ = 0;
}

void Renderer::DrawStepRange(std::size_t from, const PixelBox* box, std::size_t snapAt) {
  // Set before the first step so that the clears are confined as well, and lifted at the end so
  // that later drawing is not cut to this box.
  if (box != nullptr) painter_.ConfineTo(*box);
  for (std::size_t s = from; s < steps_.size(); ++s) {
    const Step& step = steps_[s];
    // Taken before the step is drawn. A snapshot already held for this step is kept as it is.
    if (s == snapAt && s != snapshotStep_) {
      painter_.TakeSnapshot();
      snapshotStep_ = s;
    }
    switch (step.kind) {
      case Step::Kind::Frame:
        painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
        painter_.Clear(RgbaF::Black());
        break;
      case Step::Kind::Pass:
        BeginPass(step.camera);
        if (step.camera != nullptr && step.camera->clearFlags == Camera::ClearFlags::SolidColor)
          painter_.Clear(step.camera->backgroundColor);
        break;
      case Step::Kind::Batches:
        // Starting here skips the Pass step that would have set the target. BeginPass sets target
        // and size without clearing, so the restored pixels stay.
        if (s == from) BeginPass(step.camera);  // resumed inside the pass
        if (box == nullptr) {
          painter_.Draw(step.batches);
          break;
        }
        if (Empty(Intersect(step.box, *box))) break;
        // Only the batches that reach into the box.
        inBox_.clear();
        for (std::size_t k = 0; k < step.batches.size(); ++k)
          if (!Empty(Intersect(batchBoxes_[step.firstBox + k], *box))) inBox_.push_back(step.batches[k]);
        painter_.Draw(inBox_);
        break;
    }
  }
  if (box != nullptr) painter_.Unconfine();
}

void Renderer::RenderFrame() {
  if (backend_->TakeTargetLost()) frameKept_ = false;
  DrawList& canvases = canvasBatches_;
  canvases.Clear();
  DrawSources::Collect(canvases);
  drawers_ = GameObject::FindObjectsOfType<WorldDrawer>();
  const auto cameras = Camera::allCameras();
  // Texture targets first, so that whatever shows them on the screen shows this frame's view. A
  // target nothing shows this frame is not drawn at all (the magnifier is hidden most of the
  // time); a camera rendered by hand still draws.
  for (Camera* c : cameras)
    if (c->targetTexture && Shown(c->targetTexture.get(), canvases)) DrawCamera(*c, canvases, false);

  // The screen: each camera's view, then the overlay canvases, as one list of steps.
  std::size_t pass = 0;
  for (Camera* c : cameras) {
    if (c->targetTexture) continue;
    if (screenWorld_.size() <= pass) {
      screenWorld_.emplace_back();
      screenOrder_.emplace_back();
    }
    Gather(*c, canvases, screenWorld_[pass], screenOrder_[pass]);
    ++pass;
  }
  overlay_.clear();
  for (const auto& b : canvases.batches())
    if (b.camera == nullptr) overlay_.push_back(&b);
  SortForDrawing(overlay_);
  std::vector<const Camera*> passCameras;
  for (Camera* c : cameras)
    if (!c->targetTexture) passCameras.push_back(c);
  PlanSteps(passCameras);
  DrawSteps();
  // What a kept frame shows is still shown, drawn or not.
  for (const Step& step : steps_)
    for (const DrawBatch* b : step.batches)
      if (b->texture) painter_.KeepShown(*b->texture);

  stats_ = painter_.TakeStats();
  WritePendingScreenshots();
  backend_->Present(outputChanged_);
  painter_.Sweep();
  SweepBackdrops();
  drawers_.clear();
}

void Renderer::RenderCamera(Camera& camera) {
  DrawList canvases;
  DrawSources::Collect(canvases);
  drawers_ = GameObject::FindObjectsOfType<WorldDrawer>();
  DrawCamera(camera, canvases, true);
  drawers_.clear();
}

// An empty list leaves a plain clear, which is how the constructor uses it. Dropping frameKept_
// keeps the next RenderFrame from taking this picture for its own.
void Renderer::DrawOntoFrame(const DrawList& list, RgbaF clear) {
  frameKept_ = false;
  painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
  painter_.Clear(clear);
  const auto sorted = SortedBatches(list);
  painter_.Draw(sorted);
  frameRead_ = false;
}

// Reads back at most once per drawn frame. Begin selects the frame's target again, because the
// last thing drawn may have been a camera's texture. The reference is to a member that the next
// read-back replaces.
const std::vector<Rgba32>& Renderer::FramePixels() {
  if (!frameRead_) {
    painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
    frame_ = painter_.ReadPixels(0, 0, Screen::width, Screen::height);
    // Makes up the full size if the painter returned fewer pixels, so that ReadPixels can index
    // without checking.
    frame_.resize(static_cast<std::size_t>(Screen::width) * Screen::height);
    frameRead_ = true;
  }
  return frame_;
}

// The rectangle counts from the bottom-left. Its origin is floored and its size truncated, with
// negative sizes taken as 0: x -0.5 starts at -1, width 10.9 gives 10. Pixels outside the frame
// are not written and keep the new texture's initial value.
std::shared_ptr<Texture> Renderer::ReadPixels(PixelRect rect) {
  const int w = std::max(0, static_cast<int>(rect.width)), h = std::max(0, static_cast<int>(rect.height));
  const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
  auto out = std::make_shared<Texture>(w, h, "Frame");
  const auto& frame = FramePixels();
  auto& px = out->MutablePixels();
  for (int y = 0; y < h; ++y) {
    const int fy = y0 + y;  // from the bottom
    if (fy < 0 || fy >= Screen::height) continue;
    // The read-back has its top row first, so row 0 from the bottom is stored row 1079 of 1080.
    const std::size_t row = static_cast<std::size_t>(Screen::height - 1 - fy) * Screen::width;
    for (int x = 0; x < w; ++x) {
      const int fx = x0 + x;
      if (fx < 0 || fx >= Screen::width) continue;
      Rgba32 p = frame[row + static_cast<std::size_t>(fx)];
      p.a = 255;  // the screen has no alpha
      px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = p;
    }
  }
  out->Apply();
  return out;
}

std::shared_ptr<Texture> Renderer::ReadFrame() {
  return ReadPixels({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
}

void Renderer::RequestScreenshot(std::filesystem::path file) {
  if (file.is_relative()) file = App::DataDir() / file;
  screenshots_.push_back(std::move(file));
}

// One read-back serves all waiting files. The queue is emptied whether or not the writes succeed,
// so a failed screenshot is not tried again.
void Renderer::WritePendingScreenshots() {
  if (screenshots_.empty()) return;
  const auto frame = ReadFrame();
  for (const auto& file : screenshots_) WriteFramePng(file, *frame);
  screenshots_.clear();
}

}  // namespace engine
