// SDL_Renderer has no texture repeat, so it is done here: triangles whose texture coordinates
// leave 0..1 are cut at the repeat lines. Uploads, copies, stretched copies, clips and the
// direct fill of plain triangles; masks are in painter_masks.cpp.
#include "engine/render/painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/span_fill.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr float kUvSlack = 1e-4f;
// Beyond this many repeats in one triangle the texture is clamped instead of cut.
constexpr int kMaxRepeatCells = 4096;

Uint8 Channel(float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
  return {Vec2::Lerp(a.position, b.position, t), RgbaF::Lerp(a.colour, b.colour, t), Vec2::Lerp(a.uv, b.uv, t)};
}

// Keeps the part of a convex polygon where the coordinate (u when axis 0, v when 1) is on the
// kept side of the line at `limit`.
int ClipPolygon(const DrawVertex* in, int count, DrawVertex* out, int axis, float limit, bool keepAbove) {
  auto value = [axis](const DrawVertex& v) { return axis == 0 ? v.uv.x : v.uv.y; };
  auto inside = [&](const DrawVertex& v) { return keepAbove ? value(v) >= limit : value(v) <= limit; };
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const DrawVertex& a = in[i];
    const DrawVertex& b = in[(i + 1) % count];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out[n++] = a;
    if (ia != ib) out[n++] = Mix(a, b, (limit - value(a)) / (value(b) - value(a)));
  }
  return n;
}

}  // namespace

SDL_Rect Painter::ToPixels(float x, float y, float w, float h, float sx, float sy) {
  const int x0 = static_cast<int>(std::floor(x * sx)), y0 = static_cast<int>(std::floor(y * sy));
  const int x1 = static_cast<int>(std::ceil((x + w) * sx)), y1 = static_cast<int>(std::ceil((y + h) * sy));
  return {x0, y0, x1 - x0, y1 - y0};
}

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

Painter::~Painter() {
  for (auto& [key, c] : scaled_copies_) SDL_DestroyTexture(c.sdl);
  for (auto& [key, c] : cache_) SDL_DestroyTexture(c.sdl);
  if (maskTarget_ != nullptr) SDL_DestroyTexture(maskTarget_);
  if (maskResult_ != nullptr) SDL_DestroyTexture(maskResult_);
}

void Painter::Begin(SDL_Texture* target, int width, int height) {
  FlushDirect();
  target_ = target;
  width_ = width;
  height_ = height;
  scaleX_ = static_cast<float>(width) / static_cast<float>(Screen::width);
  scaleY_ = static_cast<float>(height) / static_cast<float>(Screen::height);
  SDL_SetRenderTarget(renderer_, target_);
  SetClip(nullptr);
}

void Painter::Clear(RgbaF c) {
  FlushDirect();
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
  if (const SDL_Rect* box = Confinement()) {
    // Clearing ignores the clip: a confined clear fills the box instead.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, box);
    return;
  }
  SDL_RenderClear(renderer_);
}

void Painter::ConfineTo(const PixelBox& box) {
  confined_ = true;
  confine_ = box;
}

