// The frame loop, scenes, lifecycle calls and deferred destroys; the facades of the timing,
// random and scene interfaces. Timed sequences and delayed calls are in sequence_scheduler.cpp.
#include "engine/world.h"

#include <algorithm>
#include <chrono>

#include "platform/app_services.h"
#include "platform/log.h"

namespace engine {
namespace {

World* g_current = nullptr;

void LogNotRegistered(std::string_view scene) {
  Log::Error("Scene '" + std::string(scene) + "' couldn't be loaded because it is not registered");
}

}  // namespace

double RealClock::Tick() {
  const auto now =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  const double dt = last_ == 0 ? 1.0 / 60.0 : static_cast<double>(now - last_) / 1e6;
  last_ = now;
  // A stall (a debugger, a dragged window) must not make the game jump ahead by seconds.
  return std::clamp(dt, 0.0, 0.1);
}

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(g_current) {
  g_current = this;
  ResetClassWideState();
}

World::~World() {
  // Tear down as a scene change would, but with nothing surviving.
  const auto roots = roots_;
  for (const auto& r : roots) DestroyNow(*r);
  const auto templates = templates_;
  for (const auto& t : templates) DestroyNow(*t);
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
  sequences_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  g_current = previous_;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------------
// The frame. The order below is the one written down in platform/scene.h; keep them in step.

void World::Frame() {
  inFrame_ = true;
  const double raw = clock_->Tick();
  ++frame_;
  unscaledDeltaTime_ = static_cast<float>(raw);
  deltaTime_ = static_cast<float>(raw * timeScale_);
  unscaledTime_ += raw;
  time_ += raw * timeScale_;
  // Smoothing follows the frame time closely but ignores a single slow frame.
  smoothDeltaTime_ = frame_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;

  auto runHooks = [this](FramePhase phase) {
    const auto hooks = hooks_;  // a hook may add or remove hooks
    for (const auto& h : hooks)
      if (h.phase == phase) h.fn();
  };

  // 1. A move to the background first: the platform may stop the app at any moment after it.
  //    Then input, so every step of this frame sees the same input state.
  if (App::TakeBackground()) NotifyAppLeaving(AppLeaving::Background);
  runHooks(FramePhase::Input);

  // 2. First show, for components that woke since the last frame.
  for (Component* c : SnapshotActive()) {
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  // 3. Per-frame steps of components that have had their first show.
  for (Component* c : SnapshotActive())
    if (c->started_ && c->isActiveAndEnabled()) c->Update();

  // 4. Waits that ended, then delayed calls: both see this frame's Update results.
  RunDueSequences(false);
  RunDueCalls();

  // 5. Late steps: cameras and followers settle after everything moved.
  for (Component* c : SnapshotActive())
    if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();

  // 6. Rendering shows the state the frame ended with.
  runHooks(FramePhase::Render);

  // 7. Captures waiting for the finished frame.
  RunDueSequences(true);

  // 8. Removal last: anything earlier in the frame could still have looked at these objects.
  FlushDestroys(false);

  // 9. A scene change replaces the whole tree, so nothing of this frame may still run after it.
  if (sceneRequested_) {
    sceneRequested_ = false;
    LoadSceneNow(requestedScene_);
  }
  inFrame_ = false;
}

void World::NotifyAppLeaving(AppLeaving how) {
  for (Component* c : SnapshotActive())
    if (c->started_ && c->isActiveAndEnabled()) c->OnAppLeaving(how);
}

void World::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void World::RunSeconds(double seconds) {
  const double end = time_ + seconds - kTimeEpsilon;
  do {
    Frame();
  } while (time_ < end);
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void World::RemoveFrameHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(std::string name, int buildIndex, std::function<void()> builder) {
  std::erase_if(scenes_, [&](const SceneEntry& e) { return e.name == name; });
  scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
  std::sort(scenes_.begin(), scenes_.end(),
            [](const SceneEntry& a, const SceneEntry& b) { return a.buildIndex < b.buildIndex; });
}

bool World::HasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneEntry& e) { return e.name == name; });
}

bool World::RequestScene(std::string_view name) {
  if (!HasScene(name)) {
    LogNotRegistered(name);
    return false;
  }
  requestedScene_ = std::string(name);
  sceneRequested_ = true;
  return true;
}

bool World::LoadSceneNow(std::string_view name) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& e) { return e.name == name; });
  if (it == scenes_.end()) {
    LogNotRegistered(name);
    return false;
  }
  const auto roots = roots_;
  for (const auto& r : roots)
    if (!r->survives_ && !r->IsDestroyed()) DestroyNow(*r);
  if (!inFrame_) {
    graveyard_.clear();
    componentGraveyard_.clear();
  }
  activeScene_ = it->name;
  const auto builder = it->builder;  // the builder may register scenes
  BeginBuild();
  builder();
  EndBuild();
  return true;
}

int World::activeSceneIndex() const {
  for (const auto& e : scenes_)
    if (e.name == activeScene_) return e.buildIndex;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  const auto held = std::move(heldWakes_);
  heldWakes_.clear();
  for (const auto& w : held)
    if (auto o = w.lock(); o && !o->IsDestroyed() && o->activeInHierarchy()) Wake(*o);
}

