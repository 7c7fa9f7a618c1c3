// The scoreboard paths, run against each store: the answer shapes byte for byte, the ranking,
// the number reservation under concurrent registrations, and refused requests changing nothing.
#include <set>
#include <vector>

#include "game_server_protocol.h"
#include "raw_socket.h"
#include "server_fixture.h"

namespace server_test {
namespace {

constexpr const char* kCount = protocol::kCountPath;
constexpr const char* kNewPlayer = protocol::kNewPlayerPath;
constexpr const char* kBest = protocol::kBestPath;
constexpr const char* kPosition = protocol::kPositionPath;
constexpr const char* kRow = protocol::kRowPath;
constexpr const char* kScore = protocol::kScorePath;

using Scoreboard = ServerTest;

TEST_P(Scoreboard, AnswersHaveTheShapesTheGameReads) {
  EXPECT_EQ(Post(kBest, "").body, "");
  EXPECT_EQ(Post(kCount, "").body, "0;");
  // What the game sends on registration, with its product name url-encoded.
  const Answer added = Post(kNewPlayer, "ID=1&KarakterAdi=Player0001&UygulamaAdi=Picture+Play%21");
  EXPECT_EQ(added.status, 200);
  // The secret rides in a second field, which a game reading only "OK" never looks at.
  EXPECT_TRUE(added.body.starts_with("OK;")) << added.body;
  const std::string secret = SecretOf(added.body);
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos) << secret;
  EXPECT_TRUE(added.body.ends_with(secret + ";")) << added.body;
  secrets_[1] = secret;
  EXPECT_EQ(Post(kBest, "").body, "1;1;Player0001;0;");

  EXPECT_EQ(Score(1, 18, 4).body, "OK;");
  EXPECT_EQ(Post(kBest, "").body, "1;4;Player0001;18;");
  // The game puts a ";" after its name in the position query.
  EXPECT_EQ(Post(kPosition, "KarakterAdi=Player0001%3B").body, "0;");
  EXPECT_EQ(Post(kRow, "ID=1").body, "4;Player0001;");
}

TEST_P(Scoreboard, RanksByLevelThenPointsThenRegistration) {
  const long first = Register();
  const long second = Register();
  const long third = Register();
  const long fourth = Register();
  ASSERT_EQ(Score(first, 10, 2).status, 200);
  ASSERT_EQ(Score(second, 5, 3).status, 200);
  ASSERT_EQ(Score(third, 15, 2).status, 200);
  ASSERT_EQ(Score(fourth, 10, 2).status, 200);
  EXPECT_EQ(Post(kBest, "").body,
            "2;3;Player0002;5;"
            "3;2;Player0003;15;"
            "1;2;Player0001;10;"
            "4;2;Player0004;10;");
  const std::vector<std::pair<long, std::string>> positions{{second, "0;"}, {third, "1;"}, {first, "2;"}, {fourth, "3;"}};
  for (const auto& [number, expected] : positions) {
    EXPECT_EQ(Post(kPosition, "KarakterAdi=Player000" + std::to_string(number) + "%3B").body, expected) << number;
  }

  // Points add up; a lower level sent later does not take the level down; on equal points the
  // earlier registration goes first.
  ASSERT_EQ(Score(first, 20, 1).status, 200);
  EXPECT_EQ(Post(kRow, "ID=" + std::to_string(first)).body, "2;Player0001;");
  EXPECT_EQ(Post(kPosition, "KarakterAdi=Player0001%3B").body, "1;");
}

TEST_P(Scoreboard, ListsTheFirstHundred) {
  for (int i = 0; i < 105; ++i) Register();
  const std::string best = Post(kBest, "").body;
  EXPECT_EQ(std::count(best.begin(), best.end(), ';'), 400);
  EXPECT_EQ(Post(kPosition, "KarakterAdi=Player000105;").body, "104;");
}

// Two installations asking for the count at the same moment used to be given the same number.
TEST_P(Scoreboard, ConcurrentRegistrationsNeverShareANumber) {
  constexpr int kDevices = 24;
  std::vector<long> numbers(kDevices);
  std::vector<std::thread> devices;
  for (int i = 0; i < kDevices; ++i) {
    devices.emplace_back([this, i, &numbers] { numbers[static_cast<size_t>(i)] = Register(); });
  }
  for (auto& device : devices) device.join();
  const std::set<long> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kDevices));
  const std::string best = Post(kBest, "").body;
  EXPECT_EQ(std::count(best.begin(), best.end(), ';'), 4 * kDevices);
  // A count answer reserves its number even when nobody registers with it.
  EXPECT_EQ(Post(kCount, "").body, std::to_string(kDevices) + ";");
  EXPECT_EQ(Post(kCount, "").body, std::to_string(kDevices + 1) + ";");
}

