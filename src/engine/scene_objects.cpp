// Scene objects, components and transforms. Templates and their copies are in template_copies.cpp.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/world.h"
#include "platform/scene.h"

namespace engine {
namespace detail {
// Asks the C++ ABI to demangle the name and falls back to the raw type.name() when that fails, so
// the caller still gets something to show.
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  // The demangler allocates its result with malloc, so it is freed here, after name has taken its
  // copy. On failure the pointer is null, which free accepts.
  std::free(demangled);
  // Drop namespaces and template arguments: "ns::Foo<int>" -> "Foo".
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  // Must come after the cut at '<': in "ns::Foo<ns::Bar>" the last "::" is inside the brackets,
  // and the result would be "Bar>".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Transform

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// One step from an object's local space to its parent's: scale, then turn about z, then move. With
// scale 2, angle 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5,
// 2). The x and y angles play no part.
Vec3 ApplyLocal(const Transform& t, Vec3 p) {
  const float a = t.localEulerAngles.z * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const float x = p.x * t.localScale.x;
  const float y = p.y * t.localScale.y;
  return {t.localPosition.x + c * x - s * y, t.localPosition.y + s * x + c * y,
          t.localPosition.z + p.z * t.localScale.z};
}

// A zero scale flattens an axis and has no inverse; answering 0 keeps infinities and NaN out of
// the stored positions.
float SafeDivide(float v, float d) { return d == 0.0f ? 0.0f : v / d; }

// Undoes ApplyLocal by taking its steps backwards: subtract the position, turn by the negative
// angle, divide by the scale. The (5, 2) of the example there comes back as (1, 0).
Vec3 InverseLocal(const Transform& t, Vec3 p) {
  const float a = -t.localEulerAngles.z * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const Vec3 d = p - t.localPosition;
  return {SafeDivide(c * d.x - s * d.y, t.localScale.x), SafeDivide(s * d.x + c * d.y, t.localScale.y),
          SafeDivide(d.z, t.localScale.z)};
}
}  // namespace

// Climbs from the owner to the root, so the innermost transform is applied first and each result
// is the input for the next level up.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const GameObject* o = owner_; o != nullptr; o = o->parent()) p = ApplyLocal(o->transform(), p);
  return p;
}

// The inverse has to start at the root, but objects only link upwards, so the chain is collected
// first and then read from its end.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = owner_; o != nullptr; o = o->parent()) chain.push_back(o);
  Vec3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = InverseLocal((*it)->transform(), p);
  return p;
}

// localPosition is already in the parent's space, so the conversion starts at the parent; going
// through this object's own TransformPoint would add its own offset, turn and scale again.
Vec3 Transform::position() const {
  const GameObject* p = owner_->parent();
  return p != nullptr ? p->transform().TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* p = owner_->parent();
  localPosition = p != nullptr ? p->transform().InverseTransformPoint(world) : world;
}

// A plain sum up the chain that is not wrapped: 270 under a parent at 180 reports 450.
float Transform::rotationZ() const {
  float z = 0;
  for (const GameObject* o = owner_; o != nullptr; o = o->parent()) z += o->transform().localEulerAngles.z;
  return z;
}

void Transform::SetRotationZ(float worldDegrees) {
  const GameObject* p = owner_->parent();
  localEulerAngles.z = worldDegrees - (p != nullptr ? p->transform().rotationZ() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation between levels, so it is only an
// approximation when a turned child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const GameObject* o = owner_; o != nullptr; o = o->parent()) {
    const Vec3 l = o->transform().localScale;
    s = {s.x * l.x, s.y * l.y, s.z * l.z};
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// Component

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), ops_(other.ops_) {}

Component::~Component() = default;

// Dereferences owner_ unchecked, so it may be called only on a component that has an owner.
Transform& Component::transform() const { return owner_->transform(); }

// The flag is stored before the World is told. On a component that is unowned, destroyed or inside
// an inactive hierarchy only the flag changes, as its effective state stays off either way.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ == nullptr || IsDestroyed() || !owner_->activeInHierarchy()) return;
  auto& w = World::Current();
  if (enabled) {
    w.WakeComponent(*this);
  } else {
    w.DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && owner_ != nullptr && owner_->activeInHierarchy();
}

int Component::StartSequence(Sequence sequence) { return World::Current().StartSequence(*this, std::move(sequence)); }
void Component::StopSequence(int id) { World::Current().StopSequence(id); }
void Component::StopAllSequences() { World::Current().StopSequencesOf(*this); }

bool Component::HasOperation(std::string_view name) const { return ops_.contains(std::string(name)); }

bool Component::CallOperation(std::string_view name, int arg) {
  auto it = ops_.find(std::string(name));
  if (it == ops_.end()) return false;
  const auto op = it->second;  // the operation may change the table
  op(*this, arg);
  return true;
}

// Shares the queueing of InvokeRepeating, with a negative rate in place of a repeat interval.
void Component::Invoke(std::string_view name, float seconds) { InvokeRepeating(name, seconds, -1.0f); }

void Component::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
  // An unknown name is dropped here, so it can never run later.
  if (!HasOperation(name) || IsDestroyed()) return;
  auto& w = World::Current();
  // The entry holds a weak reference, so a waiting call does not keep the component alive, and the
  // raw pointer that CancelInvoke and IsInvoking compare. A negative delay counts as none: at time
  // 10, -2 seconds is due at 10, not 8.
  w.calls_.push_back({weak_from_this(), this, std::string(name), w.time() + std::max(0.0f, seconds),
                      repeatRate, w.frameCount()});
}