void Painter::Unconfine() {
  confined_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool Painter::TakeUnfaithful() {
  const bool was = unfaithful_;
  unfaithful_ = false;
  return was;
}

const SDL_Rect* Painter::Confinement() const {
  static thread_local SDL_Rect box;
  if (!confined_ || target_ != nullptr) return nullptr;
  box = {confine_.x0, confine_.y0, confine_.x1 - confine_.x0, confine_.y1 - confine_.y0};
  return &box;
}

// The clip of a batch (none: all of the target), cut to the confinement box; false when that
// leaves nothing to draw.
bool Painter::SetClip(const SDL_Rect* clip) {
  batchClip_ = clip != nullptr ? std::optional<PixelBox>({clip->x, clip->y, clip->x + clip->w, clip->y + clip->h})
                               : std::nullopt;
  const SDL_Rect* box = Confinement();
  if (box == nullptr) {
    SDL_RenderSetClipRect(renderer_, clip);
    drawable_ = clip != nullptr ? PixelBox{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h} : PixelBox{0, 0, width_, height_};
    return true;
  }
  SDL_Rect both = *box;
  if (clip != nullptr && !SDL_IntersectRect(clip, box, &both)) return false;
  SDL_RenderSetClipRect(renderer_, &both);
  drawable_ = {both.x, both.y, both.x + both.w, both.y + both.h};
  return true;
}

void Painter::Draw(std::span<const DrawBatch* const> sorted) {
  for (std::size_t i = 0; i < sorted.size();) {
    if (!sorted[i]->mask) {
      DrawOne(*sorted[i]);
      ++i;
      continue;
    }
    // Children of one mask come one after another: one offscreen pass serves them all.
    std::size_t j = i + 1;
    while (j < sorted.size() && sorted[j]->mask == sorted[i]->mask) ++j;
    DrawMaskedRun(sorted.subspan(i, j - i));
    i = j;
  }
  FlushDirect();
  SetClip(nullptr);
}

Painter::Cached* Painter::Find(const std::shared_ptr<Texture>& texture) {
  auto it = cache_.find(texture.get());
  if (it == cache_.end()) return nullptr;
  // The same address can come back for a new texture once the old one is gone.
  if (it->second.owner.lock() != texture || it->second.width != texture->width() ||
      it->second.height != texture->height()) {
    DestroyUpload(it->second.sdl);
    cache_.erase(it);
    return nullptr;
  }
  return &it->second;
}

Painter::Cached* Painter::Upload(const std::shared_ptr<Texture>& texture) {
  const int w = texture->width(), h = texture->height();
  if (w <= 0 || h <= 0) return nullptr;
  Cached* c = Find(texture);
  if (c != nullptr) c->lastDrawn = sweeps_;
  if (c != nullptr && (c->version == texture->version() || c->renderTarget)) return c;
  Texture::Region d = texture->dirtyRegion();
  if (c == nullptr) {
    if (maxTextureSide_ > 0 && (w > maxTextureSide_ || h > maxTextureSide_)) {
      Log::Error("texture '" + texture->name() + "' is larger than the renderer allows (" + std::to_string(w) + " x " +
                 std::to_string(h) + ")");
      return nullptr;
    }
    // The software renderer's textures are surfaces in memory either way; a streaming one can
    // be written in place.
    const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, w, h);
    if (sdl == nullptr) {
      Log::Error(std::string("cannot create a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    c = &cache_[texture.get()];
    *c = Cached{texture, sdl, w, h, 0, false};
    c->lastDrawn = sweeps_;
    d = {0, 0, w, h};
  } else if (d.width <= 0 || d.height <= 0) {
    d = {0, 0, w, h};  // applied without a region: all of it
  }
  // SDL keeps the top row first; only the changed rectangle travels, turned over on the way,
  // straight into the texture where it can be locked.
  const auto& px = texture->GetPixels32();
  const SDL_Rect r{d.x, h - d.y - d.height, d.width, d.height};
  const auto isOpaque = [](const Rgba32& p) { return p.a == 255; };
  bool changedOpaque = true;
  auto copyRows = [&](std::uint8_t* to, std::size_t pitch) {
    for (int y = 0; y < d.height; ++y) {
      const auto from = px.begin() + static_cast<std::ptrdiff_t>(d.y + d.height - 1 - y) * w + d.x;
      changedOpaque = changedOpaque && std::all_of(from, from + d.width, isOpaque);
      std::memcpy(to + static_cast<std::size_t>(y) * pitch, &*from, static_cast<std::size_t>(d.width) * sizeof(Rgba32));
    }
  };
  void* locked = nullptr;
  int lockedPitch = 0;
  if (software_ && SDL_LockTexture(c->sdl, &r, &locked, &lockedPitch) == 0) {
    copyRows(static_cast<std::uint8_t*>(locked), static_cast<std::size_t>(lockedPitch));
    SDL_UnlockTexture(c->sdl);
  } else {
    rows_.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
    copyRows(reinterpret_cast<std::uint8_t*>(rows_.data()), static_cast<std::size_t>(d.width) * sizeof(Rgba32));
    SDL_UpdateTexture(c->sdl, &r, rows_.data(), d.width * 4);
  }
  // Whether every pixel is opaque: the changed part is enough while the rest was.
  const bool whole = d.width == w && d.height == h;
  c->opaque = whole || c->opaque ? changedOpaque : std::all_of(px.begin(), px.end(), isOpaque);
  texture->ClearDirtyRegion();
  c->version = texture->version();
  ++stats_.uploads;
  return c;
}

SDL_Texture* Painter::TargetFor(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  Cached* c = Find(texture);
  if (c != nullptr && c->renderTarget) return c->sdl;
  if (c != nullptr) {
    DestroyUpload(c->sdl);
    cache_.erase(texture.get());
  }
  SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, texture->width(),
                                       texture->height());
  if (sdl == nullptr) {
    Log::Error(std::string("cannot create a camera target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  cache_[texture.get()] = Cached{texture, sdl, texture->width(), texture->height(), texture->version(), true};
  cache_[texture.get()].lastDrawn = sweeps_;
  return sdl;
}

void Painter::FillTargetDirectly(SDL_Texture* target) {
  FlushDirect();
  mirrored_ = target;
}

void Painter::CopyTargetToPixels(const std::shared_ptr<Texture>& texture) {
  const int w = texture->width(), h = texture->height();
  const auto rows = ReadPixels(0, 0, w, h);
  if (rows.empty()) return;
  auto& px = texture->MutablePixels();
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                px.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  texture->Apply();
  texture->ClearDirtyRegion();
  if (Cached* c = Find(texture)) c->version = texture->version();
}

std::vector<Rgba32> Painter::ReadPixels(int x, int y, int width, int height) {
  FlushDirect();
  if (width <= 0 || height <= 0) return {};
  std::vector<Rgba32> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const SDL_Rect r{x, y, width, height};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, out.data(), width * 4) != 0) {
    Log::Error(std::string("cannot read the frame: ") + SDL_GetError());
    return {};
  }
  return out;
}

void Painter::TakeSnapshot() {
  if (surface_ == nullptr) return;
  FlushDirect();
  SDL_RenderFlush(renderer_);
  const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
  snapshot_.assign(pixels, pixels + static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h));
}

bool Painter::RestoreSnapshot(const PixelBox& box) {
  if (surface_ == nullptr ||
      snapshot_.size() != static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h))
    return false;
  FlushDirect();
  SDL_RenderFlush(renderer_);
  const int x0 = std::max(box.x0, 0), x1 = std::min(box.x1, surface_->w);
  const int y0 = std::max(box.y0, 0), y1 = std::min(box.y1, surface_->h);
  if (x1 <= x0 || y1 <= y0) return true;
  auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
  const auto pitch = static_cast<std::size_t>(surface_->pitch);
  const auto left = static_cast<std::size_t>(x0) * 4, bytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * pitch + left;
    std::copy_n(snapshot_.begin() + static_cast<std::ptrdiff_t>(at), bytes, pixels + at);
  }
  return true;
}