TEST_P(Scoreboard, RegistrationOnlyForAHandedOutNumberAndOnce) {
  EXPECT_EQ(Post(kNewPlayer, "ID=1&KarakterAdi=Player0001&UygulamaAdi=PicturePlay").status, 409);
  ASSERT_EQ(Post(kCount, "").body, "0;");
  EXPECT_EQ(Post(kNewPlayer, "ID=1&KarakterAdi=Player0001&UygulamaAdi=PicturePlay").status, 200);
  EXPECT_EQ(Post(kNewPlayer, "ID=1&KarakterAdi=Player0001&UygulamaAdi=PicturePlay").status, 409);
  EXPECT_EQ(Post(kNewPlayer, "ID=2&KarakterAdi=Player0002&UygulamaAdi=PicturePlay").status, 409);
  EXPECT_EQ(Post(kBest, "").body, "1;1;Player0001;0;");
}

TEST_P(Scoreboard, UnknownPlayersAreAnsweredWithoutFields) {
  for (const auto& [path, form] : std::vector<std::pair<std::string, std::string>>{
           {kPosition, "KarakterAdi=Player0009%3B"}, {kRow, "ID=9"}, {kScore, "ArtacakMiktar=3&KarakterAdi=Player0009&Level=2"}}) {
    const Answer answer = Post(path, form);
    EXPECT_EQ(answer.status, 404) << path;
    EXPECT_EQ(answer.body.find(';'), std::string::npos) << path;
  }
  // A game that never opened the board sends its points without a name: taken, not recorded.
  EXPECT_EQ(Post(kScore, "ArtacakMiktar=3&KarakterAdi=&Level=2").status, 200);
  EXPECT_EQ(Post(kBest, "").body, "");
}

