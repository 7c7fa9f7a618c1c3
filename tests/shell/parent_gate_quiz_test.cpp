// The parent gate's question played by simulated children: one tapping at random, and ones
// tapping along the row or on one spot, over many openings, against the rule the panel uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

#include "shell/parent_gate_quiz.h"

namespace {

using shell::ParentGateQuiz;

constexpr int kOpenings = 100000;

// One opening played to its end by a child who picks the next place with `pick`.
template <class Pick>
bool PlayOpening(std::mt19937& random, Pick pick) {
  ParentGateQuiz quiz([&random](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(random); });
  // A child stuck on a taken number gets nowhere; after this many taps the opening is over.
  constexpr int kPatience = 200;
  for (int tap = 0; tap < kPatience; ++tap) {
    switch (quiz.TapAt(pick(tap))) {
      case ParentGateQuiz::Tap::Passed: return true;
      case ParentGateQuiz::Tap::Failed: return false;
      default: break;
    }
  }
  return false;
}

TEST(ParentGateQuiz, ARandomChildPassesFewerThanOneOpeningInAThousand) {
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> place(0, ParentGateQuiz::kNumberCount - 1);
  int passed = 0;
  for (int i = 0; i < kOpenings; ++i) passed += PlayOpening(random, [&](int) { return place(random); }) ? 1 : 0;
  std::cout << "random child: " << passed << " of " << kOpenings << " openings passed\n";
  RecordProperty("random_child_passes", passed);
  EXPECT_LT(passed, kOpenings / 1000);
}

TEST(ParentGateQuiz, AChildTappingAlongTheRowOrOnOneSpotNeverPasses) {
  const int n = ParentGateQuiz::kNumberCount;
  struct Child {
    const char* how;
    int (*pick)(int tap, int n);
  };
  const Child children[] = {
      {"left to right", [](int tap, int count) { return tap % count; }},
      {"right to left", [](int tap, int count) { return count - 1 - tap % count; }},
      {"always the first", [](int, int) { return 0; }},
      {"always the last", [](int, int count) { return count - 1; }},
  };
  std::mt19937 random(7);
  for (const Child& child : children) {
    SCOPED_TRACE(child.how);
    int passed = 0;
    for (int i = 0; i < kOpenings / 10; ++i) passed += PlayOpening(random, [&](int tap) { return child.pick(tap, n); }) ? 1 : 0;
    EXPECT_EQ(passed, 0);
  }
}

TEST(ParentGateQuiz, TakenNumbersAreIgnoredAndAWrongTapCostsATryAndRedraws) {
  int next = 0;
  const int draws[] = {50, 20, 30, 40, 10, 60, 70, 15, 25, 35, 45, 55, 65, 75};
  ParentGateQuiz quiz([&](int, int) { return draws[next++ % 14]; });
  EXPECT_EQ(quiz.numbers(), (std::vector<int>{50, 20, 30, 40, 10, 60, 70}));
  EXPECT_EQ(quiz.TapAt(4), ParentGateQuiz::Tap::Right);  // 10
  EXPECT_EQ(quiz.TapAt(4), ParentGateQuiz::Tap::Taken);
  EXPECT_TRUE(quiz.IsTaken(4));
  EXPECT_EQ(quiz.TapAt(2), ParentGateQuiz::Tap::Wrong);  // 30 before 20
  EXPECT_EQ(quiz.wrongAnswers(), 1);
  EXPECT_EQ(quiz.tapped(), 0);
  EXPECT_EQ(quiz.numbers(), (std::vector<int>{35, 25, 15, 45, 55, 65, 75})) << "drawn in order, so two are swapped";
  EXPECT_EQ(quiz.TapAt(6), ParentGateQuiz::Tap::Failed);
  EXPECT_EQ(quiz.TapAt(0), ParentGateQuiz::Tap::Taken) << "over";
}

}  // namespace
