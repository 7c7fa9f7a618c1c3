// Rendering: textures with their pixels on the CPU, sprites over texture regions, and (further
// below) the drawers, lines, materials and cameras of the world.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/tint.h"
#include "platform/types.h"

namespace engine {

// Pixels live on the CPU; Apply() marks them for upload to the renderer. Row 0 is the bottom row.
class Texture {
 public:
  enum class Wrap { Clamp, Repeat };

  Texture(int width, int height, std::string name = {});
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Wrap wrap = Wrap::Clamp;

  // Row-major from the bottom row up: index = y * width + x.
  const std::vector<Rgba32>& GetPixels32() const {
    Unstow();
    return pixels_;
  }
  // Sizes other than width * height are refused (returns false).
  bool SetPixels32(std::vector<Rgba32> pixels);
  // Out-of-range coordinates read as transparent black and are not written.
  Rgba32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba32 colour);
  // Direct access for bulk writers (flood fill); call Apply() afterwards.
  std::vector<Rgba32>& MutablePixels() {
    Unstow();
    return pixels_;
  }

  // Puts the pixels away in a smaller lossless form (runs of equal pixels) while nothing looks
  // at them, such as a picture off screen; the next read or write takes them out again exactly
  // as they were. Neither changes the version: what the texture shows is the same.
  void Stow();
  bool stowed() const { return !packed_.empty(); }
  // Bytes held for the pixels now, in either form.
  std::size_t heldBytes() const;
  // Uploads the pixels: the renderer shows them from the next frame drawn.
  void Apply() {
    const std::uint64_t before = version_;
    version_ = NextVersion();
    dirty_ = {0, 0, width_, height_};
    Record(before, dirty_);
  }
  // Uploads only a changed rectangle (x, y from the bottom-left, in pixels); rectangles applied
  // between two uploads add up to their bounding box.
  void ApplyRect(int x, int y, int w, int h);
  // Moves with every change, and is never the same for two textures' different contents, so a
  // texture and its version together name what it shows.
  std::uint64_t version() const { return version_; }
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // What changed since the renderer last took it (empty when nothing did).
  const Region& dirtyRegion() const { return dirty_; }
  void ClearDirtyRegion() { dirty_ = {}; }
  // The bounding box of what changed since the texture was at `version` (empty: nothing did);
  // none when that is too many changes back to know, or not a version of this texture.
  std::optional<Region> ChangedSince(std::uint64_t version) const;

 private:
  int width_;
  int height_;
  std::string name_;
  // Exactly one of the two holds the pixels of a texture with any (mutable: reading a stowed
  // texture takes its pixels out).
  mutable std::vector<Rgba32> pixels_;
  mutable std::vector<std::uint32_t> packed_;
  void Unstow() const {
    if (!packed_.empty()) Unpack();
  }
  void Unpack() const;
  static std::uint64_t NextVersion() {
    static std::uint64_t next = 0;
    return ++next;
  }
  std::uint64_t version_ = NextVersion();
  Region dirty_{0, 0, width_, height_};
  // The last few changes, oldest first, so that whoever holds a copy made from an earlier
  // version can bring just that part up to date.
  struct Change {
    std::uint64_t before = 0, after = 0;
    Region region;
  };
  static constexpr std::size_t kChangesKept = 8;
  std::array<Change, kChangesKept> changes_{};
  std::size_t changeCount_ = 0;
  void Record(std::uint64_t before, Region region);
};

// A copy of `source` no larger than `maxSide` on either side, each pixel the average of the
// pixels it covers (weighted by their alpha, so clear pixels lend no colour to edges); a texture
// that fits already comes back as a plain copy. For pictures always drawn small.
std::shared_ptr<Texture> ShrunkCopy(const Texture& source, int maxSide);

struct PixelRect {
  float x = 0;  // from the left
  float y = 0;  // from the bottom
  float width = 0;
  float height = 0;
};

// A region of a texture shown at a size given by pixels per unit; the pivot is normalised
// (0,0 bottom-left, 0.5,0.5 centre).
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // Size in world units.
  Vec2 bounds() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};


// ---------------------------------------------------------------------------------------------
// Screen coordinates
//
// Screen points are pixels of the 1920 x 1080 reference frame with the origin at the BOTTOM-LEFT
// corner and y growing upwards (a camera that renders into a texture uses that texture's pixels
// instead). The draw list and the automation script count from the top-left; convert with
// Screen::FlipY.
struct Screen {
  static constexpr int width = 1920;
  static constexpr int height = 1080;
  static constexpr float FlipY(float y) { return static_cast<float>(height) - y; }
};

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const;  // x and y only: the world is flat
  bool Intersects(const Bounds& other) const;
  static Bounds FromMinMax(Vec3 min, Vec3 max);
};

