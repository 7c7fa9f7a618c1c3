// Answering the parent gate in a test the way a grown-up does: its numbers tapped on screen,
// smallest first, through the driver's taps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/driver/script_driver.h"
#include "shell/parent_gate.h"

namespace test_support {

inline std::string GateNumberName(int number) { return shell::ParentGate::kNumberPrefix + std::to_string(number); }

// The numbers of the open gate from the smallest up; empty (and a failure) when none is open.
inline std::vector<int> GateAnswer() {
  const shell::ParentGate* gate = shell::ParentGate::Current();
  EXPECT_NE(gate, nullptr) << "no parent gate is open";
  if (gate == nullptr) return {};
  std::vector<int> order = gate->numbers();
  std::sort(order.begin(), order.end());
  return order;
}

inline void TapGateNumber(engine::ScriptDriver& driver, int number) {
  const auto error = driver.RunLine("tap-object " + GateNumberName(number));
  EXPECT_FALSE(error) << *error;
}

inline void AnswerParentGate(engine::ScriptDriver& driver) {
  for (int number : GateAnswer()) TapGateNumber(driver, number);
}

}  // namespace test_support
