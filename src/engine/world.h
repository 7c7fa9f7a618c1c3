// The World: owner of the scene tree, the frame loop, scenes, time, sequences and delayed calls.
// One World is current at a time; the static facades of platform/ (GameObject::Find, Time,
// SceneManager...) act on it. Tests make their own World and step it by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/cxx_compat.h"
#include "platform/scene.h"
#include "platform/timing.h"

namespace engine {

// Where frame time comes from: a fixed step for headless runs and tests, real time on the desktop.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call gives one step).
  virtual double Tick() = 0;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
  double Tick() override { return step_; }

 private:
  double step_;
};

class RealClock final : public Clock {
 public:
  double Tick() override;

 private:
  std::int64_t last_ = 0;
};

enum class FramePhase { Input, Render };

// Game time is a sum of frame steps; this keeps 90 steps of 1/60 s equal to 1.5 s.
inline constexpr double kTimeEpsilon = 1e-6;

// Puts every tracked class-wide field back to its start value (platform/scene.h); each new World
// calls it first.
void ResetClassWideState();

// Engine services whose state spans Worlds (the folders, the settings store, the gallery) set
// up before the app's World and so cannot be reset by it. Each registers how it starts afresh;
// the app never runs these, the test entry runs them before every test.
void ResetForEachTest(std::function<void()> reset);
void ResetServicesForTest();

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current World; every facade acts on it. Constructing a World makes it current.
  static World& Current();
  static bool HasCurrent();

  // --- the frame loop ---
  void Frame();
  void RunFrames(int count);
  // Frames until `seconds` of game time have passed (at least one frame).
  void RunSeconds(double seconds);
  // Tells every started component of an active object that the app is leaving the screen
  // (Component::OnAppLeaving). The frame loop's owner calls it with Closing once the loop has
  // ended; Frame itself announces a pending move to the background.
  void NotifyAppLeaving(AppLeaving how);
  // Engine services hook into the frame here (input reading, rendering).
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // --- scenes ---
  void RegisterScene(std::string name, int buildIndex, std::function<void()> builder);
  bool HasScene(std::string_view name) const;
  // Load at the end of the current frame (what SceneManager::LoadScene does). An unknown name is
  // refused at once, with an error line, so the caller can stay where it is.
  bool RequestScene(std::string_view name);
  // Load now: every object not marked to survive is destroyed, then the scene is built and woken.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeScene() const { return activeScene_; }
  int activeSceneIndex() const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }

  // --- objects ---
  // Roots of the scene tree, in creation order (surviving objects included).
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // While a build is open, creation and activation calls are held back and made when it closes,
  // so a builder can set up fields before Awake runs. Builds nest.
  void BeginBuild();
  void EndBuild();

  // --- time ---
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::int64_t frameCount() const { return frame_; }
  std::mt19937_64& random() { return random_; }

  // Runs a sequence nested in the one `parent` belongs to (what co_await on a Sequence does).
  std::shared_ptr<bool> StartNested(cxx::coroutine_handle<Sequence::promise_type> parent, Sequence child);

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  struct SequenceEntry {
    std::weak_ptr<Object> owner;
    const Component* ownerRaw = nullptr;
    int id = 0;
    cxx::coroutine_handle<Sequence::promise_type> handle;
    bool stopped = false;
  };
  struct DelayedCall {
    std::weak_ptr<Object> owner;
    const Component* ownerRaw = nullptr;
    std::string name;
    double due = 0;
    double repeat = -1;  // seconds between calls; negative for once
    std::int64_t fromFrame = 0;
  };
  struct PendingDestroy {
    std::weak_ptr<GameObject> object;
    std::weak_ptr<Component> component;
    double due = 0;
  };
  struct SceneEntry {
    std::string name;
    int buildIndex = 0;
    std::function<void()> builder;
  };
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };

  // lifecycle
  void Wake(GameObject& root);  // Awake/OnEnable of everything active below root not yet woken
  void WakeComponent(Component& c);
  void Deactivate(GameObject& root);  // OnDisable and stop sequences below root
  void DisableComponent(Component& c);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void ForgetSubtree(GameObject& object);
  std::vector<Component*> SnapshotActive();

  // sequences and delayed calls
  int StartSequence(Component& owner, Sequence sequence);
  void StopSequence(int id);
  void StopSequencesOf(const Component& owner);
  void RunDueSequences(bool endOfFrame);
  void Resume(std::size_t index);
  void RunDueCalls();
  void FlushDestroys(bool all);

  std::unique_ptr<Clock> clock_;
  World* previous_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<std::shared_ptr<GameObject>> templates_;
  // Objects removed during a frame stay allocated until its end, so a component that removed
  // its own object can return safely.
  std::vector<std::shared_ptr<GameObject>> graveyard_;
  std::vector<std::shared_ptr<Component>> componentGraveyard_;
  bool inFrame_ = false;
  std::vector<SceneEntry> scenes_;
  std::string activeScene_;
  std::string requestedScene_;
  bool sceneRequested_ = false;
  int buildDepth_ = 0;
  std::vector<std::weak_ptr<GameObject>> heldWakes_;
  std::vector<SequenceEntry> sequences_;
  int nextSequenceId_ = 1;
  cxx::coroutine_handle<Sequence::promise_type> running_;
  std::vector<DelayedCall> calls_;
  std::vector<PendingDestroy> destroys_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float smoothDeltaTime_ = 0;
  float timeScale_ = 1;
  std::int64_t frame_ = 0;
  std::mt19937_64 random_{0x5eed};
};

}  // namespace engine
