// The best-players board against a scripted game server: registration from the count answer,
// the rows exactly as the splitting rules give them, the own row, and what the board shows
// while it waits and when the server cannot be reached.
#include "scoreboard_fixture.h"

namespace puzzletest {
namespace {

using engine::Settings;
using namespace scoreboard;

class SkorBoardTest : public ScoreboardTest {
 protected:
  void Registered(const std::string& number) {
    Settings::SetInt(kPlayerVarmiKey, 1);
    Settings::SetString(kPlayerIdKey, number);
    Settings::SetString(kPlayerNameKey, kPlayerNamePrefix + number);
  }
};

TEST_F(SkorBoardTest, TheFirstOpeningRegistersTheNextNumber) {
  server.Answer(kCountPath, "17;");
  Enter();
  Open();
  const auto added = server.Requests(kNewPlayerPath);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].fields, (Fields{{kIdField, "18"}, {kNameField, "Player00018"},
                                     {kAppField, engine::CurrentConfig().productName}}));
  EXPECT_EQ(Settings::GetInt(kPlayerVarmiKey), 1);
  EXPECT_EQ(Settings::GetString(kPlayerIdKey), "18");
  EXPECT_EQ(Settings::GetString(kPlayerNameKey), "Player00018");
  // Registration ends in the refresh.
  EXPECT_EQ(server.Requests(kBestPath).size(), 1u);

  // Once registered, the next opening goes straight to the list.
  board->SetActive(false);
  Open();
  EXPECT_EQ(server.Requests(kCountPath).size(), 1u);
  EXPECT_EQ(server.Requests(kBestPath).size(), 2u);
}

TEST_F(SkorBoardTest, ACountWithoutItsSeparatorRegistersNobody) {
  const std::pair<const char*, bool> answers[] = {{"7;", true}, {"7", false}, {"", false}, {"seven;", false}};
  for (const auto& [answer, registers] : answers) {
    Settings::DeleteAll();
    server.Answer(kCountPath, answer);
    Enter();
    const size_t before = server.Requests(kNewPlayerPath).size();
    Open();
    EXPECT_EQ(server.Requests(kNewPlayerPath).size() - before, registers ? 1u : 0u) << answer;
    EXPECT_EQ(Settings::GetInt(kPlayerVarmiKey), registers ? 1 : 0) << answer;
    if (registers) {
      EXPECT_EQ(Settings::GetString(kPlayerNameKey), "Player0008");
    }
  }
}

TEST_F(SkorBoardTest, RowsFollowTheRecordsOfTheAnswer) {
  Registered("5");
  const std::pair<const char*, size_t> answers[] = {
      {"1;4;Player0001;30;2;3;Player0002;10;", 2},
      {"1;4;Player0001;30;2;3;Player0002;10", 1},
      {"", 0},
  };
  for (const auto& [answer, rows] : answers) {
    server.Answer(kBestPath, answer);
    Enter();
    Open();
    const auto shown = ListRows();
    ASSERT_EQ(shown.size(), rows) << answer;
    if (rows >= 1) {
      EXPECT_EQ(shown[0].rank, "1");
      EXPECT_EQ(shown[0].level, "4");
      EXPECT_EQ(shown[0].name, "Player0001");
    }
    if (rows == 2) {
      EXPECT_EQ(shown[1].rank, "2");
      EXPECT_EQ(shown[1].level, "3");
      EXPECT_FALSE(shown[1].own);
    }
  }
  // Without rows there is no own-rank question.
  EXPECT_EQ(server.Requests(kPositionPath).size(), 2u);
}

TEST_F(SkorBoardTest, TheOwnRowIsColouredAndShownOnceBelow) {
  Registered("2");
  server.Answer(kBestPath, "1;4;Player0001;30;2;3;Player0002;10;");
  server.Answer(kPositionPath, "1;");
  server.Answer(kRowPath, "3;Player0002;");
  Enter();
  Open();
  const auto shown = ListRows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(shown[0].own);
  EXPECT_TRUE(shown[1].own);
  const auto own = OwnRows();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].rank, "2");
  EXPECT_EQ(own[0].name, "Player0002");
  EXPECT_TRUE(own[0].own);
  EXPECT_TRUE(Board().ToplistedeVarmi);
  // The own-row answer came and added nothing.
  EXPECT_EQ(server.Requests(kRowPath).size(), 1u);
  EXPECT_EQ(FieldOf(server.Requests(kRowPath)[0], kIdField), "2");
}

TEST_F(SkorBoardTest, APlayerBeyondTheListGetsTheirRankAndRowBelow) {
  Registered("150");
  server.Answer(kBestPath, "1;4;Player0001;30;");
  server.Answer(kRowPath, "2;Player000150;");
  const std::pair<const char*, const char*> ranks[] = {{"0;", "1"}, {"149;", "150"}};
  for (const auto& [answer, shown] : ranks) {
    server.Answer(kPositionPath, answer);
    Enter();
    Open();
    const auto own = OwnRows();
    ASSERT_EQ(own.size(), 1u) << answer;
    EXPECT_EQ(own[0].rank, shown);
    EXPECT_EQ(own[0].level, "2");
    EXPECT_TRUE(own[0].own);
  }
  // A rank that is not a number ends it there: no own row.
  server.Answer(kPositionPath, "unknown player");
  Enter();
  const size_t before = server.Requests(kRowPath).size();
  Open();
  EXPECT_TRUE(OwnRows().empty());
  EXPECT_EQ(server.Requests(kRowPath).size(), before);
}

// Names travel url-encoded, so separators and spaces in them arrive as they are.
TEST_F(SkorBoardTest, FormValuesArriveIntact) {
  Settings::SetInt(kPlayerVarmiKey, 1);
  Settings::SetString(kPlayerIdKey, "3");
  Settings::SetString(kPlayerNameKey, "A B;&C=D+");
  server.Answer(kBestPath, "1;1;A B;");
  Enter();
  Open();
  const auto asked = server.Requests(kPositionPath);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(FieldOf(asked[0], kNameField), "A B;&C=D+;");
}

TEST_F(SkorBoardTest, WaitingShowsTheSpinnerAndNoConnectionShowsThePicture) {
  Registered("1");
  server.Answer(kBestPath, "1;1;Player0001;0;");
  Enter();
  board->SetActive(true);
  EXPECT_TRUE(Board().Bekleme->activeSelf());
  Settle();
  EXPECT_FALSE(Board().Bekleme->activeSelf());
  EXPECT_FALSE(Board().BaglantiYok->activeSelf());
  ASSERT_EQ(ListRows().size(), 1u);

  // The probe fails: the picture shows, and the rows are kept as they were.
  server.ProbeFails(true);
  board->SetActive(false);
  Open();
  EXPECT_TRUE(Board().BaglantiYok->activeSelf());
  EXPECT_FALSE(Board().Bekleme->activeSelf());
  EXPECT_EQ(ListRows().size(), 1u);
  EXPECT_EQ(server.Requests(kBestPath).size(), 1u);
}

}  // namespace
}  // namespace puzzletest
