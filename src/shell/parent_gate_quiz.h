// The parent gate's question without its panel: seven two-digit numbers to be tapped from the
// smallest to the largest, two tries per opening, new numbers for every try. Kept apart from the
// drawing so that a simulated child can play many thousands of openings against the very rule
// the panel uses.
#pragma once

#include <functional>
#include <vector>

namespace shell {

class ParentGateQuiz {
 public:
  static constexpr int kNumberCount = 7;
  static constexpr int kTries = 2;
  static constexpr int kSmallestNumber = 10;  // two digits: known to grown-ups, not to small children
  static constexpr int kLargestNumber = 99;

  enum class Tap {
    Right,   // the next number; more to come
    Taken,   // a number already tapped: its button is greyed out, nothing happens
    Wrong,   // a try lost; new numbers are drawn while tries are left
    Passed,  // the last number of a right answer
    Failed,  // the last try lost
  };

  // `draw(min, max)` gives an integer in [min, max), the game's random source by default.
  explicit ParentGateQuiz(std::function<int(int, int)> draw = {});

  const std::vector<int>& numbers() const { return numbers_; }
  int tapped() const { return tapped_; }
  int wrongAnswers() const { return wrong_; }
  // Whether the number at this place, 0 from the left, has been tapped in this try.
  bool IsTaken(int position) const;

  Tap TapAt(int position);

 private:
  void Draw();

  std::function<int(int, int)> draw_;
  std::vector<int> numbers_;
  int tapped_ = 0;
  int wrong_ = 0;
  bool over_ = false;
};

}  // namespace shell
