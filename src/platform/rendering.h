// Rendering: textures with their pixels on the CPU, sprites over texture regions, and (further
// below) the drawers, lines, materials and cameras of the world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  const std::vector<Rgba32>& GetPixels32() const { return pixels_; }
  // Sizes other than width * height are refused (returns false).
  bool SetPixels32(std::vector<Rgba32> pixels);
  // Out-of-range coordinates read as transparent black and are not written.
  Rgba32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba32 colour);
  // Direct access for bulk writers (flood fill); call Apply() afterwards.
  std::vector<Rgba32>& MutablePixels() { return pixels_; }
  // Uploads the pixels: the renderer shows them from the next frame drawn.
  void Apply() {
    ++version_;
    dirty_ = {0, 0, width_, height_};
  }
  // Uploads only a changed rectangle (x, y from the bottom-left, in pixels); rectangles applied
  // between two uploads add up to their bounding box.
  void ApplyRect(int x, int y, int w, int h);
  std::uint64_t version() const { return version_; }
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // What changed since the renderer last took it (empty when nothing did).
  const Region& dirtyRegion() const { return dirty_; }
  void ClearDirtyRegion() { dirty_ = {}; }

 private:
  int width_;
  int height_;
  std::string name_;
  std::vector<Rgba32> pixels_;
  std::uint64_t version_ = 1;
  Region dirty_{0, 0, width_, height_};
};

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

}  // namespace engine