void Painter::Sweep(bool stowIdle) {
  SweepScaledCopies(nullptr);
  ++sweeps_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    const bool idle = !it->second.renderTarget && sweeps_ - it->second.lastDrawn > kIdleSweeps;
    if (it->second.owner.expired() || idle) {
      // Off screen a while: its own pixels go compact too until it is drawn or painted again.
      if (auto texture = it->second.owner.lock(); texture && stowIdle) texture->Stow();
      DestroyUpload(it->second.sdl);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::KeepShown(const Texture& texture) {
  const auto it = cache_.find(&texture);
  if (it == cache_.end() || it->second.renderTarget) return;
  it->second.lastDrawn = sweeps_;
  for (auto& [key, copy] : scaled_copies_)
    if (key.source == it->second.sdl) copy.lastUsed = sweeps_;
}

PaintStats Painter::TakeStats() {
  const PaintStats s = stats_;
  stats_ = {};
  return s;
}

bool Painter::ApplyClip(const DrawBatch& batch) {
  if (!batch.clip) {
    SetClip(nullptr);
    return true;
  }
  const ClipRect& c = *batch.clip;
  if (c.width <= 0 || c.height <= 0) return false;
  const SDL_Rect r = ToPixels(c.x, c.y, c.width, c.height, scaleX_, scaleY_);
  return SetClip(&r);
}

void Painter::PushVertex(const DrawVertex& v) {
  SDL_Vertex out;
  out.position = {v.position.x * scaleX_, v.position.y * scaleY_};
  out.color = {Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b), Channel(v.colour.a)};
  out.tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
  vertices_.push_back(out);
}

void Painter::CutAtRepeats(const DrawVertex* tri) {
  float u0 = tri[0].uv.x, u1 = u0, v0 = tri[0].uv.y, v1 = v0;
  for (int i = 1; i < 3; ++i) {
    u0 = std::min(u0, tri[i].uv.x);
    u1 = std::max(u1, tri[i].uv.x);
    v0 = std::min(v0, tri[i].uv.y);
    v1 = std::max(v1, tri[i].uv.y);
  }
  const int cx0 = static_cast<int>(std::floor(u0 + kUvSlack)), cx1 = static_cast<int>(std::ceil(u1 - kUvSlack)) - 1;
  const int cy0 = static_cast<int>(std::floor(v0 + kUvSlack)), cy1 = static_cast<int>(std::ceil(v1 - kUvSlack)) - 1;
  const long cells = static_cast<long>(std::max(cx1 - cx0 + 1, 1)) * std::max(cy1 - cy0 + 1, 1);
  if (cells > kMaxRepeatCells) {
    pieces_.insert(pieces_.end(), tri, tri + 3);
    return;
  }
  for (int cx = cx0; cx <= std::max(cx1, cx0); ++cx) {
    for (int cy = cy0; cy <= std::max(cy1, cy0); ++cy) {
      std::array<DrawVertex, 8> a, b;
      int n = 3;
      std::copy_n(tri, 3, a.begin());
      if (cells > 1) {
        const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
        n = ClipPolygon(a.data(), n, b.data(), 0, fx, true);
        n = ClipPolygon(b.data(), n, a.data(), 0, fx + 1, false);
        n = ClipPolygon(a.data(), n, b.data(), 1, fy, true);
        n = ClipPolygon(b.data(), n, a.data(), 1, fy + 1, false);
      }
      if (n < 3) continue;
      const Vec2 shift{static_cast<float>(cx), static_cast<float>(cy)};
      for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i)].uv = a[static_cast<std::size_t>(i)].uv - shift;
      for (int i = 1; i + 1 < n; ++i) {
        pieces_.push_back(a[0]);
        pieces_.push_back(a[static_cast<std::size_t>(i)]);
        pieces_.push_back(a[static_cast<std::size_t>(i + 1)]);
      }
    }
  }
}

