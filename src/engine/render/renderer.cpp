// The frame: cameras, canvases, overlays, read-back and screenshots.
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/driver/script_driver.h"
#include "engine/headless/headless_backend.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/log.h"

namespace engine {
namespace {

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

bool Sees(const Camera& camera, const GameObject& object) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(camera.cullingMask) & (1u << layer)) != 0;
}

// Where a world drawer shows on the screen, for the tree dump: through the top-most screen
// camera that sees it, as [x, y, width, height] from the top-left.
void DecorateWorldDrawer(const GameObject& object, nlohmann::json& entry) {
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

Renderer::Renderer(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), backend_(std::move(backend)), painter_(backend_->sdlRenderer(), backend_->frameSurface()) {
  hook_ = world_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
  Live().push_back(this);
  RegisterDriverHooks();
  DrawOntoFrame({}, RgbaF::Black());
}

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

Renderer* Renderer::Current() {
  if (!World::HasCurrent()) return nullptr;
  const World* current = &World::Current();
  for (auto it = Live().rbegin(); it != Live().rend(); ++it)
    if (&(*it)->world_ == current) return *it;
  return nullptr;
}

void Renderer::DrawCamera(Camera& camera, const DrawList& canvases) {
  const CameraView view = CameraView::Of(camera);
  DrawList& world = worldBatches_;
  world.Clear();
  for (WorldDrawer* d : GameObject::FindObjectsOfType<WorldDrawer>())
    if (d->isActiveAndEnabled() && Sees(camera, d->gameObject())) d->AppendBatches(world, view);

  std::vector<const DrawBatch*> order;
  order.reserve(world.batches().size());
  for (const auto& b : world.batches()) order.push_back(&b);
  for (const auto& b : canvases.batches())
    if (b.camera == &camera) order.push_back(&b);
  SortForDrawing(order);

  SDL_Texture* target = backend_->frameTarget();
  if (camera.targetTexture) {
    target = painter_.TargetFor(camera.targetTexture);
    if (target == nullptr) return;
  }
  painter_.Begin(target, camera.pixelWidth(), camera.pixelHeight());
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) painter_.Clear(camera.backgroundColor);
  painter_.Draw(order);
  if (camera.targetTexture) painter_.CopyTargetToPixels(camera.targetTexture);
  frameRead_ = false;
}

bool Renderer::Shown(const Texture* target, const DrawList& canvases) const {
  for (const auto& b : canvases.batches())
    if (b.texture.get() == target) return true;
  for (const WorldDrawer* d : GameObject::FindObjectsOfType<WorldDrawer>())
    if (d->isActiveAndEnabled() && d->Shows(target)) return true;
  return false;
}

void Renderer::RenderFrame() {
  DrawList& canvases = canvasBatches_;
  canvases.Clear();
  DrawSources::Collect(canvases);
  const auto cameras = Camera::allCameras();
  // Texture targets first, so that whatever shows them on the screen shows this frame's view. A
  // target nothing shows this frame is not drawn at all (the magnifier is hidden most of the
  // time); a camera rendered by hand still draws.
  for (Camera* c : cameras)
    if (c->targetTexture && Shown(c->targetTexture.get(), canvases)) DrawCamera(*c, canvases);

  painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
  painter_.Clear(RgbaF::Black());
  for (Camera* c : cameras)
    if (!c->targetTexture) DrawCamera(*c, canvases);

  std::vector<const DrawBatch*> overlay;
  for (const auto& b : canvases.batches())
    if (b.camera == nullptr) overlay.push_back(&b);
  SortForDrawing(overlay);
  painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
  painter_.Draw(overlay);

  frameRead_ = false;
  stats_ = painter_.TakeStats();
  WritePendingScreenshots();
  backend_->Present();
  painter_.Sweep();
}

void Renderer::RenderCamera(Camera& camera) {
  DrawList canvases;
  DrawSources::Collect(canvases);
  DrawCamera(camera, canvases);
}

void Renderer::DrawOntoFrame(const DrawList& list, RgbaF clear) {
  painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
  painter_.Clear(clear);
  const auto sorted = SortedBatches(list);
  painter_.Draw(sorted);
  frameRead_ = false;
}

const std::vector<Rgba32>& Renderer::FramePixels() {
  if (!frameRead_) {
    painter_.Begin(backend_->frameTarget(), Screen::width, Screen::height);
    frame_ = painter_.ReadPixels(0, 0, Screen::width, Screen::height);
    frame_.resize(static_cast<std::size_t>(Screen::width) * Screen::height);
    frameRead_ = true;
  }
  return frame_;
}

std::shared_ptr<Texture> Renderer::ReadPixels(PixelRect rect) {
  const int w = std::max(0, static_cast<int>(rect.width)), h = std::max(0, static_cast<int>(rect.height));
  const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
  auto out = std::make_shared<Texture>(w, h, "Frame");
  const auto& frame = FramePixels();
  auto& px = out->MutablePixels();
  for (int y = 0; y < h; ++y) {
    const int fy = y0 + y;  // from the bottom
    if (fy < 0 || fy >= Screen::height) continue;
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

void Renderer::WritePendingScreenshots() {
  if (screenshots_.empty()) return;
  const auto frame = ReadFrame();
  for (const auto& file : screenshots_) WriteFramePng(file, *frame);
  screenshots_.clear();
}

}  // namespace engine
