// Scene objects, components, weak references, templates and scenes: the engine model that every
// game component is written against.
//
// The frame, in the one order the engine keeps (World::Frame runs it, step by step):
//   1. a pending move to the background is announced (OnAppLeaving), then input is read (frame
//      hooks of phase Input);
//   2. first show: Start() of every active, enabled component that has not started yet;
//   3. Update() of every active, enabled component, in tree order;
//   4. timed sequences whose wait is over resume, then delayed calls that are due run;
//   5. LateUpdate() of every active, enabled component;
//   6. rendering (frame hooks of phase Render), so a frame shows this frame's state;
//   7. sequences waiting for the end of the frame resume (captures read the finished frame);
//   8. deferred destroys are carried out (last, so nothing earlier finds a half-removed object);
//   9. a requested scene change happens, and the new scene is built and woken.
// Steps 2, 3 and 5 walk a snapshot of the tree taken when the step begins: objects created
// during a step get their first call in the next step or frame, never half-way through one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace engine {

class Object;
class GameObject;
class Component;
class World;
struct Sequence;

namespace detail {
// While a template copy is being made, references that point into the original tree are
// redirected to the copy. The engine sets this context; Ref's copy constructor reads it.
struct RemapContext {
  std::unordered_map<const Object*, std::shared_ptr<GameObject>> objects;
  // For a component of the original: its owner and its index among the owner's components.
  std::unordered_map<const Object*, std::pair<const GameObject*, int>> components;
};
RemapContext* CurrentRemap();
std::shared_ptr<Object> ResolveComponent(const std::shared_ptr<GameObject>& owner, int index);
std::weak_ptr<Object> RemapTarget(const std::weak_ptr<Object>& target, std::weak_ptr<GameObject>& lazyOwner,
                                  int& lazyIndex);
std::string ShortTypeName(const std::type_info& type);

// dynamic_cast, remembered by the object's own type. Every frame asks each object for its
// components by kind many times over, and a miss costs dynamic_cast a walk of the class tree that
// compares type names as strings. Inside objects of one most-derived type the target part sits
// at the same distance from the source part, or is not there, so one real cast per type answers
// for all of them. Kept per thread, so no lock is needed.
template <class To, class From>
To* CachedCast(From* from) {
  if constexpr (std::is_base_of_v<To, From>) {
    return from;
  } else {
    if (from == nullptr) return nullptr;
    static constexpr std::ptrdiff_t kNotThere = PTRDIFF_MIN;
    struct Slot {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
    };
    // Open addressing on the type's address; never more than half full.
    struct Table {
      std::vector<Slot> slots = std::vector<Slot>(64);
      std::size_t used = 0;
      Slot& Find(const std::type_info* type) {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
        while (slots[i].type != nullptr && slots[i].type != type) i = (i + 1) & mask;
        return slots[i];
      }
    };
    static thread_local Table table;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    const std::type_info* type = &typeid(*from);
    Slot* slot = &table.Find(type);
    if (slot->type == nullptr) {
      To* to = dynamic_cast<To*>(from);
      const std::ptrdiff_t offset =
          to == nullptr ? kNotThere : reinterpret_cast<Byte*>(to) - reinterpret_cast<Byte*>(from);
      if (2 * (table.used + 1) > table.slots.size()) {
        std::vector<Slot> old(table.slots.size() * 2);
        old.swap(table.slots);
        for (const Slot& s : old)
          if (s.type != nullptr) table.Find(s.type) = s;
      }
      ++table.used;
      slot = &table.Find(type);
      *slot = {type, offset};
    }
    if (slot->offset == kNotThere) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot->offset);
  }
}
}  // namespace detail

// Base of everything a Ref can point to. A destroyed object reads as none through every Ref.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) : std::enable_shared_from_this<Object>() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class World;
  friend class GameObject;
  bool destroyed_ = false;
};