void Painter::DrawGeometry(SDL_Texture* texture) {
  if (vertices_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0) != 0)
    Log::Error(std::string("cannot draw triangles: ") + SDL_GetError());
  stats_.triangles += static_cast<int>(vertices_.size() / 3);
  vertices_.clear();
}

void Painter::DrawOne(const DrawBatch& batch) {
  if (batch.Vertices().size() < 3) return;
  if (!ApplyClip(batch)) return;
  if (FillDirectly(batch)) return;
  FlushDirect();
  ++stats_.batches;
  vertices_.clear();
  const std::size_t n = batch.Vertices().size() / 3 * 3;
  if (!batch.texture) {
    // A triangle wholly outside what may be drawn leaves no pixel, but costs the renderer its
    // set-up all the same: a long stroke seen through the magnifier is mostly such triangles.
    const float left = static_cast<float>(drawable_.x0) - 1, right = static_cast<float>(drawable_.x1) + 1;
    const float top = static_cast<float>(drawable_.y0) - 1, bottom = static_cast<float>(drawable_.y1) + 1;
    const auto v = batch.Vertices();
    for (std::size_t i = 0; i < n; i += 3) {
      const float x0 = v[i].position.x * scaleX_, x1 = v[i + 1].position.x * scaleX_, x2 = v[i + 2].position.x * scaleX_;
      const float y0 = v[i].position.y * scaleY_, y1 = v[i + 1].position.y * scaleY_, y2 = v[i + 2].position.y * scaleY_;
      if (std::max({x0, x1, x2}) < left || std::min({x0, x1, x2}) > right || std::max({y0, y1, y2}) < top ||
          std::min({y0, y1, y2}) > bottom)
        continue;
      for (std::size_t k = i; k < i + 3; ++k) PushVertex(v[k]);
    }
    DrawGeometry(nullptr);
    return;
  }
  Cached* c = Upload(batch.texture);
  if (c == nullptr) return;
  pieces_.clear();
  for (std::size_t i = 0; i < n; i += 3) CutAtRepeats(&batch.Vertices()[i]);
  // The software renderer copies upright textured rectangles by itself, losing a pixel where it
  // truncates their corners; copying them here keeps neighbours flush. Other renderers draw
  // everything as triangles, except a batch that is one rectangle (a sprite, an image), which
  // a copy maps texel for texel.
  const bool copyEach = software_ || pieces_.size() == 6;
  for (std::size_t i = 0; i < pieces_.size();) {
    if (copyEach && i + 6 <= pieces_.size()) {
      DrawGeometry(c->sdl);  // what comes before the rectangle is drawn before it
      if (CopyRectangle(&pieces_[i], *c)) {
        i += 6;
        continue;
      }
    }
    for (int k = 0; k < 3; ++k) PushVertex(pieces_[i + static_cast<std::size_t>(k)]);
    i += 3;
  }
  DrawGeometry(c->sdl);
}