// Every one of these is refused with 400 and leaves the board and the numbers as they were.
TEST_P(Scoreboard, MalformedOrMadeUpRequestsChangeNothing) {
  const long player = Register();
  ASSERT_EQ(player, 1);
  ASSERT_EQ(Score(player, 5, 2).status, 200);
  const std::string before = Post(kBest, "").body;

  struct Case {
    const char* path;
    std::string form;
    const char* type = "application/x-www-form-urlencoded";
  };
  const std::string longName(80, '7');
  const std::vector<Case> cases{
      {kCount, "x=1"},
      {kCount, "garbage"},
      {kNewPlayer, "ID=2&KarakterAdi=Bad%20Word&UygulamaAdi=PicturePlay"},
      {kNewPlayer, "ID=2&KarakterAdi=Player0003&UygulamaAdi=PicturePlay"},
      {kNewPlayer, "ID=02&KarakterAdi=Player0002&UygulamaAdi=PicturePlay"},
      {kNewPlayer, "ID=2&KarakterAdi=Player0002&UygulamaAdi="},
      {kNewPlayer, "ID=2&KarakterAdi=Player0002"},
      {kNewPlayer, "ID=2&ID=3&KarakterAdi=Player0002&UygulamaAdi=PicturePlay"},
      {kNewPlayer, "ID=-2&KarakterAdi=Player000-2&UygulamaAdi=PicturePlay"},
      {kNewPlayer, "ID=2&KarakterAdi=Player0002&UygulamaAdi=" + longName},
      {kNewPlayer, "ID=2&KarakterAdi=Player0002&UygulamaAdi=a%0Ab"},
      {kNewPlayer, "ID=2&KarakterAdi=Player0002&UygulamaAdi=a%zz"},
      {kPosition, "KarakterAdi=Robert%27%3B%20DROP%20TABLE%20players%3B--"},
      {kPosition, "KarakterAdi=Player0001%3B%3B"},
      {kPosition, "Name=Player0001"},
      {kRow, "ID=1%20OR%201%3D1"},
      {kRow, "ID="},
      {kRow, "ID=1", "text/plain"},
      {kScore, "ArtacakMiktar=-5&KarakterAdi=Player0001&Level=9"},
      {kScore, "ArtacakMiktar=2.7&KarakterAdi=Player0001&Level=9"},
      {kScore, "ArtacakMiktar=5&KarakterAdi=Player0001&Level=0"},
      {kScore, "ArtacakMiktar=5&KarakterAdi=Player0001&Level=100001"},
      {kScore, "ArtacakMiktar=99999999999&KarakterAdi=Player0001&Level=9"},
      {kScore, "ArtacakMiktar=5&KarakterAdi=Mallory&Level=9"},
      {kScore, "ArtacakMiktar=5&KarakterAdi=Player0001&Level=9&Extra=1"},
      {kScore, "ArtacakMiktar=5&KarakterAdi=Player0001"},
      {kScore, "ArtacakMiktar=5&KarakterAdi=Player0001&Level=9&" + std::string(1100, 'x')},
  };
  for (const Case& c : cases) {
    const Answer answer = Post(c.path, c.form, c.type);
    EXPECT_EQ(answer.status, 400) << c.path << " " << c.form;
    EXPECT_EQ(answer.body.find(';'), std::string::npos) << c.path << " " << c.form;
  }
  EXPECT_EQ(Post(kBest, "").body, before);
  EXPECT_EQ(Post(kCount, "").body, "1;");
}

// Anyone could once raise any player to any level with a million points a request.
TEST_P(Scoreboard, ScoresNeedThePlayersSecretAndCountAtMostOnePuzzle) {
  const long player = Register();
  const std::string name = "&KarakterAdi=Player000" + std::to_string(player) + "&Level=50";
  struct Case {
    std::string form;
    int status;
  };
  const std::vector<Case> forged{
      {"ArtacakMiktar=9" + name, 403},
      {"ArtacakMiktar=9" + name + "&Anahtar=", 403},
      {"ArtacakMiktar=9" + name + "&Anahtar=" + std::string(32, '0'), 403},
      {"ArtacakMiktar=9" + name + "&Anahtar=" + secrets_[player] + "x", 403},
  };
  for (const Case& c : forged) {
    const Answer answer = Post(kScore, c.form);
    EXPECT_EQ(answer.status, c.status) << c.form;
    EXPECT_EQ(answer.body.find(';'), std::string::npos) << c.form;
  }
  EXPECT_EQ(Post(kRow, "ID=" + std::to_string(player)).body, "1;Player0001;");
  // The owner's own submission counts, but never for more than one finished puzzle.
  ASSERT_EQ(Score(player, 1000000, 4).status, 200);
  EXPECT_EQ(Post(kBest, "").body, "1;4;Player0001;18;");
  // The secret is kept only as a hash.
  EXPECT_EQ(store_->Value("SELECT COUNT(*) FROM players WHERE secret_hash LIKE '%" + secrets_[player] + "%'"), "0");
}

TEST_P(Scoreboard, PlayersRegisteredBeforeSecretsKeepScoring) {
  const long player = Register();
  ASSERT_EQ(store_->Sql("UPDATE players SET secret_hash = NULL"), "");
  secrets_.clear();
  EXPECT_EQ(Score(player, 5, 2).status, 200);
  EXPECT_EQ(Post(kBest, "").body, "1;2;Player0001;5;");
}