// A weak handle: reads as none once its target is destroyed. Hold these across frames, never raw
// pointers. Copying a Ref while a template copy is made points it into the copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target != nullptr) target_ = const_cast<Object*>(static_cast<const Object*>(target))->weak_from_this();
  }
  Ref(const std::shared_ptr<T>& target) : target_(std::static_pointer_cast<Object>(target)) {}
  Ref(const Ref& other) { CopyFrom(other); }
  Ref& operator=(const Ref& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (lazyIndex_ >= 0) {
      if (auto owner = lazyOwner_.lock()) target_ = detail::ResolveComponent(owner, lazyIndex_);
      lazyIndex_ = -1;
      lazyOwner_.reset();
    }
    auto locked = target_.lock();
    if (!locked || locked->IsDestroyed()) return nullptr;
    return detail::CachedCast<T>(locked.get());
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  void Reset() {
    target_.reset();
    lazyOwner_.reset();
    lazyIndex_ = -1;
  }

 private:
  template <class U>
  friend class Ref;
  void CopyFrom(const Ref& other) {
    other.get();  // settle a pending redirect of the source first
    lazyOwner_.reset();
    lazyIndex_ = -1;
    target_ = detail::CurrentRemap() ? detail::RemapTarget(other.target_, lazyOwner_, lazyIndex_)
                                     : other.target_;
  }

  mutable std::weak_ptr<Object> target_;
  mutable std::weak_ptr<GameObject> lazyOwner_;
  mutable int lazyIndex_ = -1;
};

// Position, rotation (degrees; only z turns a 2-D object) and scale relative to the parent.
// World values compose the parent chain.
class Transform {
 public:
  Vec3 localPosition{};
  Vec3 localEulerAngles{};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotationZ() const;  // world rotation about z, degrees
  void SetRotationZ(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject& gameObject() const { return *owner_; }

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

// Why the app is leaving the screen (Component::OnAppLeaving).
enum class AppLeaving { Closing, Background };

// Component base. The engine calls the lifecycle hooks below; each says when, and what it may do.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  // Disabled components get no Start/Update/LateUpdate; OnDisable/OnEnable mark the change.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The class name without namespaces, as the tree dump shows it.
  virtual std::string ClassName() const { return detail::ShortTypeName(typeid(*this)); }
  virtual std::shared_ptr<Component> Clone() const = 0;

  // Creation: once, when the object is first active in the scene (at creation or instantiation
  // when active, else at its first activation). Other components may not have woken yet.
  virtual void Awake() {}
  // Becoming active / inactive (object active in hierarchy and component enabled).
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // First show: once, before the first Update, when every object of its scene has woken.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Destruction: the object is being removed; other objects may already be gone.
  virtual void OnDestroy() {}
  // The app is about to end (its window closed, a quit asked for, stopped by the system) or to
  // go to the background, where the system may end it without a word: the moment to write what
  // must outlive the run. Called between frames on the main thread, for started components of
  // active objects; a component may be told Background several times and then Closing.
  virtual void OnAppLeaving(AppLeaving how) { (void)how; }

  // Timed sequences owned by this component; they stop when its object is deactivated or
  // destroyed. A sequence runs at once up to its first wait.
  int StartSequence(Sequence sequence);
  void StopSequence(int id);
  void StopAllSequences();

  // Operations callable by name (delayed calls, messages, the automation driver). Register them
  // in the constructor; the table is copied with the component.
  template <class C>
  void RegisterOperation(std::string name, void (C::*method)()) {
    ops_[std::move(name)] = [method](Component& c, int) { (static_cast<C&>(c).*method)(); };
  }
  template <class C>
  void RegisterOperation(std::string name, void (C::*method)(int)) {
    ops_[std::move(name)] = [method](Component& c, int arg) { (static_cast<C&>(c).*method)(arg); };
  }
  bool HasOperation(std::string_view name) const;
  // Runs the operation now; an unknown name does nothing and returns false.
  bool CallOperation(std::string_view name, int arg = 0);
  // Runs it after `seconds` of game time; an unknown name does nothing.
  void Invoke(std::string_view name, float seconds);
  void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  std::unordered_map<std::string, std::function<void(Component&, int)>> ops_;
};

// Derive components from ComponentOf<YourType> (or ComponentOf<YourType, Base>): it supplies the
// deep copy that template instantiation uses.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  // --- creation and removal (all act on the current World) ---
  // A new active object in the current scene, under parent when given.
  static Ref<GameObject> Create(std::string name, const Ref<GameObject>& parent = {});
  // A template: kept outside the scene, never woken or found; copy it with Instantiate.
  static Ref<GameObject> CreateTemplate(std::string name);
  // The first template root with that name, or none: how scene data is looked up by name.
  static Ref<GameObject> FindTemplate(std::string_view name);
  // Deep copy of original (its components and children); references inside the copied tree are
  // redirected to the copy. The copy's root is named original + "(Clone)".
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent = {});
  static Ref<GameObject> Instantiate(const Ref<GameObject>& original, Vec3 position,
                                     const Ref<GameObject>& parent = {});
  // Removal at the end of this frame, or `delay` seconds of game time later.
  static void Destroy(const Ref<GameObject>& object, float delay = 0.0f);
  // Removal at once.
  static void DestroyImmediate(const Ref<GameObject>& object);
  // The object's root tree survives scene changes.
  static void DontDestroyOnLoad(const Ref<GameObject>& object);

  // --- finding (active objects only, unless said) ---
  // By name, or by a path of names from a root ("Canvas/Panel/Button").
  static Ref<GameObject> Find(std::string_view nameOrPath);
  static Ref<GameObject> FindWithTag(std::string_view tag);
  static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // --- identity and state ---
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsTemplate() const;
  bool survivesSceneChange() const;
  std::string Path() const;  // names from the root, joined by '/'

  // --- hierarchy ---
  GameObject* parent() const;
  void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // A direct child by name, or a path below this object ("Parts/Leaf").
  GameObject* FindChild(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::CachedCast<T>(c.get()); t != nullptr && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = detail::CachedCast<T>(c.get()); t != nullptr && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const GameObject& o) {
      if (found == nullptr) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Removes one component at the end of the frame.
  static void DestroyComponent(Component* component);

  // Calls the operation `name` on every component of this object that has it.
  void SendMessage(std::string_view name, int arg = 0);

  // Depth-first walk of this object and its descendants; visit returns false to stop.
  // Inactive subtrees are skipped unless includeInactive.
  bool Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

 private:
  friend class World;
  friend class Transform;
  void Attach(std::shared_ptr<Component> component);
  static std::vector<GameObject*> AllObjects(bool includeInactive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool isTemplateRoot_ = false;
  bool survives_ = false;
  bool destroyQueued_ = false;
  std::weak_ptr<GameObject> parent_;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
};

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* o : AllObjects(includeInactive))
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* o : AllObjects(includeInactive))
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  return out;
}

