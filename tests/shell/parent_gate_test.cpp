// The parent gate: its question, the right answer, the ways out that open nothing, the switch,
// and the languages, all through taps on the panel as a grown-up or a child makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/driver/script_driver.h"
#include "platform/log.h"
#include "platform/timing.h"
#include "shell/notice.h"
#include "shell/parent_gate.h"
#include "shell_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/parent_gate_answer.h"
#include "support/scenario_output.h"

namespace shelltest {
namespace {

using shell::ParentGate;
using test_support::GateAnswer;
using test_support::TapGateNumber;

// Puts each test in the menu scene with a script driver for the taps and a counter for the guarded
// action. GoogleTest builds a new fixture object per test, so `ran` starts at 0 each time; a test
// that loops over cases has to reset it itself.
class ParentGateTest : public ShellTest {
 protected:
  void SetUp() override {
    RegisterScenes();
    Enter(shell::kMenuScene);
  }

  // Asks the gate for an action that counts how often it ran.
  void AskCounting() {
    ParentGate::Ask([this] { ++ran; });
    world.Frame();
  }

  // RunLine gives back an empty result on success and the error text otherwise. The streamed
  // `*error` is evaluated only when the expectation fails, so an empty result is not dereferenced.
  void Run(const std::string& line) {
    const auto error = driver.RunLine(line);
    EXPECT_FALSE(error) << line << ": " << *error;
  }

  bool GateShown() { return static_cast<bool>(engine::GameObject::Find(ParentGate::kObjectName)); }

  // Keeps only the gate's own lines, in the order logged, so a test can compare the whole run of
  // events without other log lines getting in between.
  std::vector<std::string> GateLog() const {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Lines()) {
      if (line.text.starts_with("parent gate")) lines.push_back(line.text);
    }
    return lines;
  }