// A submission whose answer was lost is sent again with its number; it must count once.
TEST_P(Scoreboard, ASubmissionSentAgainCountsOnce) {
  const long player = Register();
  const std::vector<std::pair<std::string, std::string>> sends{
      {"1", "1;2;Player0001;5;"},   // counted
      {"1", "1;2;Player0001;5;"},   // the same again: answered, not counted
      {"2", "1;2;Player0001;10;"},  // the next one
      {"1", "1;2;Player0001;10;"},  // an old one late: not counted
  };
  for (const auto& [number, board] : sends) {
    const Answer answer = Score(player, 5, 2, "&GonderimNo=" + number);
    EXPECT_EQ(answer.status, 200) << number;
    EXPECT_EQ(Post(kBest, "").body, board) << number;
  }
  for (const char* bad : {"0", "-1", "x", ""}) EXPECT_EQ(Score(player, 5, 2, std::string("&GonderimNo=") + bad).status, 400) << bad;
}

// One connection reserved 32,302 numbers in 5 s once, and nothing ever gave them back.
TEST_P(Scoreboard, UnusedReservationsAreHandedOutAgainAndNumbersStopAtTheCap) {
  ASSERT_EQ(Post(kCount, "").body, "0;");
  ASSERT_EQ(Post(kCount, "").body, "1;");
  // Number 1 ran out unregistered; number 2 is still held.
  ASSERT_EQ(store_->Sql("UPDATE reservations SET expires_at = 0 WHERE number = 1"), "");
  EXPECT_EQ(Post(kCount, "").body, "0;");
  EXPECT_EQ(Post(kCount, "").body, "2;");
  // A registered number is never handed out again, even with its reservation left behind.
  EXPECT_EQ(Post(kNewPlayer, "ID=1&KarakterAdi=Player0001&UygulamaAdi=PicturePlay").status, 200);
  ASSERT_EQ(store_->Sql("INSERT INTO reservations (number, expires_at) VALUES (1, 0)"), "");
  EXPECT_EQ(Post(kCount, "").body, "3;");
  // A reservation that ran out cannot register.
  ASSERT_EQ(store_->Sql("UPDATE reservations SET expires_at = 0 WHERE number = 2"), "");
  EXPECT_EQ(Post(kNewPlayer, "ID=2&KarakterAdi=Player0002&UygulamaAdi=PicturePlay").status, 409);
  // At the last number a name can carry, no more are handed out, expired ones aside.
  ASSERT_EQ(store_->Sql("UPDATE player_numbers SET issued = 999999999; DELETE FROM reservations"), "");
  const Answer full = Post(kCount, "");
  EXPECT_EQ(full.status, 503);
  EXPECT_EQ(full.body.find(';'), std::string::npos);
}

TEST_P(Scoreboard, RegistrationsAndScoresAreLimitedPerAddress) {
  server::Options options = TestOptions(store_->target());
  options.registrationsPerMinute = 4;
  options.scoresPerMinute = 3;
  Restart(options);
  const long player = Register();  // two of the four
  EXPECT_EQ(Post(kCount, "").status, 200);
  EXPECT_EQ(Post(kCount, "").status, 200);
  const Answer refused = Post(kCount, "");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body.find(';'), std::string::npos);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Score(player, 1, 2).status, 200) << i;
  EXPECT_EQ(Score(player, 1, 2).status, 429);
  // The list and the probe are not limited.
  EXPECT_EQ(Post(kBest, "").status, 200);
  // Another address has its own allowance.
  RawSocket other(server_->port(), "127.0.0.2");
  ASSERT_TRUE(other.open());
  other.Send(std::string("POST ") + kCount + " HTTP/1.1\r\nHost: t\r\nContent-Length: 0\r\n\r\n");
  EXPECT_TRUE(other.Receive(std::chrono::seconds(5)).starts_with("HTTP/1.1 200")) << other.Receive({});
}

TEST_P(Scoreboard, HealthSaysWhetherTheDatabaseAnswers) {
  const Answer healthy = Get("/healthz");
  EXPECT_EQ(healthy.status, 200);
  if (GetParam() != Backend::Postgres) return;
  store_->DropDatabase();
  EXPECT_EQ(Get("/healthz").status, 503);
  EXPECT_EQ(Post(kBest, "").status, 500);
}

INSTANTIATE_TEST_SUITE_P(Stores, Scoreboard, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
