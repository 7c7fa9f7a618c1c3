// Templates and their copies: a copy deep-copies the object tree and its components, and a
// reference that pointed into the original tree points into the copy.
#include <functional>
#include <vector>

#include "engine/world.h"
#include "platform/scene.h"

namespace engine {
namespace detail {
namespace {
RemapContext* g_remap = nullptr;
}

RemapContext* CurrentRemap() { return g_remap; }

std::shared_ptr<Object> ResolveComponent(const std::shared_ptr<GameObject>& owner, int index) {
  const auto& comps = owner->components();
  if (index < 0 || index >= static_cast<int>(comps.size())) return nullptr;
  return comps[static_cast<std::size_t>(index)];
}

std::weak_ptr<Object> RemapTarget(const std::weak_ptr<Object>& target, std::weak_ptr<GameObject>& lazyOwner,
                                  int& lazyIndex) {
  auto locked = target.lock();
  if (!locked) return target;
  if (auto it = g_remap->objects.find(locked.get()); it != g_remap->objects.end())
    return std::static_pointer_cast<Object>(it->second);
  if (auto it = g_remap->components.find(locked.get()); it != g_remap->components.end()) {
    // The copy of this component may not exist yet; it is looked up on first use.
    lazyOwner = g_remap->objects.at(it->second.first);
    lazyIndex = it->second.second;
    return {};
  }
  return target;
}

}  // namespace detail

Ref<GameObject> GameObject::CreateTemplate(std::string name) {
  auto o = std::make_shared<GameObject>(std::move(name));
  o->isTemplateRoot_ = true;
  World::Current().templates_.push_back(o);
  return Ref<GameObject>(o);
}

Ref<GameObject> GameObject::FindTemplate(std::string_view name) {
  for (const auto& t : World::Current().templates_)
    if (!t->IsDestroyed() && t->name() == name) return Ref<GameObject>(t);
  return {};
}

namespace {

struct ClonePair {
  const GameObject* source;
  std::shared_ptr<GameObject> copy;
};

std::shared_ptr<GameObject> CloneObjects(const GameObject& src, detail::RemapContext& ctx,
                                         std::vector<ClonePair>& pairs) {
  auto copy = std::make_shared<GameObject>(src.name());
  copy->SetTag(src.tag());
  copy->SetLayer(src.layer());
  copy->transform().localPosition = src.transform().localPosition;
  copy->transform().localEulerAngles = src.transform().localEulerAngles;
  copy->transform().localScale = src.transform().localScale;
  ctx.objects[&src] = copy;
  for (int i = 0; i < static_cast<int>(src.components().size()); ++i)
    ctx.components[src.components()[static_cast<std::size_t>(i)].get()] = {&src, i};
  pairs.push_back({&src, copy});
  return copy;
}

}  // namespace

Ref<GameObject> GameObject::Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent) {
  const GameObject* src = original.get();
  if (src == nullptr) return {};
  auto& w = World::Current();

  // Pass 1: the object tree, so that every reference can find its copy.
  detail::RemapContext ctx;
  std::vector<ClonePair> pairs;
  std::function<std::shared_ptr<GameObject>(const GameObject&)> cloneTree = [&](const GameObject& s) {
    auto copy = CloneObjects(s, ctx, pairs);
    copy->activeSelf_ = s.activeSelf_;
    for (const auto& ch : s.children_) {
      auto c = cloneTree(*ch);
      c->parent_ = copy;
      copy->children_.push_back(c);
    }
    return copy;
  };
  auto root = cloneTree(*src);
  root->SetName(src->name() + "(Clone)");

  // Pass 2: components, copied while references into the original are redirected.
  detail::g_remap = &ctx;
  for (const auto& pair : pairs) {
    for (const auto& c : pair.source->components_) {
      auto copy = c->Clone();
      copy->owner_ = pair.copy.get();
      pair.copy->components_.push_back(std::move(copy));
    }
  }
  detail::g_remap = nullptr;

  w.BeginBuild();
  if (GameObject* p = parent.get()) {
    root->parent_ = std::static_pointer_cast<GameObject>(p->shared_from_this());
    p->children_.push_back(root);
    if (p->IsTemplate()) {
      w.EndBuild();
      return Ref<GameObject>(root);
    }
  } else {
    w.roots_.push_back(root);
  }
  if (root->activeInHierarchy()) w.Wake(*root);
  w.EndBuild();
  return Ref<GameObject>(root);
}

Ref<GameObject> GameObject::Instantiate(const Ref<GameObject>& original, Vec3 position, const Ref<GameObject>& parent) {
  // Position before waking, so that creation steps see where the copy stands.
  auto& w = World::Current();
  w.BeginBuild();
  auto copy = Instantiate(original, parent);
  if (copy) copy->transform().SetPosition(position);
  w.EndBuild();
  return copy;
}

}  // namespace engine