  engine::ScriptDriver driver{world};
  int ran = 0;
};

TEST_F(ParentGateTest, OnlyTheNumbersSmallestFirstLetTheActionThrough) {
  AskCounting();
  ASSERT_TRUE(GateShown());
  const std::vector<int> answer = GateAnswer();
  ASSERT_EQ(answer.size(), static_cast<std::size_t>(ParentGate::kNumberCount));
  TapGateNumber(driver, answer[0]);
  TapGateNumber(driver, answer[0]);  // a second tap on a taken number changes nothing
  // The loop stops one short of the end: with seven numbers it taps indexes 1 to 5, leaving index
  // 6 for the tap that has to run the action.
  for (std::size_t i = 1; i + 1 < answer.size(); ++i) TapGateNumber(driver, answer[i]);
  EXPECT_EQ(ran, 0) << "all but the last is not an answer";
  TapGateNumber(driver, answer.back());
  EXPECT_EQ(ran, 1);
  Run("frames 1");
  EXPECT_FALSE(GateShown());
  EXPECT_EQ(GateLog(), (std::vector<std::string>{ParentGate::kShownLog, ParentGate::kPassedLog}));
}

TEST_F(ParentGateTest, FingersAnswerAsWellAsTheMouse) {
  AskCounting();
  const std::vector<int> answer = GateAnswer();
  // One reading of the tree serves the whole loop, because right taps leave the numbers where they
  // are; only a wrong one redraws them.
  const auto tree = nlohmann::json::parse(driver.TreeJson());
  int finger = 1;
  for (int number : answer) {
    const auto rect = testsupport::Entry(tree, test_support::GateNumberName(number))["screen_rect"];
    // screen_rect holds x, y, width and height, so this is the button's centre: a rect of 100, 40,
    // 60, 60 gives the point 130, 70.
    const std::string at = std::to_string(rect[0].get<float>() + rect[2].get<float>() / 2) + " " +
                           std::to_string(rect[1].get<float>() + rect[3].get<float>() / 2);
    Run("touch-begin " + std::to_string(finger) + " " + at);
    // The id goes up only after the touch has ended, so begin and end name the same finger and the
    // next number gets a new one.
    Run("touch-end " + std::to_string(finger++));
  }
  EXPECT_EQ(ran, 1);
}

TEST_F(ParentGateTest, TwoWrongAnswersCloseThePanelWithNewNumbersEachTime) {
  AskCounting();
  std::set<std::vector<int>> seen;
  for (int wrong = 1; wrong <= ParentGate::kWrongAnswersAllowed; ++wrong) {
    ASSERT_TRUE(GateShown());
    const std::vector<int> shown = ParentGate::Current()->numbers();
    seen.insert(shown);
    // GateAnswer is read afresh in each round, since a wrong tap draws new numbers and an answer
    // kept from before would name buttons that are gone. Index 1 is the second smallest, wrong as
    // a first tap.
    TapGateNumber(driver, GateAnswer()[1]);  // the middle one first: wrong
  }
  EXPECT_EQ(seen.size(), 2u) << "each answer gets its own numbers";
  Run("frames 1");
  EXPECT_FALSE(GateShown());
  EXPECT_EQ(ran, 0);
  // The second wrong answer is logged as wrong first and then as the closing, so the last try
  // leaves two lines.
  EXPECT_EQ(GateLog(), (std::vector<std::string>{ParentGate::kShownLog, ParentGate::kWrongLog, ParentGate::kWrongLog,
                                                 ParentGate::kClosedLog}));

  // Asked again, the gate starts over with its tries.
  AskCounting();
  // One wrong tap is spent on purpose: the right answer after it still passes, which shows that
  // the two tries used up before are not carried over.
  TapGateNumber(driver, GateAnswer()[2]);
  test_support::AnswerParentGate(driver);
  EXPECT_EQ(ran, 1);
}

TEST_F(ParentGateTest, TapsAlongTheRowOrTwiceOnOneSpotNeverPass) {
  for (const bool fromTheRight : {false, true}) {
    SCOPED_TRACE(fromTheRight ? "right to left" : "left to right");
    AskCounting();
    // Each turn plays one set of numbers until a wrong tap, then reads the redrawn row. It ends
    // when the last try is gone and Current() is null. A row never stands in rising order from
    // either side, so every turn has its wrong tap: in 10, 50, 20 the 10 is right and the 50 costs
    // a try.
    while (ParentGate* gate = ParentGate::Current()) {
      std::vector<int> row = gate->numbers();
      const int wrongBefore = gate->wrongAnswers();
      if (fromTheRight) std::reverse(row.begin(), row.end());
      for (int number : row) {
        TapGateNumber(driver, number);
        // The tap may have closed the gate, so the pointer is fetched again before its count of
        // wrong answers is read.
        gate = ParentGate::Current();
        if (gate == nullptr || gate->wrongAnswers() != wrongBefore) break;
      }
    }
    EXPECT_EQ(ran, 0);
  }

  // Two quick taps on one spot: the first is wrong, the second meets the new numbers.
  AskCounting();
  const auto tree = nlohmann::json::parse(driver.TreeJson());
  const auto rect = testsupport::Entry(tree, test_support::GateNumberName(GateAnswer()[2]))["screen_rect"];
  const std::string at = std::to_string(rect[0].get<float>() + 30) + " " + std::to_string(rect[1].get<float>() + 30);
  Run("tap " + at);
  ASSERT_NE(ParentGate::Current(), nullptr);
  EXPECT_EQ(ParentGate::Current()->wrongAnswers(), 1);
  // Whatever number now stands on this spot, a single tap cannot finish the row: it is either a
  // second wrong answer or the first right one.
  Run("tap " + at);
  EXPECT_EQ(ran, 0);
}

TEST_F(ParentGateTest, TheNumbersAreTwoDigitsDistinctAndNeverInOrderAlongTheRow) {
  for (int seed = 0; seed < 300; ++seed) {
    // The seed is set before the gate is asked, because the numbers are drawn on opening; a
    // failing seed can then be played again.
    engine::Random::Seed(seed);
    AskCounting();
    const std::vector<int> shown = ParentGate::Current()->numbers();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(ParentGate::kNumberCount));
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
    for (int n : shown) {
      EXPECT_GE(n, 10);
      EXPECT_LE(n, 99);
    }
    EXPECT_FALSE(std::is_sorted(shown.begin(), shown.end()));
    // Read through reverse iterators, a sorted row is one that rises from right to left, which a
    // child tapping that way would pass.
    EXPECT_FALSE(std::is_sorted(shown.rbegin(), shown.rend()));
    // The gate has to be closed before the next seed, as asking an open gate keeps the numbers
    // already shown.
    ParentGate::CancelCurrent();
    world.Frame();
  }
}