bool Painter::FillDirectly(const DrawBatch& batch) {
  if (batch.texture) return false;
  if (target_ == nullptr ? surface_ == nullptr : !(software_ && target_ == mirrored_)) return false;
  PixelBox box{0, 0, width_, height_};
  if (batch.clip) {
    const ClipRect& c = *batch.clip;
    const SDL_Rect r = ToPixels(c.x, c.y, c.width, c.height, scaleX_, scaleY_);
    box = {r.x, r.y, r.x + r.w, r.y + r.h};
  }
  if (const SDL_Rect* limit = Confinement()) {
    box = {std::max(box.x0, limit->x), std::max(box.y0, limit->y), std::min(box.x1, limit->x + limit->w),
           std::min(box.y1, limit->y + limit->h)};
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return true;
  }
  if (scaleX_ == 1.0f && scaleY_ == 1.0f) {
    direct_.Add(batch.Vertices(), box);
  } else {
    scaled_.assign(batch.Vertices().begin(), batch.Vertices().end());
    for (auto& v : scaled_) v.position = {v.position.x * scaleX_, v.position.y * scaleY_};
    direct_.Add(scaled_, box);
  }
  ++stats_.batches;
  stats_.triangles += static_cast<int>(batch.Vertices().size() / 3);
  return true;
}

void Painter::FlushDirect() {
  if (direct_.empty()) return;
  SDL_RenderFlush(renderer_);  // what the renderer queued before lands first
  if (target_ == nullptr) {
    direct_.Fill({static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4});
    return;
  }
  // A camera's target: its pixels are fetched, filled here and put back, which for a target the
  // size of the magnifier's costs far less than the renderer's own triangles.
  mirror_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const SDL_Rect all{0, 0, width_, height_};
  if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, mirror_.data(), width_ * 4) != 0) {
    direct_ = {};
    return;
  }
  direct_.Fill({mirror_.data(), width_, height_, width_});
  SDL_UpdateTexture(target_, &all, mirror_.data(), width_ * 4);
}

