// The fixed tables of drawing layers and render layers, and world bounds.
#include <algorithm>
#include <array>

#include "platform/rendering.h"

namespace engine {
namespace {

// The position in this list is the sorting index that goes into a batch's key, so reordering the
// names changes the keys.
const std::vector<std::string> kSortingLayers = {"Background", "Default", "Foreground"};
// Must stay the position of "Default" in the list above.
constexpr int kDefaultSortingLayer = 1;

struct NamedLayer {
  int layer;
  std::string_view name;
};
// "MiddleCamera" holds the drawing contents that only the drawing camera sees.
constexpr std::array<NamedLayer, 5> kRenderLayers = {{
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {5, "UI"}, {8, "MiddleCamera"}}};

}  // namespace

int SortingLayer::Index(std::string_view name) {
  for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  // An unknown name counts as Default, unlike NameToLayer, which answers -1.
  return kDefaultSortingLayer;
}

const std::vector<std::string>& SortingLayer::Names() { return kSortingLayers; }

int LayerMask::NameToLayer(std::string_view name) {
  for (const auto& l : kRenderLayers)
    if (l.name == name) return l.layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  for (const auto& l : kRenderLayers)
    if (l.layer == layer) return std::string(l.name);
  return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // Unknown names add no bit. "UI" and "MiddleCamera" give 1 << 5 | 1 << 8, which is 288.
  for (auto n : names)
    if (const int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

bool Bounds::Contains(Vec3 p) const {
  // Depth is ignored and points on the edge count as inside.
  return std::abs(p.x - center.x) <= extents.x && std::abs(p.y - center.y) <= extents.y;
}

bool Bounds::Intersects(const Bounds& o) const {
  return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
         std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
}

// Extents are half sizes: 2 to 6 becomes centre 4, extent 2. With lo above hi they turn negative
// and Contains fails for every point.
Bounds Bounds::FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

}  // namespace engine
