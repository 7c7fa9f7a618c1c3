// Drawing sorted batches with an SDL renderer: texture uploads (cached per texture, dropped when
// the texture is gone), texture repeats, clip rectangles, masks, and reading pixels back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/span_fill.h"
#include "engine/render/stretch.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

struct PaintStats {
  int batches = 0;
  int triangles = 0;
  int uploads = 0;
  long stretchedPixels = 0;  // written into stretched copies of pictures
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
  // While set (none: never), plain triangles drawn into that camera target are filled here
  // as they are onto a frame in memory.
  void FillTargetDirectly(SDL_Texture* target);
  // Whether `texture` already has its render target, holding what was last drawn into it.
  bool HasTarget(const std::shared_ptr<Texture>& texture) {
    const Cached* c = Find(texture);
    return c != nullptr && c->renderTarget;
  }

  // Off: every copy is blended and stretched as it comes, the slow way that the shortcuts must
  // match pixel for pixel (for tests).
  void SetShortcuts(bool on) { shortcuts_ = on; }
  bool shortcuts() const { return shortcuts_; }

  // Whether a frame can be kept and resumed part-way: only where the output is pixels in memory
  // (the software renderer) and the shortcuts are on.
  bool CanKeepFrames() const { return shortcuts_ && surface_ != nullptr && software_; }
  // The output's pixels as they are now, and back to them; false when there is nothing to restore.
  void TakeSnapshot();
  // Only `box` of the snapshot goes back (output pixels).
  bool RestoreSnapshot(const PixelBox& box);

  // While set, whatever is drawn onto the output (not onto a camera's target) stays inside
  // `box`: a frame that changed in one place is redrawn there only. What lands inside the box is
  // what an unconfined draw would leave there, save for a stretched copy the software renderer
  // resamples when cut: such a draw marks the pass as unfaithful (see TakeUnfaithful).
  void ConfineTo(const PixelBox& box);
  void Unconfine();
  // Whether a confined draw since the last call may differ from an unconfined one.
  bool TakeUnfaithful();

  // Once a frame: frees the uploads of textures that no longer exist, and of those not drawn for
  // a while (a picture of another screen): the renderer's copy of a texture is as big as the
  // texture itself, and one not on screen is uploaded again when it comes back. The texture's
  // own pixels are put away (Texture::Stow) at the same time, unless `stowIdle` is off (a
  // painter beside the screen's, whose idle pictures may still be on the screen).
  void Sweep(bool stowIdle = true);
  // `texture` is on screen though not drawn this frame (the frame, or that part of it, was
  // kept): its upload and stretched copies stay as they are.
  void KeepShown(const Texture& texture);
  static constexpr std::uint64_t kIdleSweeps = 180;
  PaintStats TakeStats();
  std::size_t cachedTextures() const { return cache_.size(); }

 private:
  struct Cached {
    std::weak_ptr<Texture> owner;
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    std::uint64_t version = 0;
    bool renderTarget = false;  // drawn into by a camera, never uploaded to
    bool opaque = false;        // every pixel's alpha is full
    std::uint64_t lastDrawn = 0;  // the sweep count when it was last drawn
  };
  // A stretched copy of part of an upload, drawn at one size (see painter.cpp).
  struct ScaledKey {
    const SDL_Texture* source = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // the part of the source
    int width = 0, height = 0;       // the size it is drawn at
    friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
  };
  struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const {
      std::size_t h = std::hash<const void*>()(k.source);
      for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
      return h;
    }
  };
  struct ScaledCopy {
    SDL_Texture* sdl = nullptr;
    std::uint64_t version = 0;  // of the source when stretched
    bool used = false;          // drawn since the last sweep
    std::uint64_t lastUsed = 0;  // the sweep count when it was last drawn
    std::vector<StretchTap> columns, rows;  // made when first brought up to date in part
  };

  Cached* Find(const std::shared_ptr<Texture>& texture);
  Cached* Upload(const std::shared_ptr<Texture>& texture);
  void DrawOne(const DrawBatch& batch);
  void DrawMaskedRun(std::span<const DrawBatch* const> run);
  static SDL_Rect ToPixels(float x, float y, float w, float h, float sx, float sy);
  bool ApplyClip(const DrawBatch& batch);
  // The output's confinement box when drawing onto it, else none.
  const SDL_Rect* Confinement() const;
  bool SetClip(const SDL_Rect* clip);
  bool CopyRectangle(const DrawVertex* six, const Cached& texture);
  SDL_Texture* Prescaled(const Cached& texture, const SDL_Rect& src, int width, int height);
  // Stretches again only what the source's change since the copy reaches; false when that
  // cannot be known or is most of the picture, and the whole must be stretched again.
  bool Restretch(const Cached& texture, const SDL_Rect& src, ScaledCopy& copy);
  // Drops the stretched copies of `only`, or with none every copy not drawn for a while or
  // whose picture was drawn at another size since the last sweep.
  void SweepScaledCopies(const SDL_Texture* only);
  void DestroyUpload(SDL_Texture* sdl);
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
  std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> scaled_copies_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<DrawVertex> pieces_;  // textured triangles cut at texture repeats
  bool software_ = false;
  bool shortcuts_ = true;
  std::vector<Rgba32> rows_;  // upload scratch
  SpanFiller direct_;
  SDL_Texture* mirrored_ = nullptr;
  std::vector<std::uint32_t> mirror_;  // the target's pixels while they are filled here
  std::vector<std::uint8_t> snapshot_;
  std::vector<DrawVertex> scaled_;
  std::vector<Rgba32> restretched_;
  SDL_Texture* maskTarget_ = nullptr;
  int maskTargetW_ = 0, maskTargetH_ = 0;
  SDL_Texture* maskResult_ = nullptr;
  int maskResultW_ = 0, maskResultH_ = 0;
  int maxTextureSide_ = 0;  // 0: no limit
  PaintStats stats_;
  std::uint64_t sweeps_ = 0;
  bool confined_ = false;
  PixelBox confine_;
  bool unfaithful_ = false;
  std::optional<PixelBox> batchClip_;
  PixelBox drawable_{};  // the clip in force, confinement included, or the whole target  // the clip of the batch being drawn, before confinement
};

}  // namespace engine
