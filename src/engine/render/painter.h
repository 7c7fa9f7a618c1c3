// Drawing sorted batches with an SDL renderer: texture uploads (cached per texture, dropped when
// the texture is gone), texture repeats, clip rectangles, masks, and reading pixels back.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/span_fill.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

struct PaintStats {
  int batches = 0;
  int triangles = 0;
  int uploads = 0;
};

class Painter {
 public:
  // `surface`, when given, is the renderer's own output in memory: plain triangles drawn onto it
  // are filled here directly, which is several times faster than the software renderer.
  explicit Painter(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Makes `target` (none: the renderer's output) current; batches are scaled from the reference
  // frame to width x height.
  void Begin(SDL_Texture* target, int width, int height);
  void Clear(RgbaF colour);
  // Batches in drawing order.
  void Draw(std::span<const DrawBatch* const> sorted);

  // Rows from the top of the current target, RGBA.
  std::vector<Rgba32> ReadPixels(int x, int y, int width, int height);

  // The render target standing for `texture` when a camera draws into it, and afterwards copies
  // what was drawn into the texture's pixels.
  SDL_Texture* TargetFor(const std::shared_ptr<Texture>& texture);
  void CopyTargetToPixels(const std::shared_ptr<Texture>& texture);

  // Frees the uploads of textures that no longer exist.
  void Sweep();
  PaintStats TakeStats();
  std::size_t cachedTextures() const { return cache_.size(); }

 private:
  struct Cached {
    std::weak_ptr<Texture> owner;
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    std::uint64_t version = 0;
    bool renderTarget = false;  // drawn into by a camera, never uploaded to
  };
  Cached* Find(const std::shared_ptr<Texture>& texture);
  Cached* Upload(const std::shared_ptr<Texture>& texture);
  void DrawOne(const DrawBatch& batch);
  void DrawMaskedRun(std::span<const DrawBatch* const> run);
  bool ApplyClip(const DrawBatch& batch);
  bool CopyRectangle(const DrawVertex* six, const Cached& texture);
  void CutAtRepeats(const DrawVertex* tri);
  void PushVertex(const DrawVertex& v);
  void DrawGeometry(SDL_Texture* texture);
  SDL_Texture* Scratch(SDL_Texture*& slot, int& w, int& h, int needW, int needH, int access);

  bool FillDirectly(const DrawBatch& batch);
  // Fills what FillDirectly collected; due before the renderer touches the surface itself.
  void FlushDirect();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  SDL_Texture* target_ = nullptr;
  int width_ = 0, height_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  std::unordered_map<const Texture*, Cached> cache_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<DrawVertex> pieces_;  // textured triangles cut at texture repeats
  bool software_ = false;
  std::vector<Rgba32> rows_;  // upload scratch
  SpanFiller direct_;
  std::vector<DrawVertex> scaled_;
  SDL_Texture* maskTarget_ = nullptr;
  int maskTargetW_ = 0, maskTargetH_ = 0;
  SDL_Texture* maskResult_ = nullptr;
  int maskResultW_ = 0, maskResultH_ = 0;
  int maxTextureSide_ = 0;  // 0: no limit
  PaintStats stats_;
};

}  // namespace engine