// Blanks the name instead of erasing the entry, so calls_ keeps its size and its iterators stay
// valid even if this is reached while the list is being walked.
void Component::CancelInvoke() {
  for (auto& c : World::Current().calls_)
    if (c.ownerRaw == this) c.name.clear();
}

void Component::CancelInvoke(std::string_view name) {
  for (auto& c : World::Current().calls_)
    if (c.ownerRaw == this && c.name == name) c.name.clear();
}

bool Component::IsInvoking(std::string_view name) const {
  const auto& calls = World::Current().calls_;
  return std::any_of(calls.begin(), calls.end(),
                     [&](const auto& c) { return c.ownerRaw == this && c.name == name; });
}

// ---------------------------------------------------------------------------------------------
// GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) { transform_.owner_ = this; }

GameObject::~GameObject() = default;

// An object is owned by one list, its parent's children_ or the World's roots_, while parent_ is
// only a weak link back, so parent and child do not keep each other alive.
Ref<GameObject> GameObject::Create(std::string name, const Ref<GameObject>& parent) {
  auto& w = World::Current();
  auto o = std::make_shared<GameObject>(std::move(name));
  if (GameObject* p = parent.get()) {
    o->parent_ = std::static_pointer_cast<GameObject>(p->shared_from_this());
    p->children_.push_back(o);
  } else {
    w.roots_.push_back(o);
  }
  return Ref<GameObject>(o);
}

// Only queues the object, which stays in its hierarchy when this returns. The entry shares
// ownership, so the memory lasts until the entry is gone. At time 12 a delay of 3 is due at 15;
// negative delays count as 0.
void GameObject::Destroy(const Ref<GameObject>& object, float delay) {
  GameObject* o = object.get();
  if (o == nullptr) return;
  auto& w = World::Current();
  w.destroys_.push_back({std::static_pointer_cast<GameObject>(o->shared_from_this()), {},
                         w.time() + std::max(0.0f, delay)});
}

// Goes around the queue that Destroy uses: the World handles the object before this call returns.
void GameObject::DestroyImmediate(const Ref<GameObject>& object) {
  if (GameObject* o = object.get()) World::Current().DestroyNow(*o);
}

void GameObject::DestroyComponent(Component* component) {
  if (component == nullptr || component->IsDestroyed()) return;
  auto& w = World::Current();
  w.destroys_.push_back({{}, std::static_pointer_cast<Component>(component->shared_from_this()), w.time()});
}

void GameObject::DontDestroyOnLoad(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  if (o == nullptr) return;
  while (o->parent() != nullptr) o = o->parent();
  // The mark goes on the root because survivesSceneChange looks only there; passing a child
  // therefore keeps its whole tree.
  o->survives_ = true;
}

bool KeepOnlyFirst(GameObject& object, bool first, LaterCopy copy) {
  if (first) {
    GameObject::DontDestroyOnLoad(&object);
    return true;
  }
  // Destroy merely queues the object, so without this the later copy would stay active until the
  // queue is worked off.
  if (copy == LaterCopy::HideAndRemove) object.SetActive(false);
  GameObject::Destroy(&object);
  return false;
}

bool GameObject::survivesSceneChange() const {
  const GameObject* o = this;
  while (o->parent() != nullptr) o = o->parent();
  return o->survives_;
}

// The raw pointer carries no ownership and is good only while something else owns the parent. Null
// means a root, or a parent that is already gone.
GameObject* GameObject::parent() const { return parent_.lock().get(); }

bool GameObject::IsTemplate() const {
  const GameObject* o = this;
  while (o->parent() != nullptr) o = o->parent();
  return o->isTemplateRoot_;
}

// One inactive or destroyed ancestor is enough to make the answer false. A tree below a template
// root is inactive even when every activeSelf_ in it is on.
bool GameObject::activeInHierarchy() const {
  const GameObject* o = this;
  for (;;) {
    if (!o->activeSelf_ || o->IsDestroyed()) return false;
    const GameObject* p = o->parent();
    if (p == nullptr) return !o->isTemplateRoot_;
    o = p;
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent the flag flips but both answers are false, so nothing wakes or shuts
  // down here.
  if (was == now) return;
  auto& w = World::Current();
  if (now) {
    w.Wake(*this);
  } else {
    w.Deactivate(*this);
  }
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent(); p != nullptr; p = p->parent()) path = p->name_ + "/" + path;
  return path;
}