TEST_F(ParentGateTest, CancelTheBackKeyAndASceneChangeOpenNothing) {
  AskCounting();
  Run(std::string("tap-object ") + ParentGate::kCancelName);
  Run("frames 1");
  EXPECT_FALSE(GateShown());

  // The back key in the menu would quit the game; with the gate open it only closes the gate.
  AskCounting();
  PressBack();
  world.Frame();
  EXPECT_FALSE(GateShown());
  EXPECT_FALSE(engine::App::QuitRequested());
  EXPECT_EQ(ClicksPlayed(), 0);

  AskCounting();
  // A change of scene takes the panel away without a cancelled line, which is why the log expected
  // below ends with a shown line.
  Enter(shell::kAlbumScene);
  EXPECT_FALSE(GateShown());
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(GateLog(), (std::vector<std::string>{ParentGate::kShownLog, ParentGate::kCancelledLog,
                                                 ParentGate::kShownLog, ParentGate::kCancelledLog,
                                                 ParentGate::kShownLog}));
}

TEST_F(ParentGateTest, AskedAgainWhileOpenTheNewerActionWaitsBehindTheSameQuestion) {
  ParentGate::Ask([this] { ran += 1; });
  const std::vector<int> shown = ParentGate::Current()->numbers();
  ParentGate::Ask([this] { ran += 10; });
  world.Frame();
  EXPECT_EQ(ParentGate::Current()->numbers(), shown);
  test_support::AnswerParentGate(driver);
  // The two actions add different amounts to tell the outcomes apart: 1 would mean the older one
  // ran, 11 both, and 10 only the newer.
  EXPECT_EQ(ran, 10);
}

// A stored choice wins over the configured one, and the configured one counts only where nothing
// is stored. With the gate off, Ask runs the action at once and shows no panel.
TEST_F(ParentGateTest, TheSwitchStoredOrConfiguredLetsActionsThroughAtOnce) {
  struct Case {
    const char* what;
    bool configured;
    int stored;  // -1: nothing stored
    bool gate;
  };
  const Case cases[] = {
      {"default", true, -1, true},
      {"configured off", false, -1, false},
      {"stored off", true, 0, false},
      {"stored on over configured off", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Config config = engine::CurrentConfig();
    config.parentGate = c.configured;
    engine::SetCurrentConfig(config);
    // Clears what an earlier case stored, so that -1 really means nothing stored whatever the
    // order of the table.
    engine::Settings::DeleteKey(ParentGate::kSettingKey);
    if (c.stored >= 0) ParentGate::SetOn(c.stored != 0);
    EXPECT_EQ(ParentGate::IsOn(), c.gate);
    ran = 0;
    AskCounting();
    EXPECT_EQ(GateShown(), c.gate);
    EXPECT_EQ(ran, c.gate ? 0 : 1);
    // Also called in the cases where no gate opened, so CancelCurrent has to cope with there being
    // none.
    ParentGate::CancelCurrent();
    world.Frame();
  }
  ParentGate::SetOn(false);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Settings::GetInt(ParentGate::kSettingKey, -1), 0);
}

