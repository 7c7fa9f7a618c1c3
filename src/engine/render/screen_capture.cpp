// The platform's frame read-back and screenshots, on the current World's renderer.
#include "engine/render/renderer.h"
#include "platform/log.h"
#include "platform/rendering.h"

namespace engine {
namespace {

// Each capture call forwards to the current World's renderer, looked up anew every time; when
// there is none, an error line naming the request is logged, a screenshot is dropped and a
// read-back returns null, which callers have to check for.
Renderer* RendererOrError(const char* what) {
  Renderer* r = Renderer::Current();
  if (r == nullptr) Log::Error(std::string(what) + ": nothing is being rendered");
  return r;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(std::string path) {
  if (Renderer* r = RendererOrError("screenshot")) r->RequestScreenshot(std::move(path));
}

std::shared_ptr<Texture> ScreenCapture::ReadFrame() {
  Renderer* r = RendererOrError("frame read-back");
  return r != nullptr ? r->ReadFrame() : nullptr;
}

std::shared_ptr<Texture> ScreenCapture::ReadPixels(PixelRect rect) {
  Renderer* r = RendererOrError("frame read-back");
  return r != nullptr ? r->ReadPixels(rect) : nullptr;
}

}  // namespace engine
