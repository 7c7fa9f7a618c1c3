// The scheduler of timed sequences (coroutines owned by components) and of delayed calls by
// name: starting, resuming when their wait is over, and stopping them with their owner.
#include <algorithm>

#include "engine/world.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Timed sequences

int World::StartSequence(Component& owner, Sequence sequence) {
  auto handle = sequence.Release();
  if (!handle) return 0;
  // A sequence needs a live, active owner; otherwise it never starts.
  if (owner.IsDestroyed() || owner.owner_ == nullptr || !owner.owner_->activeInHierarchy()) {
    handle.destroy();
    return 0;
  }
  const int id = nextSequenceId_++;
  // The entry goes in before the first resume because StartNested looks its parent up by handle
  // while the body runs. The body runs to its first wait right here, so it may be over before the
  // caller has its id.
  sequences_.push_back({owner.weak_from_this(), &owner, id, handle, false});
  Resume(sequences_.size() - 1);
  return id;
}

std::shared_ptr<bool> World::StartNested(cxx::coroutine_handle<Sequence::promise_type> parent, Sequence child) {
  auto handle = child.Release();
  // The flag is shared with the child's promise, so it can still be read once the coroutine frame
  // is gone.
  auto finished = handle ? handle.promise().finished : std::make_shared<bool>(true);
  if (!handle) return finished;
  auto it = std::find_if(sequences_.begin(), sequences_.end(),
                         [&](const SequenceEntry& e) { return e.handle == parent; });
  if (it == sequences_.end()) {
    handle.destroy();
    *finished = true;
    return finished;
  }
  // The child gets its parent's owner, so StopSequencesOf ends both. The entry is copied out
  // first, since push_back may move the vector and leave the iterator dangling.
  SequenceEntry entry{it->owner, it->ownerRaw, nextSequenceId_++, handle, false};
  sequences_.push_back(entry);
  Resume(sequences_.size() - 1);
  return finished;
}

void World::Resume(std::size_t index) {
  auto handle = sequences_[index].handle;
  // Resumes nest: when sequence A starts B, running_ goes from A to B, and back to A once B
  // suspends.
  const auto previous = running_;
  running_ = handle;
  handle.resume();
  running_ = previous;
  // The vector may have grown while the sequence ran; find the entry again by position.
  auto& entry = sequences_[index];
  // Only the handle goes now. The entry stays, marked stopped, so that positions held by outer
  // Resume calls and by RunDueSequences remain right.
  if (handle.done() || entry.stopped) {
    handle.destroy();
    entry.handle = {};
    entry.stopped = true;
  }
}

void World::StopSequence(int id) {
  for (auto& e : sequences_) {
    if (e.id != id || e.stopped) continue;
    e.stopped = true;
    // A sequence that stops itself is destroyed once it suspends (see Resume).
    if (e.handle && e.handle != running_) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

void World::StopSequencesOf(const Component& owner) {
  for (auto& e : sequences_)
    if (e.ownerRaw == &owner && !e.stopped) StopSequence(e.id);
}

void World::RunDueSequences(bool endOfFrame) {
  // Sequences started during this pass lie past count; they have already run to their first wait.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (sequences_[i].stopped || !sequences_[i].handle) continue;
    if (sequences_[i].owner.expired()) {
      StopSequence(sequences_[i].id);
      continue;
    }
    const SequenceWait& w = sequences_[i].handle.promise().wait;
    bool due = false;
    if (endOfFrame) {
      due = w.kind == SequenceWait::Kind::EndOfFrame;
    } else {
      // A timed wait never ends in the frame it began: zero seconds asked for in frame 10 is over
      // in frame 11 at the earliest.
      const bool laterFrame = w.fromFrame < frame_;
      switch (w.kind) {
        case SequenceWait::Kind::Seconds: due = laterFrame && time_ + kTimeEpsilon >= w.until; break;
        case SequenceWait::Kind::RealSeconds: due = laterFrame && unscaledTime_ + kTimeEpsilon >= w.until; break;
        case SequenceWait::Kind::NextFrame: due = laterFrame; break;
        case SequenceWait::Kind::Until: due = laterFrame && w.ready && w.ready(); break;
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::EndOfFrame: break;
      }
    }
    if (due) Resume(i);
  }
  // Erasing shifts positions, which a Resume further up the stack still relies on, so it is put
  // off while a sequence is running.
  if (running_ == nullptr) std::erase_if(sequences_, [](const SequenceEntry& e) { return e.stopped; });
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void World::RunDueCalls() {
  // Entries are reached by index because CallOperation may add calls and move the vector; added
  // ones wait for the next pass.
  const std::size_t count = calls_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (calls_[i].name.empty()) continue;
    auto owner = calls_[i].owner.lock();
    if (!owner || owner->IsDestroyed()) {
      calls_[i].name.clear();
      continue;
    }
    if (calls_[i].due > time_ + kTimeEpsilon) continue;
    const std::string name = calls_[i].name;
    if (calls_[i].repeat < 0) {
      calls_[i].name.clear();
    } else {
      // Counted from the due time, not from now, so a late pass causes no drift: due 1.0 with
      // repeat 0.5, run at 2.2, becomes 1.5 and runs again on the next pass. The minimum keeps a
      // repeat of 0 moving forward.
      calls_[i].due += std::max(calls_[i].repeat, 1e-9);
    }
    static_cast<Component*>(owner.get())->CallOperation(name);
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.name.empty(); });
}

// ---------------------------------------------------------------------------------------------
// What platform/timing.h's sequences ask of the current World

namespace detail {
std::int64_t CurrentFrame() { return World::Current().frameCount(); }
double CurrentGameTime() { return World::Current().time(); }
double CurrentRealTime() { return World::Current().unscaledTime(); }
std::shared_ptr<bool> StartNested(cxx::coroutine_handle<Sequence::promise_type> parent, Sequence child) {
  return World::Current().StartNested(parent, std::move(child));
}
}  // namespace detail

}  // namespace engine