TEST_F(ParentGateTest, ARunOfFailedOpeningsLocksTheGateForAFewMinutes) {
  int missed = 0;
  // Plays one failed opening: a wrong tap, then either the cancel or a second wrong tap on the
  // redrawn numbers. The second callback given to Ask counts the openings that ended without a
  // pass.
  auto failOnce = [&](bool byCancel) {
    ParentGate::Ask([this] { ++ran; }, [&] { ++missed; });
    world.Frame();
    TapGateNumber(driver, GateAnswer()[1]);  // wrong
    if (byCancel) {
      Run(std::string("tap-object ") + ParentGate::kCancelName);
    } else {
      TapGateNumber(driver, GateAnswer()[1]);
    }
    world.Frame();
  };
  // Closed before any wrong tap, with no tap or after right ones, by the cross or the back key:
  // a grown-up who opens it by mistake again and again is never locked out.
  for (int taps = 0; taps < 2 * ParentGate::kFailedOpeningsBeforeLock; ++taps) {
    AskCounting();
    for (int i = 0; i < taps % 3; ++i) TapGateNumber(driver, GateAnswer()[static_cast<std::size_t>(i)]);
    if (taps % 2 == 0) {
      Run(std::string("tap-object ") + ParentGate::kCancelName);
    } else {
      PressBack();
    }
    world.Frame();
    ASSERT_FALSE(GateShown());
  }
  EXPECT_FALSE(ParentGate::IsLocked());

  failOnce(false);
  failOnce(true);  // put away after a wrong answer counts too
  EXPECT_FALSE(ParentGate::IsLocked());
  failOnce(false);
  EXPECT_TRUE(ParentGate::IsLocked());
  // The miss callback ran for the cancelled opening as well as for the two closed by wrong
  // answers.
  EXPECT_EQ(missed, 3);

  // Locked: a picture and the cancel, no numbers, nothing lets the action through.
  AskCounting();
  ASSERT_NE(ParentGate::Current(), nullptr);
  EXPECT_TRUE(ParentGate::Current()->locked());
  const auto tree = nlohmann::json::parse(driver.TreeJson());
  EXPECT_TRUE(testsupport::Entry(tree, ParentGate::kLockName).is_object());
  // The quiz still holds numbers while locked, which gives a name to look up, but no button of
  // that name is in the tree.
  EXPECT_TRUE(testsupport::Entry(tree, test_support::GateNumberName(ParentGate::Current()->numbers()[0])).is_null());
  EXPECT_TRUE(engine::Log::Contains(ParentGate::kLockedLog));
  ParentGate::CancelCurrent();
  world.Frame();

  // A right answer after the lock has run out starts the count afresh.
  world.RunSeconds(ParentGate::kLockSeconds + 1);
  EXPECT_FALSE(ParentGate::IsLocked());
  AskCounting();
  test_support::AnswerParentGate(driver);
  EXPECT_EQ(ran, 1);
}

TEST_F(ParentGateTest, APageThatCannotBeOpenedIsSaidOnScreenOnceTheGateIsPassed) {
  const auto empty = testsupport::FreshDir("no-browser");
  // An empty folder as the whole PATH means no program can be found by name, so opening the page
  // fails on any machine.
  testsupport::ScopedEnv path("PATH", empty.string());  // no opener to hand the page to
  engine::App::SetBrowserEnabled(true);
  ParentGate::OpenAddress("https://pictureplay.example.org/");
  world.Frame();
  EXPECT_FALSE(engine::GameObject::Find(shell::kNoticeName)) << "nothing before a grown-up answers";
  test_support::AnswerParentGate(driver);
  const auto notice = engine::GameObject::Find(shell::kNoticeName);
  ASSERT_TRUE(notice);
  const auto* text = notice->FindChild("Notice Card")->FindChild(shell::kNoticeTextName)->GetComponent<engine::Text>();
  EXPECT_EQ(text->text, shell::wording::kLinkFailed.EN);
  bool said = false;
  // The line has to be marked as an error as well as start with these words; once one is found,
  // `said` stays true.
  for (const auto& line : engine::Log::Lines()) said = said || (line.error && line.text.starts_with("cannot open address"));
  EXPECT_TRUE(said) << "and the reason goes to the log";
}

TEST_F(ParentGateTest, TheQuestionIsAskedInTheStoredLanguage) {
  const std::pair<int, const char*> languages[] = {
      {DilOlay::kEN, shell::wording::kParentGateQuestion.EN}, {DilOlay::kES, shell::wording::kParentGateQuestion.ES},
      {DilOlay::kFR, shell::wording::kParentGateQuestion.FR}, {DilOlay::kGR, shell::wording::kParentGateQuestion.GR},
      {DilOlay::kTR, shell::wording::kParentGateQuestion.TR}};
  for (const auto& [dil, question] : languages) {
    // The language is stored before the gate is asked, so the panel is built with it. Closing the
    // gate at the end of each turn matters too, as an open one would keep its question.
    engine::Settings::SetInt(DilOlay::kDilKey, dil);
    AskCounting();
    auto label = engine::GameObject::Find(ParentGate::kQuestionName);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, question);
    ParentGate::CancelCurrent();
    world.Frame();
  }
}

}  // namespace
}  // namespace shelltest
