// The parent gate: nothing leaves the game on a child's tap alone. Before a browser opens, a
// share goes out or an ad's click is followed, a panel asks a grown-up to tap three numbers from
// the smallest to the largest. The numbers are drawn afresh for every answer and never stand in
// order on the screen, a cancel is always there, and three wrong answers close the panel.
//
// Any game folder asks it with "then do this":
//
//   shell::ParentGate::Ask([target] { if (target) target->Open(); });
//
// The action runs once the answer is right, at once when the gate is switched off, and never on
// a cancel, after three wrong answers, or when the scene changes first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace shell {

class ParentGate : public engine::ComponentOf<ParentGate> {
 public:
  // The panel's root object; its buttons are kNumberPrefix + the number shown, and kCancelName.
  static constexpr const char* kObjectName = "ParentGate";
  static constexpr const char* kNumberPrefix = "GateNumber";
  static constexpr const char* kCancelName = "GateCancel";
  static constexpr const char* kQuestionName = "GateQuestion";
  // Stored switch: 1 on, 0 off. Absent, the configuration's parentGate decides.
  static constexpr const char* kSettingKey = "ParentGate";

  static constexpr int kNumberCount = 3;
  static constexpr int kWrongAnswersAllowed = 3;
  static constexpr int kSmallestNumber = 10;  // two digits: known to grown-ups, not to small children
  static constexpr int kLargestNumber = 99;

  static constexpr const char* kShownLog = "parent gate: asking a grown-up";
  static constexpr const char* kPassedLog = "parent gate: answered";
  static constexpr const char* kCancelledLog = "parent gate: cancelled";
  static constexpr const char* kWrongLog = "parent gate: wrong answer";
  static constexpr const char* kClosedLog = "parent gate: closed after three wrong answers";

  ParentGate();

  // Shows the panel in the active scene and runs `then` after the right answer; with the gate
  // switched off, runs it at once. Asked again while the panel is open, the panel stays and the
  // newer action replaces the older.
  static void Ask(std::function<void()> then);
  // The common case: the browser, behind the gate.
  static void OpenAddress(std::string url);
  static bool IsOn();
  // Stores the switch; a grown-up's choice outlives the run.
  static void SetOn(bool on);
  // The panel now open, or none.
  static ParentGate* Current();
  // Closes an open panel as a cancel (the back key does this); false when none was open.
  static bool CancelCurrent();

  // The numbers as shown, left to right, and how far the answer has got.
  const std::vector<int>& numbers() const { return numbers_; }
  int tappedCount() const { return tapped_; }
  int wrongAnswers() const { return wrong_; }

  // A tap on the number at this place, 0 from the left.
  void Tap(int position);
  void Cancel();

 private:
  void Draw();
  void Close(const char* why);
  void ShowNumbers();

  std::function<void()> then_;
  std::vector<engine::Ref<engine::GameObject>> buttons_;  // left to right
  std::vector<engine::Ref<engine::Image>> tries_;         // one dot per answer allowed
  std::vector<int> numbers_;
  int tapped_ = 0;
  int wrong_ = 0;
  bool closed_ = false;
};

}  // namespace shell