void World::Wake(GameObject& root) {
  if (buildDepth_ > 0) {
    heldWakes_.push_back(std::static_pointer_cast<GameObject>(root.shared_from_this()));
    return;
  }
  // Pre-order, re-checking activity: an Awake may deactivate or destroy what follows.
  std::vector<std::shared_ptr<GameObject>> stack{std::static_pointer_cast<GameObject>(root.shared_from_this())};
  while (!stack.empty()) {
    auto o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    const auto comps = o->components_;
    for (const auto& c : comps) WakeComponent(*c);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

void World::WakeComponent(Component& c) {
  if (c.IsDestroyed() || c.owner_ == nullptr) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && !c.enableCalled_ && !c.IsDestroyed() && c.owner_->activeInHierarchy()) {
    c.enableCalled_ = true;
    c.OnEnable();
  }
}

void World::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void World::Deactivate(GameObject& root) {
  // Called once root is inactive in the hierarchy; visits what was active below it.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    const auto comps = o->components_;
    for (const auto& c : comps) {
      DisableComponent(*c);
      StopSequencesOf(*c);
    }
    for (const auto& ch : o->children_)
      if (ch->activeSelf_) stack.push_back(ch.get());
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.IsDestroyed()) return;
  auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
  if (object.activeInHierarchy()) {
    // Mark inactive first so that OnDisable sees the object as going away.
    const bool was = object.activeSelf_;
    object.activeSelf_ = false;
    Deactivate(object);
    object.activeSelf_ = was;
  }
  // Children first, then the object itself.
  const auto children = object.children_;
  for (const auto& ch : children) DestroyNow(*ch);
  const auto comps = object.components_;
  for (const auto& c : comps) {
    StopSequencesOf(*c);
    if (c->awoken_ && !c->IsDestroyed()) c->OnDestroy();
    c->destroyed_ = true;
  }
  object.destroyed_ = true;
  ForgetSubtree(object);
  graveyard_.push_back(std::move(keep));
}

void World::DestroyComponentNow(Component& c) {
  if (c.IsDestroyed() || c.owner_ == nullptr) return;
  auto keep = std::static_pointer_cast<Component>(c.shared_from_this());
  DisableComponent(c);
  StopSequencesOf(c);
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  std::erase(c.owner_->components_, keep);
  componentGraveyard_.push_back(std::move(keep));
}

void World::ForgetSubtree(GameObject& object) {
  auto self = std::static_pointer_cast<GameObject>(object.shared_from_this());
  if (auto p = object.parent_.lock()) {
    std::erase(p->children_, self);
  } else {
    std::erase(roots_, self);
    std::erase(templates_, self);
  }
}

std::vector<Component*> World::SnapshotActive() {
  std::vector<Component*> out;
  std::vector<GameObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf_ || o->IsDestroyed()) continue;
    for (const auto& c : o->components_)
      if (c->enabled_ && c->awoken_ && !c->IsDestroyed()) out.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

void World::FlushDestroys(bool all) {
  std::vector<PendingDestroy> due;
  std::erase_if(destroys_, [&](const PendingDestroy& d) {
    if (!all && d.due > time_ + kTimeEpsilon) return false;
    due.push_back(d);
    return true;
  });
  for (const auto& d : due) {
    if (auto o = d.object.lock()) DestroyNow(*o);
    if (auto c = d.component.lock()) DestroyComponentNow(*c);
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

// ---------------------------------------------------------------------------------------------
// Facades of platform/timing.h

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::smoothDeltaTime() { return World::Current().smoothDeltaTime(); }
float Time::time() { return static_cast<float>(World::Current().time()); }
float Time::unscaledTime() { return static_cast<float>(World::Current().unscaledTime()); }
double Time::timeAsDouble() { return World::Current().time(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
std::int64_t Time::frameCount() { return World::Current().frameCount(); }

namespace {
// 53 random bits as a double in [0, 1): the same numbers on every platform for one seed.
double Unit() { return static_cast<double>(World::Current().random()() >> 11) * 0x1.0p-53; }
}  // namespace

void Random::Seed(std::uint64_t seed) { World::Current().random().seed(seed); }
float Random::Range(float min, float max) { return min + (max - min) * static_cast<float>(Unit()); }
int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(World::Current().random()() % span));
}
float Random::Value() { return static_cast<float>(Unit()); }

BuildScope::BuildScope() { World::Current().BeginBuild(); }
BuildScope::~BuildScope() { World::Current().EndBuild(); }

// ---------------------------------------------------------------------------------------------
// Facade of SceneManager

void SceneManager::Register(std::string name, int buildIndex, std::function<void()> builder) {
  World::Current().RegisterScene(std::move(name), buildIndex, std::move(builder));
}

bool SceneManager::LoadScene(std::string_view name) { return World::Current().RequestScene(name); }

bool SceneManager::LoadScene(int buildIndex) {
  auto& w = World::Current();
  for (const auto& e : w.scenes_)
    if (e.buildIndex == buildIndex) return w.RequestScene(e.name);
  Log::Error("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it is not registered");
  return false;
}

const std::string& SceneManager::ActiveSceneName() { return World::Current().activeScene(); }
int SceneManager::ActiveSceneBuildIndex() { return World::Current().activeSceneIndex(); }
int SceneManager::SceneCount() { return World::Current().sceneCount(); }

}  // namespace engine