// Holds back creation and activation calls on the current World until the scope ends, so that
// a tree can be set up (fields filled, copies hidden) before it wakes. Scopes nest.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// ---- One instance for the whole run ----
// For components the app keeps once across every scene (registries, canvases that outlive
// scenes, the music): the first to wake becomes `instance` and its root survives scene changes;
// a later copy, which each visit to a scene that builds one brings, goes at the end of the frame.
// HideAndRemove hides the copy at once as well, so that nothing on it starts meanwhile. True for
// the one that stays; call it first thing in Awake.
enum class LaterCopy { Remove, HideAndRemove };
bool KeepOnlyFirst(GameObject& object, bool first, LaterCopy copy = LaterCopy::Remove);
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self, LaterCopy copy = LaterCopy::Remove) {
  const bool first = !instance;
  if (first) instance = &self;
  return KeepOnlyFirst(self.gameObject(), first, copy);
}

// ---- Class-wide state ----
// A component's mutable static fields (its `instance`, shared flags and lists) start every World
// with the values they had when the program started, so every run of the app, and every test,
// starts from the same state without anyone listing those fields. A class tracks its fields
// once, after their declarations, in its header:
//
//   static inline engine::Ref<Foo> instance;
//   static inline bool isRunning = false;
//  private:
//   static inline const bool kClassWide = engine::TrackClassWide(instance, isRunning);
//
// A new World empties references and lists (Reset(), clear()) and gives any other field the
// value it had when tracked, its initialiser. Constants need no tracking. For state that is
// not a field, register a function with ResetWithEachWorld instead.
void ResetWithEachWorld(std::function<void()> reset);

template <class Field>
void TrackOneClassWide(Field& field) {
  if constexpr (requires { field.Reset(); }) {
    ResetWithEachWorld([&field] { field.Reset(); });  // a Ref may name a type not complete here
  } else if constexpr (requires { field.clear(); }) {
    ResetWithEachWorld([&field] { field.clear(); });
  } else {
    ResetWithEachWorld([&field, initial = field] { field = initial; });
  }
}

template <class... Fields>
bool TrackClassWide(Fields&... fields) {
  (TrackOneClassWide(fields), ...);
  return true;
}

// Scenes by name and build position. Loads take effect at the end of the current frame.
class SceneManager {
 public:
  // Scene builders create the scene's objects; the engine wakes them once the builder returns.
  static void Register(std::string name, int buildIndex, std::function<void()> builder);
  // False, with an error line, when no scene has that name or position: nothing will load.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static const std::string& ActiveSceneName();
  static int ActiveSceneBuildIndex();
  static int SceneCount();
};

}  // namespace engine
