// The gate's numbers and the answer to them.
#include "shell/parent_gate_quiz.h"

#include <algorithm>

#include "platform/timing.h"

namespace shell {

ParentGateQuiz::ParentGateQuiz(std::function<int(int, int)> draw) : draw_(std::move(draw)) {
  if (!draw_) draw_ = [](int min, int max) { return engine::Random::Range(min, max); };
  Draw();
}

namespace {

// Whether the row reads in order (either way) when followed round from some place: a child
// sweeping along it again and again, from wherever the last try left off, would get through.
bool InOrderRoundTheRow(const std::vector<int>& row) {
  int rises = 0;
  int falls = 0;
  for (std::size_t i = 0; i < row.size(); ++i) (row[i] < row[(i + 1) % row.size()] ? rises : falls) += 1;
  return rises <= 1 || falls <= 1;
}

}  // namespace

// Distinct numbers that never stand in order along the row, from any place and in either
// direction.
void ParentGateQuiz::Draw() {
  numbers_.clear();
  while (static_cast<int>(numbers_.size()) < kNumberCount) {
    const int n = draw_(kSmallestNumber, kLargestNumber + 1);
    if (std::find(numbers_.begin(), numbers_.end(), n) == numbers_.end()) numbers_.push_back(n);
  }
  // Two numbers apart by one place swapped: the rest of the row still runs one way, so the
  // whole cannot read in order the other way either.
  if (InOrderRoundTheRow(numbers_)) std::swap(numbers_[0], numbers_[2]);
  tapped_ = 0;
}

bool ParentGateQuiz::IsTaken(int position) const {
  if (position < 0 || position >= static_cast<int>(numbers_.size())) return false;
  // The taken ones are exactly the `tapped_` smallest.
  return std::count_if(numbers_.begin(), numbers_.end(), [&](int n) { return n < numbers_[position]; }) < tapped_;
}

ParentGateQuiz::Tap ParentGateQuiz::TapAt(int position) {
  if (over_ || position < 0 || position >= static_cast<int>(numbers_.size())) return Tap::Taken;
  if (IsTaken(position)) return Tap::Taken;
  std::vector<int> order = numbers_;
  std::sort(order.begin(), order.end());
  if (numbers_[position] == order[tapped_]) {
    if (++tapped_ < kNumberCount) return Tap::Right;
    over_ = true;
    return Tap::Passed;
  }
  if (++wrong_ >= kTries) {
    over_ = true;
    return Tap::Failed;
  }
  Draw();
  return Tap::Wrong;
}

}  // namespace shell
