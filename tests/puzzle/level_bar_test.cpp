// The level bar: the level rule (several levels from one amount, the exact level-up and its
// re-check a second later), the bar's upward fill, and the score it sends with each hand-over.
#include <chrono>
#include <cmath>
#include <set>

#include "puzzle/score_queue.h"
#include "scoreboard_fixture.h"

namespace puzzletest {
namespace {

using engine::Settings;
using namespace scoreboard;

class LevelBarTest : public ScoreboardTest {
 protected:
  float Fill() { return Bar().YukleBar->fillAmount; }
};

TEST_F(LevelBarTest, AFreshInstallationStartsAtLevelOneWithAnEmptyBar) {
  Enter();
  EXPECT_EQ(Settings::GetFloat(kHedefExpKey), 4.0f);
  EXPECT_EQ(Settings::GetInt(kLevelsKey), 1);
  EXPECT_EQ(Bar().LevelIndDeger->text, "1");
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_TRUE(Bar().gameObject().survivesSceneChange());
}

TEST_F(LevelBarTest, ALargeAmountClimbsSeveralLevelsAndSendsTheNewLevel) {
  Settings::SetString(kPlayerNameKey, "Player00018");
  Enter();
  Bar().ButtonExpVer(18.0f);
  EXPECT_EQ(Bar().Level, 4);
  EXPECT_EQ(Bar().LevelIndDeger->text, "4");
  EXPECT_EQ(Settings::GetInt(kLevelsKey), 4);
  EXPECT_EQ(Settings::GetFloat(kMevcutExpKey), 3.0f);
  EXPECT_EQ(Settings::GetFloat(kHedefExpKey), 7.0f);
  world.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Fill(), 3.0f / 7.0f);
  EXPECT_FLOAT_EQ(Settings::GetFloat(kFillAmountKey), 3.0f / 7.0f);
  Settle();
  const auto sent = server.Requests(kScorePath);
  ASSERT_EQ(sent.size(), 1u);
  // Numbered, so the server counts it once however often it is sent.
  EXPECT_EQ(sent[0].fields, (Fields{{kPointsField, "18"}, {kSubmissionField, "1"}, {kNameField, "Player00018"},
                                    {kLevelField, "4"}}));
}

TEST_F(LevelBarTest, AnExactLevelUpFillsTheBarThenEmptiesItASecondLater) {
  Enter();
  Bar().ButtonExpVer(4.0f);
  EXPECT_EQ(Bar().Level, 2);
  EXPECT_EQ(Settings::GetFloat(kMevcutExpKey), 0.0f);
  EXPECT_EQ(Settings::GetFloat(kHedefExpKey), 5.0f);
  // Upward over 0.8 s, every frame written to the store.
  float last = -1.0f;
  for (int frame = 0; frame < 50; ++frame) {
    world.Frame();
    EXPECT_GE(Fill(), last);
    EXPECT_EQ(Settings::GetFloat(kFillAmountKey), Fill());
    last = Fill();
  }
  EXPECT_EQ(Fill(), 1.0f);
  world.RunSeconds(1.0);
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_EQ(Bar().Level, 2);
}

TEST_F(LevelBarTest, BelowTheNeedTheBarRunsUpToTheShare) {
  Enter();
  Bar().ButtonExpVer(3.0f);
  EXPECT_EQ(Bar().Level, 1);
  world.RunSeconds(0.4);
  EXPECT_GT(Fill(), 0.2f);
  EXPECT_LT(Fill(), 0.55f);
  world.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  // A lower target later starts again from empty rather than running down.
  Settings::SetFloat(kMevcutExpKey, 0.0f);
  Bar().ButtonExpVer(1.0f);
  world.Frame();
  EXPECT_LT(Fill(), 0.1f);
}

TEST_F(LevelBarTest, EachHandOverIsSentWithItsWholePoints) {
  Enter();
  for (float amount : {2.0f, 6.0f, 2.7f}) Bar().ButtonExpVer(amount);
  EXPECT_FLOAT_EQ(Settings::GetFloat(kMevcutExpKey) + 0.0f, 10.7f - 4.0f - 5.0f);
  EXPECT_EQ(Bar().Level, 3);
  Settle();
  const auto sent = server.Requests(kScorePath);
  ASSERT_EQ(sent.size(), 3u);
  // The three requests are under way together and may arrive in any order.
  std::multiset<std::pair<std::string, std::string>> got;
  for (const auto& r : sent) {
    got.emplace(FieldOf(r, kPointsField), FieldOf(r, kLevelField));
    // Never registered: the name goes out empty.
    EXPECT_EQ(FieldOf(r, kNameField), "");
  }
  EXPECT_EQ(got, (std::multiset<std::pair<std::string, std::string>>{{"2", "1"}, {"6", "2"}, {"2", "3"}}));
}

// Points earned while the server could not be reached were never sent again.
TEST_F(LevelBarTest, ASubmissionThatFailedIsSentAgainWithItsNumberUntilTaken) {
  Settings::SetString(kPlayerNameKey, "Player0007");
  Settings::SetString(kPlayerAnahtarKey, "0123456789abcdef0123456789abcdef");
  server.Statuses(kScorePath, {503, 503});
  Enter();
  Bar().ButtonExpVer(6.0f);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.Requests(kScorePath).size() < 3 && std::chrono::steady_clock::now() < limit) {
    world.RunSeconds(1.0);
    Settle();
  }
  const auto sent = server.Requests(kScorePath);
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& r : sent) {
    EXPECT_EQ(FieldOf(r, kSubmissionField), "1");
    EXPECT_EQ(FieldOf(r, kPointsField), "6");
    EXPECT_EQ(FieldOf(r, kSecretField), "0123456789abcdef0123456789abcdef");
  }
  EXPECT_EQ(Settings::GetString(kBekleyenSkorlarKey), "");
  // Taken: nothing more goes, and the next one has the next number.
  world.RunSeconds(30.0);
  Settle();
  EXPECT_EQ(server.Requests(kScorePath).size(), 3u);
  Bar().ButtonExpVer(1.0f);
  Settle();
  ASSERT_EQ(server.Requests(kScorePath).size(), 4u);
  EXPECT_EQ(FieldOf(server.Requests(kScorePath)[3], kSubmissionField), "2");
}

