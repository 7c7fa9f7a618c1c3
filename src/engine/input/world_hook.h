// One frame hook per World for an engine service whose state is global: tests build a fresh
// World for every case, and each new World must get the hook (and the service a clean state).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/world.h"

namespace engine {

class PerWorldHook {
 public:
  // Adds fn as a hook of `phase` to the current World unless this object already did. Returns
  // true when it added one, which tells the caller it is looking at a World it has not seen.
  bool Ensure(FramePhase phase, std::function<void()> fn) {
    if (!World::HasCurrent()) return false;
    World& world = World::Current();
    // A World's hooks die with it, and the token with them; a new World may reuse the address.
    std::erase_if(entries_, [](const Entry& e) { return e.token.expired(); });
    for (const Entry& e : entries_)
      if (e.world == &world) return false;
    auto token = std::make_shared<int>(0);
    entries_.push_back({&world, token});
    world.AddFrameHook(phase, [token, fn = std::move(fn)] { fn(); });
    return true;
  }

 private:
  struct Entry {
    World* world;
    std::weak_ptr<int> token;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
