// The point query: every active collider is tested, and the hits are ordered as they are drawn.
#include <algorithm>
#include <tuple>

#include "platform/physics2d.h"

namespace engine {
namespace {

// Larger draws later, so on top. The tree position breaks ties the way the renderer's
// submission order does.
std::tuple<int, int, std::size_t> DrawnAt(const Collider2D& c, std::size_t treeIndex) {
  static const int defaultLayer = SortingLayer::Index("Default");
  const auto* drawer = c.gameObject().GetComponent<SpriteRenderer>();
  if (drawer == nullptr) return {defaultLayer, 0, treeIndex};
  return {SortingLayer::Index(drawer->sortingLayerName), drawer->sortingOrder, treeIndex};
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world, int layerMask) {
  std::vector<std::pair<std::tuple<int, int, std::size_t>, Collider2D*>> hits;
  const auto colliders = GameObject::FindObjectsOfType<Collider2D>();  // tree order
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    const int layer = c->gameObject().layer();
    if (!c->isActiveAndEnabled() || layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) continue;
    if (c->OverlapPoint(world)) hits.emplace_back(DrawnAt(*c, i), c);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(h.second);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world, int layerMask) {
  const auto hits = OverlapPointAll(world, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