// A refused secret means the number is another device's now: nothing more goes under it, and
// the next opening of the board registers the game again.
TEST_F(LevelBarTest, ARefusedSecretKeepsThePointsForTheNextRegistration) {
  Settings::SetInt(kPlayerVarmiKey, 1);
  Settings::SetString(kPlayerNameKey, "Player0007");
  Settings::SetString(kPlayerAnahtarKey, "0123456789abcdef0123456789abcdef");
  server.Statuses(kScorePath, {403});
  Enter();
  Bar().ButtonExpVer(6.0f);
  Settle();
  world.RunSeconds(30.0);
  Settle();
  EXPECT_EQ(server.Requests(kScorePath).size(), 1u);
  EXPECT_EQ(Settings::GetInt(kPlayerVarmiKey), 0);
  ASSERT_EQ(scoreboard::ReadQueue().size(), 1u);
  EXPECT_EQ(scoreboard::ReadQueue()[0].points, 6);
}

TEST_F(LevelBarTest, SubmissionsLeftFromAnEarlierRunGoAtTheNextStart) {
  Settings::SetString(kPlayerNameKey, "Player0007");
  server.Statuses(kScorePath, {503});
  Enter();
  Bar().ButtonExpVer(5.0f);
  Bar().ButtonExpVer(2.0f);
  Settle();
  ASSERT_EQ(server.Requests(kScorePath).size(), 1u);
  EXPECT_NE(Settings::GetString(kBekleyenSkorlarKey), "");

  // The game is closed before the retry; the next run sends both, oldest first.
  engine::World next;
  next.RegisterScene("Menu", 1, [] { scenes::scoreboard::BuildLevelBar(); });
  next.LoadSceneNow("Menu");
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.Requests(kScorePath).size() < 3 && std::chrono::steady_clock::now() < limit) next.Frame();
  for (int i = 0; i < 20 && engine::Http::pendingCount() > 0; ++i) next.Frame();
  const auto sent = server.Requests(kScorePath);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(FieldOf(sent[1], kSubmissionField), "1");
  EXPECT_EQ(FieldOf(sent[1], kPointsField), "5");
  EXPECT_EQ(FieldOf(sent[2], kSubmissionField), "2");
  EXPECT_EQ(FieldOf(sent[2], kPointsField), "2");
}

TEST_F(LevelBarTest, OneBarLivesThroughSceneChangesAndKeepsItsFill) {
  Enter();
  Bar().ButtonExpVer(2.0f);
  world.RunSeconds(1.0);
  LeveOlay* first = &Bar();
  Enter("Other");
  Enter("Menu");
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag(shell::kLevelCanvasTag).size(), 1u);
  EXPECT_EQ(&Bar(), first);
  EXPECT_FLOAT_EQ(Fill(), 0.5f);

  // A new run restores the bar from the store.
  Settle();
  engine::World next;
  next.RegisterScene("Menu", 1, [] { scenes::scoreboard::BuildLevelBar(); });
  next.LoadSceneNow("Menu");
  next.Frame();
  EXPECT_FLOAT_EQ(Bar().YukleBar->fillAmount, 0.5f);
}

}  // namespace
}  // namespace puzzletest
