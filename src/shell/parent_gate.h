// The parent gate: nothing leaves the game on a child's tap alone. Before a browser opens, a
// share goes out, an ad's click is followed or a grown-up's setting is reached, a panel asks a
// grown-up to tap seven numbers from the smallest to the largest (ParentGateQuiz). A cancel is
// always there; two wrong answers close the panel, and a run of such openings locks the gate
// for a few minutes, so tapping on and on does not get a child through either.
//
// Any game folder asks it with "then do this":
//
//   shell::ParentGate::Ask([target] { if (target) target->Open(); });
//
// The action runs once the answer is right, at once when the gate is switched off, and never on
// a cancel, after the wrong answers, while locked, or when the scene changes first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/parent_gate_quiz.h"
#include "shell/wording.h"

namespace shell {

class ParentGate : public engine::ComponentOf<ParentGate> {
 public:
  // The panel's root object; its buttons are kNumberPrefix + the number shown, and kCancelName.
  static constexpr const char* kObjectName = "ParentGate";
  static constexpr const char* kNumberPrefix = "GateNumber";
  static constexpr const char* kCancelName = "GateCancel";
  static constexpr const char* kQuestionName = "GateQuestion";
  static constexpr const char* kLockName = "GateLocked";
  static constexpr const char* kAboutName = "GateAbout";
  // Stored switch: 1 on, 0 off. Absent, the configuration's parentGate decides.
  static constexpr const char* kSettingKey = "ParentGate";

  static constexpr int kNumberCount = ParentGateQuiz::kNumberCount;
  static constexpr int kWrongAnswersAllowed = ParentGateQuiz::kTries;
  // Openings in a row that end without the answer (closed after the wrong answers, or put away
  // after a wrong one) before the gate locks, and for how long, in real seconds.
  static constexpr int kFailedOpeningsBeforeLock = 3;
  static constexpr float kLockSeconds = 300.0f;

  static constexpr const char* kShownLog = "parent gate: asking a grown-up";
  static constexpr const char* kPassedLog = "parent gate: answered";
  static constexpr const char* kCancelledLog = "parent gate: cancelled";
  static constexpr const char* kWrongLog = "parent gate: wrong answer";
  static constexpr const char* kClosedLog = "parent gate: closed after two wrong answers";
  static constexpr const char* kLockedLog = "parent gate: locked for a few minutes after repeated wrong answers";

  ParentGate();

  // Shows the panel in the active scene and runs `then` after the right answer; with the gate
  // switched off, runs it at once. `orElse`, when given, runs when the panel goes without the
  // answer (cancelled, wrong, locked, or another Ask took its place). Asked again while the
  // panel is open, the panel stays and the newer actions replace the older.
  // `about`, when given, heads the panel with what the grown-up is asked in for, where the
  // panel comes without a tap of theirs (the consent question at the first start).
  static void Ask(std::function<void()> then, std::function<void()> orElse = {},
                  const wording::Wording* about = nullptr);
  // The common case: the browser, behind the gate; a page that cannot open is said on screen.
  static void OpenAddress(std::string url);
  static bool IsOn();
  // Stores the switch; a grown-up's choice outlives the run.
  static void SetOn(bool on);
  // The panel now open, or none.
  static ParentGate* Current();
  // Closes an open panel as a cancel (the back key does this); false when none was open.
  static bool CancelCurrent();
  // Whether a run of failed openings has locked the gate for now.
  static bool IsLocked();
  // A panel that only a grown-up who passed the gate can have opened (the parents' corner):
  // while it is shown, Ask lets its actions through at once, so the grown-up is not asked again
  // for every button in it.
  static void TrustWhileShown(engine::Ref<engine::GameObject> panel);

  // The numbers as shown, left to right, and how far the answer has got.
  const std::vector<int>& numbers() const { return quiz_.numbers(); }
  int tappedCount() const { return quiz_.tapped(); }
  int wrongAnswers() const { return quiz_.wrongAnswers(); }
  bool locked() const { return locked_; }

  // A tap on the number at this place, 0 from the left.
  void Tap(int position);
  void Cancel();

 private:
  void Close(const char* why, bool answered);
  void ShowNumbers();
  void EndOpening(bool failed);

  std::function<void()> then_;
  std::function<void()> orElse_;
  std::vector<engine::Ref<engine::GameObject>> buttons_;  // left to right
  std::vector<engine::Ref<engine::Image>> tries_;         // one dot per answer allowed
  ParentGateQuiz quiz_;
  bool locked_ = false;  // this panel only says that the gate is locked
  bool closed_ = false;

  static inline int failedOpenings_ = 0;
  static inline std::optional<float> lockedUntil_;
  static inline engine::Ref<engine::GameObject> trusted_;
  static inline const bool kClassWide = engine::TrackClassWide(failedOpenings_, lockedUntil_, trusted_);
};

}  // namespace shell