// An upright textured rectangle of one colour (a sprite, an image) is copied rather than drawn as
// two triangles: the copy maps texels to pixels exactly, where triangles may be a texel off. A
// rectangle turned by a quarter (u running down the screen, v across) is copied turned: the
// software renderer would otherwise take its two triangles for an upright copy of the corners'
// texels and draw the picture unturned.
bool Painter::CopyRectangle(const DrawVertex* six, const Cached& texture) {
  const std::span<const DrawVertex> corners(six, 6);
  const DrawVertex& first = six[0];
  float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
  for (const DrawVertex& v : corners) {
    if (!(v.colour == first.colour)) return false;
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
  // Every vertex must sit on a corner, with u following x and v following y (or, turned, u
  // following y and v following x). uAt and vAt hold u and v at the side they follow.
  auto same = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
  float uAt[2], vAt[2];
  auto follows = [&](bool turned) {
    uAt[0] = uAt[1] = vAt[0] = vAt[1] = -1;
    for (const DrawVertex& v : corners) {
      const bool left = same(v.position.x, x0), top = same(v.position.y, y0);
      if (!left && !same(v.position.x, x1)) return false;
      if (!top && !same(v.position.y, y1)) return false;
      float& u = uAt[(turned ? top : left) ? 0 : 1];
      float& w = vAt[(turned ? left : top) ? 0 : 1];
      if ((u >= 0 && !same(u, v.uv.x)) || (w >= 0 && !same(w, v.uv.y))) return false;
      u = v.uv.x;
      w = v.uv.y;
    }
    return true;
  };
  bool turned = false;
  if (!follows(false)) {
    if (!follows(true)) return false;
    turned = true;
  }
  for (float t : {uAt[0], uAt[1], vAt[0], vAt[1]})
    if (t < -kUvSlack || t > 1 + kUvSlack) return false;

  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  const int sx0 = static_cast<int>(std::lround(std::min(uAt[0], uAt[1]) * tw));
  const int sx1 = static_cast<int>(std::lround(std::max(uAt[0], uAt[1]) * tw));
  const int sy0 = static_cast<int>(std::lround(std::min(vAt[0], vAt[1]) * th));
  const int sy1 = static_cast<int>(std::lround(std::max(vAt[0], vAt[1]) * th));
  if (sx1 <= sx0 || sy1 <= sy0) return false;
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  // Corners a hair off whole pixels are put on them, so that a 1:1 copy stays 1:1; the software
  // renderer copies whole pixels only, so there every corner is rounded, the same way for two
  // rectangles that meet.
  auto snap = [this](float p) {
    const float r = std::round(p);
    return software_ || std::abs(p - r) < 1e-3f ? r : p;
  };
  const float dx0 = snap(x0 * scaleX_), dx1 = snap(x1 * scaleX_), dy0 = snap(y0 * scaleY_), dy1 = snap(y1 * scaleY_);
  const SDL_FRect box{dx0, dy0, dx1 - dx0, dy1 - dy0};
  if (box.w <= 0 || box.h <= 0) return true;  // thinner than the pixels it would round to
  // A turned copy is laid upright over the same centre, then turned a quarter clockwise: u then
  // runs down the screen and v from right to left, and flips make up the other three ways.
  const SDL_FRect dst = turned ? SDL_FRect{box.x + (box.w - box.h) / 2, box.y + (box.h - box.w) / 2, box.h, box.w} : box;
  const double angle = turned ? 90.0 : 0.0;
  const int flip = turned ? (uAt[0] > uAt[1] ? SDL_FLIP_HORIZONTAL : 0) | (vAt[0] < vAt[1] ? SDL_FLIP_VERTICAL : 0)
                          : (uAt[0] > uAt[1] ? SDL_FLIP_HORIZONTAL : 0) | (vAt[0] > vAt[1] ? SDL_FLIP_VERTICAL : 0);

  SDL_Texture* from = texture.sdl;
  SDL_Rect part = src;
  // A copy cut by the clip or the output's edge is stretched by the part that shows, which
  // samples the picture differently: those keep going the slow way.
  bool whole = box.x >= 0 && box.y >= 0 && box.x + box.w <= static_cast<float>(width_) &&
               box.y + box.h <= static_cast<float>(height_);
  if (whole && batchClip_) {
    const SDL_Rect clip{batchClip_->x0, batchClip_->y0, batchClip_->x1 - batchClip_->x0, batchClip_->y1 - batchClip_->y0};
    whole = box.x >= static_cast<float>(clip.x) && box.y >= static_cast<float>(clip.y) &&
            box.x + box.w <= static_cast<float>(clip.x + clip.w) && box.y + box.h <= static_cast<float>(clip.y + clip.h);
  }
  // Stretched first and then turned or mirrored, a piece shows the same pixels whichever way it
  // lies.
  if (whole) {
    if (SDL_Texture* scaled = Prescaled(texture, src, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
      from = scaled;
      part = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
    }
  }
  // An opaque picture drawn untinted covers what is under it: a plain copy, without blending,
  // gives the same pixels at a fraction of the cost (the menu's and album's backgrounds).
  const bool unscaled = part.w == static_cast<int>(dst.w) && part.h == static_cast<int>(dst.h);
  if (software_ && (flip != 0 || turned || !unscaled) && Confinement() != nullptr) unfaithful_ = true;
  const bool cover = shortcuts_ && flip == 0 && !turned && unscaled && texture.opaque && first.colour == RgbaF::White();
  SDL_SetTextureColorMod(from, Channel(first.colour.r), Channel(first.colour.g), Channel(first.colour.b));
  SDL_SetTextureAlphaMod(from, Channel(first.colour.a));
  if (cover) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  const int rc = flip == 0 && !turned ? SDL_RenderCopyF(renderer_, from, &part, &dst)
                                      : SDL_RenderCopyExF(renderer_, from, &part, &dst, angle, nullptr,
                                                          static_cast<SDL_RendererFlip>(flip));
  if (cover) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  if (rc != 0) Log::Error(std::string("cannot draw a texture: ") + SDL_GetError());
  stats_.triangles += 2;
  return true;
}

// The software renderer stretches a scaled copy into a scratch surface of the output size and
// then blends that; a stretch made once, without blending, into a texture of that size and
// copied 1:1 gives the same pixels. So a picture drawn at one size frame after frame (the
// background, the picture being coloured, the album's pages) is stretched only when it changes
// or moves to another size, and dropped once drawn at another size or not drawn for a while.
SDL_Texture* Painter::Prescaled(const Cached& texture, const SDL_Rect& src, int width, int height) {
  if (!shortcuts_ || !software_ || texture.renderTarget || width <= 0 || height <= 0 || (src.w == width && src.h == height))
    return nullptr;
  const ScaledKey key{texture.sdl, src.x, src.y, src.w, src.h, width, height};
  auto it = scaled_copies_.find(key);
  if (it != scaled_copies_.end() && it->second.version != texture.version && !Restretch(texture, src, it->second)) {
    SDL_DestroyTexture(it->second.sdl);
    scaled_copies_.erase(it);
    it = scaled_copies_.end();
  }
  if (it == scaled_copies_.end()) {
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (sdl == nullptr) return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    FlushDirect();
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, sdl);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A part of a larger picture is first copied out on its own, as the software renderer does
    // before it stretches, so the stretch sees the same edges.
    SDL_Texture* from = texture.sdl;
    SDL_Rect part = src;
    SDL_Texture* alone = nullptr;
    if (src.x != 0 || src.y != 0 || src.w != texture.width || src.h != texture.height) {
      alone = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
      if (alone != nullptr) {
        SDL_SetRenderTarget(renderer_, alone);
        SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_NONE);
        const SDL_Rect all{0, 0, src.w, src.h};
        SDL_RenderCopy(renderer_, texture.sdl, &src, &all);
        SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(alone, SDL_ScaleModeLinear);
        from = alone;
        part = all;
        SDL_SetRenderTarget(renderer_, sdl);
      }
    }
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    const SDL_Rect whole{0, 0, width, height};
    const int rc = SDL_RenderCopy(renderer_, from, &part, &whole);
    stats_.stretchedPixels += static_cast<long>(width) * height;
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    if (alone != nullptr) SDL_DestroyTexture(alone);
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    if (rc != 0) {
      SDL_DestroyTexture(sdl);
      return nullptr;
    }
    it = scaled_copies_.emplace(key, ScaledCopy{sdl, texture.version, true, sweeps_, {}, {}}).first;
  }
  it->second.used = true;
  it->second.lastUsed = sweeps_;
  return it->second.sdl;
}