// Moves the object between owning lists. Activity and world pose are read before the links change,
// since both are computed through the parent chain.
void GameObject::SetParent(const Ref<GameObject>& newParent, bool worldPositionStays) {
  GameObject* np = newParent.get();
  if (np == parent()) return;
  for (const GameObject* a = np; a != nullptr; a = a->parent())
    if (a == this) return;  // never under its own descendant
  auto& w = World::Current();
  const bool was = activeInHierarchy();
  const Vec3 worldPos = transform_.position();
  const float worldRot = transform_.rotationZ();
  // Holds the object through the move: the list it is erased from may be its last owner.
  auto self = std::static_pointer_cast<GameObject>(shared_from_this());
  if (auto p = parent_.lock()) {
    std::erase(p->children_, self);
  } else {
    std::erase(w.roots_, self);
    std::erase(w.templates_, self);
  }
  // With a new parent the object no longer heads a template; from here its activity follows the
  // chain it joined.
  isTemplateRoot_ = false;
  if (np != nullptr) {
    parent_ = std::static_pointer_cast<GameObject>(np->shared_from_this());
    np->children_.push_back(self);
  } else {
    parent_.reset();
    w.roots_.push_back(self);
  }
  // Only position and z rotation are kept; the local scale is untouched, so the world size follows
  // the new parent. An object at x 14 put under an unrotated parent at x 10 with scale 2 gets a
  // local x of 2.
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotationZ(worldRot);
  }
  // Compared after the pose is restored, so components woken by the move already see their final
  // place.
  const bool now = activeInHierarchy();
  if (now && !was) w.Wake(*this);
  if (was && !now) w.Deactivate(*this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Descends one name per step and takes the first living child that matches, without backtracking:
// for "a/b" with two children "a", only the first is searched. Inactive children count. An empty
// path gives null, not this object.
GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
  const GameObject* o = this;
  while (!nameOrPath.empty() && o != nullptr) {
    const auto slash = nameOrPath.find('/');
    const std::string_view part = nameOrPath.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& ch : o->children_)
      if (ch->name_ == part && !ch->IsDestroyed()) {
        next = ch.get();
        break;
      }
    o = next;
    nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  }
  return const_cast<GameObject*>(o == this ? nullptr : o);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent() != nullptr ? parent()->children_ : World::Current().roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts positions with the object already taken out: in A, B, C, moving A to 1 gives B,
// A, C, and 2 or more puts it last.
void GameObject::SetSiblingIndex(int index) {
  auto& list = parent() != nullptr ? parent()->children_ : World::Current().roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  // A copy of the pointer, since erasing the list's own entry could otherwise free the object.
  auto self = *it;
  list.erase(it);
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), self);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::Attach(std::shared_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy()) {
    auto& w = World::Current();
    if (w.buildDepth_ > 0) {
      // During a build the whole object is queued, not the component, and once per component
      // attached, so the same object can appear in heldWakes_ several times.
      w.heldWakes_.push_back(std::static_pointer_cast<GameObject>(shared_from_this()));
    } else {
      w.WakeComponent(c);
    }
  }
}

void GameObject::SendMessage(std::string_view name, int arg) {
  // Works on a copy because an operation may attach components and reallocate components_.
  // Components added meanwhile miss this message; ones destroyed by an earlier operation are
  // skipped.
  const auto comps = components_;
  for (const auto& c : comps)
    if (!c->IsDestroyed()) c->CallOperation(name, arg);
}

// Visits a parent before its children. False means stop the whole walk; a skipped subtree returns
// true so that its siblings are still visited. The visitor must not add or remove children, as
// children_ is iterated directly.
bool GameObject::Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  if (IsDestroyed() || (!includeInactive && !activeSelf_)) return true;
  if (!visit(*this)) return false;
  for (const auto& ch : children_)
    if (!ch->Walk(includeInactive, visit)) return false;
  return true;
}

// The result is a snapshot of raw pointers that own nothing, so use them before objects can be
// freed.
std::vector<GameObject*> GameObject::AllObjects(bool includeInactive) {
  std::vector<GameObject*> out;
  for (const auto& r : World::Current().roots_) {
    r->Walk(includeInactive, [&](const GameObject& o) {
      out.push_back(const_cast<GameObject*>(&o));
      return true;
    });
  }
  return out;
}

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& r : World::Current().roots_) {
      if (r->name_ != first || !r->activeSelf_) continue;
      GameObject* o = r->FindChild(nameOrPath.substr(slash + 1));
      // FindChild also returns inactive objects, so activity is checked here. A miss moves on to
      // the next root of the same name.
      if (o != nullptr && o->activeInHierarchy()) return Ref<GameObject>(o);
    }
    return {};
  }
  // A name without a slash matches at any depth, and the first hit in depth-first order wins.
  for (GameObject* o : AllObjects(false))
    if (o->name_ == nameOrPath) return Ref<GameObject>(o);
  return {};
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : AllObjects(false))
    if (o->tag_ == tag) return Ref<GameObject>(o);
  return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> out;
  for (GameObject* o : AllObjects(false))
    if (o->tag_ == tag) out.emplace_back(o);
  return out;
}

}  // namespace engine
