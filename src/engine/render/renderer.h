// The renderer of a World: every frame (its Render phase) it draws each camera's view of the
// world drawers together with the canvases that camera draws, cameras by depth (those with a
// target texture first), then the overlay canvases, and keeps the finished frame for read-back
// and screenshots.
#pragma once

#include <filesystem>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/backdrop.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/render_backend.h"
#include "engine/world.h"

namespace engine {

class Renderer {
 public:
  Renderer(World& world, std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A renderer drawing into memory (no display, no GPU); none and an error line when SDL cannot
  // make one.
  static std::unique_ptr<Renderer> CreateHeadless(World& world);
  // The renderer of the current World, if it has one.
  static Renderer* Current();

  // One whole frame, as the Render phase runs it.
  void RenderFrame();
  // One camera now, into its target texture or over the frame.
  void RenderCamera(Camera& camera);
  // Replaces the frame by `clear` and the given batches (sorted here); for drawing without a
  // scene.
  void DrawOntoFrame(const DrawList& list, RgbaF clear);

  // The frame as last drawn: Screen::width x Screen::height, row 0 at the bottom, opaque.
  std::shared_ptr<Texture> ReadFrame();
  std::shared_ptr<Texture> ReadPixels(PixelRect rect);
  // Written as PNG after the next frame is drawn; relative paths go to the app's data folder.
  void RequestScreenshot(std::filesystem::path file);

  RenderBackend& backend() { return *backend_; }
  Painter& painter() { return painter_; }
  // What the last frame took.
  const PaintStats& lastStats() const { return stats_; }

 private:
  // One camera's world drawers and camera-drawn canvases, in drawing order.
  void Gather(Camera& camera, const DrawList& canvases, DrawList& world, std::vector<const DrawBatch*>& order);
  // `always`: even when what it would draw into its target is what the target holds.
  void DrawCamera(Camera& camera, const DrawList& canvases, bool always);
  // The same for a camera with a backdrop camera (see Camera::backdrop), over the picture of
  // what that one shows; false when it cannot be, and the camera draws everything itself.
  bool DrawOverBackdrop(Camera& camera, const DrawList& canvases, bool always);
  // Pictures not drawn from for a while, or whose camera is gone, are let go.
  void SweepBackdrops();

  // The screen's part of a frame as steps: the frame's clear, each camera's clear, runs of
  // batches. A step and all before it unchanged since the last frame leave the output as they
  // left it then, so drawing resumes from a snapshot taken before the first step that changed
  // (where the output is pixels in memory).
  //
  // Where a frame differs from the last one only inside a box (the steps that changed, where
  // they were and where they are now), only that box is drawn again, from the snapshot or from
  // the start, and the rest of the output is left as it is.
  struct Step {
    enum class Kind { Frame, Pass, Batches } kind;
    const Camera* camera;  // of the pass; none for the overlay
    std::span<const DrawBatch* const> batches;
    std::uint64_t fingerprint;
    PixelBox box;           // what it may touch, in output pixels
    std::size_t firstBox;   // its batches' own boxes start here in batchBoxes_
    // The fingerprint without the content of the one batch's texture, and that texture: a step
    // that differs from the last frame's only there changes only where the texture did.
    std::uint64_t shape = 0;
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  // What such a step changed on the output since the last frame; false when it is not such a step.
  bool ChangedInPart(std::size_t step, PixelBox& changed) const;
  // A batch's extent in reference-frame pixels.
  struct Extent {
    float x0, y0, x1, y1;
  };
  void PlanSteps(const std::vector<const Camera*>& passCameras);
  void DrawSteps();
  // Draws steps [from, end), only inside `box` when given.
  void DrawStepRange(std::size_t from, const PixelBox* box, std::size_t snapAt);
  PixelBox BoxOf(const DrawBatch& batch, const Camera* camera, std::uint64_t& fingerprint);
  void BeginPass(const Camera* camera);
  // Whether this frame's canvases or an active world drawer show `target`.
  bool Shown(const Texture* target, const DrawList& canvases) const;
  const std::vector<Rgba32>& FramePixels();
  void WritePendingScreenshots();

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  Painter painter_;
  int hook_ = 0;
  // The world drawers of the scene, found once for every camera of a frame: the scene does not
  // change while it is drawn.
  std::vector<WorldDrawer*> drawers_;
  // Kept from frame to frame so that their vertex storage is reused.
  DrawList worldBatches_;
  DrawList canvasBatches_;
  std::vector<DrawList> screenWorld_;  // one per screen camera
  std::vector<std::vector<const DrawBatch*>> screenOrder_;
  std::vector<const DrawBatch*> overlay_;
  std::vector<Step> steps_;
  std::vector<std::uint64_t> kept_;  // the last frame's fingerprints
  std::vector<PixelBox> keptBoxes_;  // and where its steps drew
  // What each camera with a target drew there last, by fingerprint.
  std::unordered_map<const Camera*, std::uint64_t> targetPrints_;
  std::vector<Step> keptSteps_;      // its steps' shapes and textures (their spans are stale)
  static constexpr std::size_t kNoStep = static_cast<std::size_t>(-1);
  std::size_t lastChanged_ = kNoStep;  // the first step that changed in the last frame, if any did
  int repeats_ = 0;                    // frames before that one that changed from the same step
  // A press and its release change the same steps two frames running; a stroke, every frame.
  static constexpr int kRepeatsForSnapshot = 2;
  std::vector<PixelBox> batchBoxes_;
  std::vector<PixelBox> mirrored_;  // boxes of this frame's mirrored copies
  std::vector<const DrawBatch*> inBox_;
  // Extents of kept meshes by their stamp, so that an unchanged stroke is not measured again.
  std::unordered_map<std::uint64_t, Extent> extents_, extentsNext_;
  bool frameKept_ = false;           // the output holds the last frame as its steps drew it
  bool outputChanged_ = true;        // the last frame drawn differs from the one before
  std::size_t snapshotStep_ = 0;     // non-zero: the painter's snapshot is the output before this step
  struct BackdropUse {
    Ref<Camera> camera;  // a new camera at the same address starts afresh
    Backdrop picture;
    std::vector<std::uint64_t> last;  // the fingerprints of what the backdrop camera showed last
    std::shared_ptr<Texture> view;    // the camera's part of the picture, at its own pixels
    int idle = 0;                     // frames since it was last drawn from
  };
  std::unordered_map<const Camera*, std::unique_ptr<BackdropUse>> backdrops_;
  // About half a minute: a child who stops to look draws on over the same picture.
  static constexpr int kBackdropIdleFrames = 1800;
  DrawList backdropBatches_;
  std::vector<const DrawBatch*> backdropOrder_;
  std::vector<std::uint64_t> backdropPrints_;
  std::vector<const DrawBatch*> overBackdrop_;
  DrawBatch backdropCopy_;
  std::vector<std::filesystem::path> screenshots_;
  std::vector<Rgba32> frame_;  // top row first, as read back
  bool frameRead_ = false;
  PaintStats stats_;
};

}  // namespace engine
