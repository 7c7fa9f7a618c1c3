// The scoreboard paths, run against each store: the answer shapes byte for byte, the ranking,
// the number reservation under concurrent registrations, and refused requests changing nothing.
#include <set>
#include <vector>

#include "game_server_protocol.h"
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
  EXPECT_EQ(added.body, "OK;");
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
  ASSERT_EQ(Score(third, 30, 2).status, 200);
  ASSERT_EQ(Score(fourth, 10, 2).status, 200);
  EXPECT_EQ(Post(kBest, "").body,
            "2;3;Player0002;5;"
            "3;2;Player0003;30;"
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

INSTANTIATE_TEST_SUITE_P(Stores, Scoreboard, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