bool Painter::Restretch(const Cached& texture, const SDL_Rect& src, ScaledCopy& copy) {
  const auto owner = texture.owner.lock();
  if (!owner || src.w < 2 || src.h < 2) return false;
  const auto changed = owner->ChangedSince(copy.version);
  if (!changed) return false;
  // The change in the part's own pixels, rows from the top as the upload has them.
  const int h = owner->height();
  const int x0 = std::max(changed->x - src.x, 0), x1 = std::min(changed->x + changed->width - src.x, src.w);
  const int y0 = std::max(h - changed->y - changed->height - src.y, 0), y1 = std::min(h - changed->y - src.y, src.h);
  if (x1 > x0 && y1 > y0) {
    // Most of the picture: the renderer's own stretch of the whole is quicker.
    if (static_cast<long>(x1 - x0) * (y1 - y0) * 2 > static_cast<long>(src.w) * src.h) return false;
    int width = 0, height = 0;
    SDL_QueryTexture(copy.sdl, nullptr, nullptr, &width, &height);
    if (copy.columns.size() != static_cast<std::size_t>(width) || copy.rows.size() != static_cast<std::size_t>(height)) {
      copy.columns = StretchTaps(src.w, width);
      copy.rows = StretchTaps(src.h, height);
    }
    const StretchSpan across = StretchReach(copy.columns, x0, x1), down = StretchReach(copy.rows, y0, y1);
    if (across.last > across.first && down.last > down.first) {
      const int w = across.last - across.first, rows = down.last - down.first;
      restretched_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows));
      const auto& px = owner->GetPixels32();
      // The part's top row, and upwards through the rows kept from the bottom.
      const Rgba32* top = px.data() + static_cast<std::ptrdiff_t>(h - 1 - src.y) * owner->width() + src.x;
      StretchPart(top, -static_cast<std::ptrdiff_t>(owner->width()), copy.columns, copy.rows, across.first, across.last,
                  down.first, down.last, restretched_.data(), w);
      FlushDirect();
      const SDL_Rect to{across.first, down.first, w, rows};
      if (SDL_UpdateTexture(copy.sdl, &to, restretched_.data(), w * static_cast<int>(sizeof(Rgba32))) != 0) return false;
      stats_.stretchedPixels += static_cast<long>(w) * rows;
    }
  }
  copy.version = texture.version;
  return true;
}

