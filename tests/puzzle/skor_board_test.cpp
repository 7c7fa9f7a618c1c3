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

// The probe answered but the list did not (the server's database was down): the board used to
// stay empty with no sign, like a board without players.
TEST_F(SkorBoardTest, AListThatCannotBeReadShowsNoConnection) {
  Registered("1");
  server.Statuses(kBestPath, {500});
  server.Answer(kBestPath, "server error");
  Enter();
  Open();
  EXPECT_TRUE(Board().BaglantiYok->activeSelf());
  EXPECT_FALSE(Board().Bekleme->activeSelf());
  EXPECT_TRUE(ListRows().empty());
  // A server with no players yet is no failure.
  server.Answer(kBestPath, "");
  board->SetActive(false);
  Open();
  EXPECT_FALSE(Board().BaglantiYok->activeSelf());
}

TEST_F(SkorBoardTest, RegistrationKeepsTheSecretAndReportsTheLevel) {
  const std::string secret = "0123456789abcdef0123456789abcdef";
  Settings::SetInt(kLevelsKey, 6);
  server.Answer(kCountPath, "17;");
  server.Answer(kNewPlayerPath, "OK;" + secret + ";");
  Enter();
  Open();
  EXPECT_EQ(Settings::GetString(kPlayerAnahtarKey), secret);
  // The level the game reached goes to the new row, with no points and the secret.
  const auto sent = server.Requests(kScorePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields, (Fields{{kSecretField, secret}, {kPointsField, "0"}, {kSubmissionField, "1"},
                                    {kNameField, "Player00018"}, {kLevelField, "6"}}));
  // An answer without a secret, or with something else in its place, leaves none.
  for (const char* answer : {"OK;", "", "OK;a b;", "OK;<secret>;"}) {
    Settings::DeleteAll();
    server.Answer(kNewPlayerPath, answer);
    Enter();
    Open();
    EXPECT_EQ(Settings::GetString(kPlayerAnahtarKey), "") << answer;
    EXPECT_EQ(Settings::GetString(kPlayerNameKey), "Player00018") << answer;
  }
}

// After the server lost its data, the old installation shared its row with a new device.
TEST_F(SkorBoardTest, AServerThatForgotThePlayerGetsItRegisteredAgain) {
  Registered("5");
  Settings::SetInt(kLevelsKey, 4);
  Settings::SetString(kPlayerAnahtarKey, "00000000000000000000000000000000");
  server.Answer(kBestPath, "2;3;Player0002;10;");
  server.Statuses(kPositionPath, {404});
  server.Answer(kPositionPath, "unknown player");
  server.Answer(kCountPath, "8;");
  server.Answer(kNewPlayerPath, "OK;ffffffffffffffffffffffffffffffff;");
  Enter();
  Open();
  ASSERT_EQ(server.Requests(kNewPlayerPath).size(), 1u);
  EXPECT_EQ(Settings::GetString(kPlayerNameKey), "Player0009");
  EXPECT_EQ(Settings::GetString(kPlayerAnahtarKey), "ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(Settings::GetInt(kLevelsKey), 4);
  const auto sent = server.Requests(kScorePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(FieldOf(sent[0], kLevelField), "4");
  EXPECT_EQ(FieldOf(sent[0], kNameField), "Player0009");

  // A server that fails is not one that forgot: no new number for a 500.
  server.Statuses(kPositionPath, {500});
  board->SetActive(false);
  Open();
  EXPECT_EQ(server.Requests(kNewPlayerPath).size(), 1u);
  // Nor does an unknown player again in the same opening start a loop.
  server.Statuses(kPositionPath, {404, 404, 404});
  board->SetActive(false);
  Open();
  EXPECT_EQ(server.Requests(kNewPlayerPath).size(), 2u);
}

}  // namespace
}  // namespace puzzletest