// Drawing layers, drawn in this fixed order: everything in "Background" before "Default", and
// so on; draw orders compare only within a layer. An unknown name counts as "Default".
class SortingLayer {
 public:
  static int Index(std::string_view name);
  static const std::vector<std::string>& Names();
};

// Render layers of scene objects (GameObject::layer), which cameras select by mask. The table is
// fixed; an unknown name gives -1.
class LayerMask {
 public:
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // The mask with the bits of the named layers (unknown names add nothing).
  static int GetMask(std::initializer_list<std::string_view> names);
};

// ---------------------------------------------------------------------------------------------
// Colour gradients and materials

struct GradientColorKey {
  RgbaF color;  // alpha is ignored: alpha comes from the alpha keys
  float time = 0.0f;
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour over 0..1 from colour keys and alpha keys. Before the first key and after the last the
// end key's value holds; no keys at all reads as opaque white.
struct Gradient {
  enum class Mode { Blend, Fixed };  // Fixed: the value of the next key, without blending
  std::vector<GradientColorKey> colorKeys{{RgbaF::White(), 0.0f}, {RgbaF::White(), 1.0f}};
  std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
  Mode mode = Mode::Blend;

  void SetKeys(std::vector<GradientColorKey> colours, std::vector<GradientAlphaKey> alphas);
  RgbaF Evaluate(float time) const;
  static Gradient Solid(RgbaF colour);
  static Gradient Between(RgbaF start, RgbaF end);
  friend bool operator==(const Gradient&, const Gradient&) = default;
};

// How lines and sprites are shaded: a shader by name, an optional texture and a colour that
// multiplies everything. Every shader name draws as "Sprites/Default" (texture x colour, alpha
// blended); the name is kept for those who ask.
class Material {
 public:
  static constexpr const char* kDefaultShader = "Sprites/Default";
  explicit Material(std::string shader = kDefaultShader) : shaderName(std::move(shader)) {}
  static std::shared_ptr<Material> Create(std::string shaderName = kDefaultShader);

  std::string shaderName;
  std::shared_ptr<Texture> mainTexture;
  RgbaF color = RgbaF::White();
};

// ---------------------------------------------------------------------------------------------
// Drawers of the world

class DrawList;
struct CameraView;

// Base of the components that draw in world space. The renderer collects the enabled ones on
// active objects every frame, per camera whose culling mask holds their object's layer.
class WorldDrawer : public Component {
 public:
  int sortingOrder = 0;  // higher draws on top, within the drawing layer
  std::string sortingLayerName = "Default";

  virtual Bounds WorldBounds() const = 0;

  // Engine side: appends this drawer's triangles as seen by `view`. Called during rendering.
  virtual void AppendBatches(DrawList& out, const CameraView& view) const = 0;
  // Engine side: whether this drawer draws `texture` (a camera's target is drawn only when
  // something shows it).
  virtual bool Shows(const Texture* texture) const = 0;
};

// A sprite at its object's transform (position, rotation, scale), tinted by `color`.
class SpriteRenderer : public ComponentOf<SpriteRenderer, WorldDrawer>, public Tintable {
 public:
  std::shared_ptr<Sprite> sprite;
  RgbaF color = RgbaF::White();
  bool flipX = false;
  bool flipY = false;

  // Empty bounds (zero extents at the object's position) without a sprite.
  Bounds WorldBounds() const override;
  RgbaF GetTint() const override { return color; }
  void SetTint(RgbaF colour) override { color = colour; }
  void AppendBatches(DrawList& out, const CameraView& view) const override;
  bool Shows(const Texture* texture) const override;
};

enum class LineTextureMode {
  Stretch = 0,  // the texture spans the whole line once
  Tile = 1,     // repeats along the line, one repetition per width of length
  // Lies still under the line over the world rectangle pictureMin .. pictureMin + pictureSize,
  // as a picture drawn there shows it: the line shows the part of the picture it covers.
  World = 2,
};

// A polyline with widths from startWidth to endWidth, a colour gradient along its length, round
// end caps and corners, drawn with anti-aliased edges. Positions are world points, or points in
// the object's space when useWorldSpace is off.
class LineRenderer : public ComponentOf<LineRenderer, WorldDrawer>, public Tintable {
 public:
  bool useWorldSpace = true;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Gradient colorGradient;
  std::shared_ptr<Material> material;
  // 0: flat ends; more: round ends (always truly round; more vertices never make them coarser).
  int numCapVertices = 0;
  // 0: mitred corners; more: round corners.
  int numCornerVertices = 0;
  LineTextureMode textureMode = LineTextureMode::Stretch;
  Vec2 pictureMin;   // LineTextureMode::World: where the texture's lower-left corner lies
  Vec2 pictureSize;  // and how far it spans, in world units
  // Multiplies the gradient, so that fades act on every kind of drawer the same way.
  RgbaF tint = RgbaF::White();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  // Out-of-range indices are ignored (and read as the origin).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  const std::vector<Vec3>& GetPositions() const { return positions_; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }

  Bounds WorldBounds() const override;
  RgbaF GetTint() const override { return tint; }
  void SetTint(RgbaF colour) override { tint = colour; }
  void AppendBatches(DrawList& out, const CameraView& view) const override;
  bool Shows(const Texture* texture) const override;

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec2> WorldPoints() const;

  // The last triangulations, one for each of the cameras that may see the line at once (the
  // screen's, the magnifier's, a photo's), reused while nothing they were made from has changed
  // (finished strokes stay as they are for the rest of their lives). One its camera did not ask
  // for in the last frame is let go: the magnifier follows the finger, so what it made of a
  // stroke is never drawn again once it moves on, and a picture with hundreds of strokes would
  // otherwise hold each stroke's triangles twice. A copy of the component starts without any.
  struct MeshSlot {
    MeshSlot() = default;
    MeshSlot(const MeshSlot&) {}
    MeshSlot& operator=(const MeshSlot&) {
      for (auto& m : mesh) m.reset();
      return *this;
    }
    static constexpr int kSlots = 3;
    std::shared_ptr<struct LineMesh> mesh[kSlots];
    std::int64_t usedInFrame[kSlots] = {};  // the frame each was last asked for in
  };
  mutable MeshSlot mesh_;
};

// ---------------------------------------------------------------------------------------------
// Cameras

// An orthographic camera at its object's position, looking down the z axis. It sees
// 2 * orthographicSize world units from bottom to top and aspect times that across.
class Camera : public ComponentOf<Camera> {
 public:
  enum class ClearFlags {
    SolidColor,  // fill with backgroundColor first
    Nothing,     // draw over what cameras of lower depth left
  };

  float orthographicSize = 5.0f;
  float aspect = 16.0f / 9.0f;
  RgbaF backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  float depth = 0.0f;  // cameras draw from the lowest depth up
  int cullingMask = ~0;  // bit n: objects of render layer n are seen
  // When set, the camera draws into this texture (its pixels are updated every frame) instead
  // of onto the screen; its view is stretched over the texture.
  std::shared_ptr<Texture> targetTexture;
  // Set on a camera with a target that glides over the view of this other camera (the cursor
  // magnifier over the drawing camera): what it shows that stayed the same since the last frame
  // is drawn once, as the other camera sees it, into a picture kept in memory, and its view is
  // resampled from there, with only what changed drawn over it. Its pixels are then the other
  // camera's, scaled, so they differ a little from a drawing of its own at edges. It draws
  // everything itself while its view is not within the other's, or the two see different
  // layers, or it does not clear to its background colour.
  Ref<Camera> backdrop;

  // The pixels the camera draws into: the reference frame, or the target texture.
  int pixelWidth() const;
  int pixelHeight() const;

  // Screen points: pixels of pixelWidth x pixelHeight, origin bottom-left, y up (see Screen).
  // z of a screen point is the distance in front of the camera; world z = camera z + that.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Viewport points: 0..1 across the view, origin bottom-left.
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled
  // camera; none when there is no camera.
  static Camera* main();
  // Enabled cameras on active objects, in depth order (ties in tree order).
  static std::vector<Camera*> allCameras();

  // Draws this camera now, into its target texture or onto the frame. Nothing happens without a
  // renderer (a test World without one).
  void Render();

  static constexpr const char* kMainCameraTag = "MainCamera";
};

// ---------------------------------------------------------------------------------------------
// Reading the drawn frame

class ScreenCapture {
 public:
  // Writes the frame as PNG once it has been drawn: at the end of this frame's rendering, or of
  // the next frame's when this one is already drawn. A relative path is placed in the app's data
  // folder. Without a renderer: an error line and nothing written.
  static void CaptureScreenshot(std::string path);
  // A copy of the last drawn frame (Screen::width x Screen::height, opaque, row 0 at the
  // bottom); none and an error line without a renderer.
  static std::shared_ptr<Texture> ReadFrame();
  // A rectangle of it in screen points (origin bottom-left); parts outside the frame read as
  // transparent black. Sizes are truncated to whole pixels.
  static std::shared_ptr<Texture> ReadPixels(PixelRect rect);
};

}  // namespace engine
