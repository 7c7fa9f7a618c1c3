// Running frames until a World's HTTP requests are answered and the sequences waiting for them
// have moved on, including requests those sequences start in turn.
#pragma once

#include <chrono>
#include <thread>

#include "engine/world.h"
#include "platform/http.h"

namespace test_support {

inline void SettleRequests(engine::World& world, int framesAfter = 2) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    while (engine::Http::pendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
      world.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world.RunFrames(framesAfter);
  } while (engine::Http::pendingCount() > 0 && std::chrono::steady_clock::now() < limit);
}

}  // namespace test_support
