// The registries of class-wide state: field resets run by every new World, service resets run
// by the test entry before every test.
#include <functional>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "platform/scene.h"

namespace engine {
namespace {

// Function-local, so classes may register during static initialisation in any order.
std::vector<std::function<void()>>& WorldResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

std::vector<std::function<void()>>& TestResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void ResetWithEachWorld(std::function<void()> reset) { WorldResets().push_back(std::move(reset)); }

void ResetForEachTest(std::function<void()> reset) { TestResets().push_back(std::move(reset)); }

void ResetServicesForTest() {
  for (const auto& reset : TestResets()) reset();
}

void ResetClassWideState() {
  for (const auto& reset : WorldResets()) reset();
}

}  // namespace engine
