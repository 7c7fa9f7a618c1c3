// Frame time, the random source, and timed sequences (C++20 coroutines) with their waits.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/cxx_compat.h"

namespace engine {

// Frame time of the current World. Game time (time, deltaTime) is scaled by timeScale; waits and
// delayed calls count game time.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  // Frame time smoothed over recent frames; equal to deltaTime on a steady clock.
  static float smoothDeltaTime();
  static float time();          // game seconds since start
  static float unscaledTime();  // real seconds since start
  static double timeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();
};

// One seedable source of uniform random numbers for the whole app.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  // Uniform in [min, max] for floats.
  static float Range(float min, float max);
  // Uniform in [min, max) for integers; min when max <= min.
  static int Range(int min, int max);
  static float Value();  // [0, 1]
};

// Where a suspended sequence waits. Set by the awaiters below, read by the World.
struct SequenceWait {
  enum class Kind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0.0;              // for Seconds / RealSeconds
  std::int64_t fromFrame = 0;      // a wait never ends in the frame it began
  std::function<bool()> ready;     // for Until
};

// A timed sequence: write a coroutine returning Sequence and give it to
// Component::StartSequence. It can co_await WaitSeconds, NextFrame, EndOfFrame, WaitUntil, another
// Sequence (runs it and waits for its end), or anything with operator co_await that yields one
// of these (an HTTP request does).
struct [[nodiscard]] Sequence {
  struct promise_type {
    SequenceWait wait;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    Sequence get_return_object() {
      return Sequence{cxx::coroutine_handle<promise_type>::from_promise(*this)};
    }
    cxx::suspend_always initial_suspend() noexcept { return {}; }
    cxx::suspend_always final_suspend() noexcept {
      *finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Sequence() = default;
  explicit Sequence(cxx::coroutine_handle<promise_type> h) : handle(h) {}
  Sequence(Sequence&& o) noexcept : handle(o.handle) { o.handle = {}; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle) handle.destroy();
      handle = o.handle;
      o.handle = {};
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle) handle.destroy();
  }
  cxx::coroutine_handle<promise_type> Release() {
    auto h = handle;
    handle = {};
    return h;
  }

  // Awaiting a sequence from another runs it inside the awaiting one's owner.
  struct Awaiter;
  Awaiter operator co_await() &&;

  cxx::coroutine_handle<promise_type> handle;
};

namespace detail {
std::int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
// Starts a nested sequence for the owner of the awaiting one; returns its finished flag.
std::shared_ptr<bool> StartNested(cxx::coroutine_handle<Sequence::promise_type> parent, Sequence child);
}  // namespace detail

// Base of the waits: records what to wait for in the sequence's promise.
struct WaitBase {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(cxx::coroutine_handle<Sequence::promise_type> h) {
    wait.fromFrame = detail::CurrentFrame();
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};

struct WaitSeconds : WaitBase {
  explicit WaitSeconds(float seconds) {
    wait.kind = SequenceWait::Kind::Seconds;
    wait.until = detail::CurrentGameTime() + seconds;
  }
};
struct WaitSecondsRealtime : WaitBase {
  explicit WaitSecondsRealtime(float seconds) {
    wait.kind = SequenceWait::Kind::RealSeconds;
    wait.until = detail::CurrentRealTime() + seconds;
  }
};
struct NextFrame : WaitBase {
  NextFrame() { wait.kind = SequenceWait::Kind::NextFrame; }
};
struct EndOfFrame : WaitBase {
  EndOfFrame() { wait.kind = SequenceWait::Kind::EndOfFrame; }
};
// Checked once a frame, from the next frame on.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> ready) {
    wait.kind = SequenceWait::Kind::Until;
    wait.ready = std::move(ready);
  }
};

struct Sequence::Awaiter {
  Sequence child;
  std::shared_ptr<bool> finished;
  bool await_ready() const noexcept { return false; }
  // A child that finishes without waiting lets the parent go on at once.
  bool await_suspend(cxx::coroutine_handle<promise_type> h) {
    finished = detail::StartNested(h, std::move(child));
    if (*finished) return false;
    auto done = finished;
    h.promise().wait = SequenceWait{SequenceWait::Kind::Until, 0.0, detail::CurrentFrame() - 1,
                                    [done] { return *done; }};
    return true;
  }
  void await_resume() const noexcept {}
};

inline Sequence::Awaiter Sequence::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

}  // namespace engine