void Painter::DestroyUpload(SDL_Texture* sdl) {
  SweepScaledCopies(sdl);
  SDL_DestroyTexture(sdl);
}

void Painter::SweepScaledCopies(const SDL_Texture* only) {
  // A copy left out of a frame is most likely still on screen, in a part of the frame that was
  // not drawn again; but one whose picture was drawn at another size meanwhile is gone for
  // good (a picture growing or shrinking leaves one copy per size behind).
  std::vector<ScaledKey> drawn;
  if (only == nullptr)
    for (const auto& [key, copy] : scaled_copies_)
      if (copy.used) drawn.push_back(key);
  const auto resized = [&drawn](const ScaledKey& k) {
    return std::any_of(drawn.begin(), drawn.end(), [&k](const ScaledKey& d) {
      return d.source == k.source && d.x == k.x && d.y == k.y && d.w == k.w && d.h == k.h;
    });
  };
  for (auto it = scaled_copies_.begin(); it != scaled_copies_.end();) {
    const bool idle = !it->second.used && (resized(it->first) || sweeps_ - it->second.lastUsed > kIdleSweeps);
    const bool drop = only != nullptr ? it->first.source == only : idle;
    if (drop) {
      SDL_DestroyTexture(it->second.sdl);
      it = scaled_copies_.erase(it);
    } else {
      if (only == nullptr) it->second.used = false;
      ++it;
    }
  }
}

}  // namespace engine
