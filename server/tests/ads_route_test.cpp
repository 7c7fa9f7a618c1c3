// The house-ads route: each unit of the data file answers with its picture on this server and
// its store page, marked as a test ad on request; unknown units and broken files are refused.
#include <fstream>
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace server_test {
namespace {

// Checks the ads route over HTTP on a running server, then checks that broken data files keep a
// server from starting. The first test follows the picture address in each ad back to the same
// server, so the JSON and the served files must agree. The second needs no requests, since the ads
// file is read while ServerApp is being constructed.
TEST(AdsRoute, EachUnitNamesAPictureThisServerServesAndItsStorePage) {
  TestStore store(Backend::Sqlite);
  RunningServer server(TestOptions(store.target()));
  httplib::Client client = server.Client();
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  for (const char* unit : {"house-interstitial-1", "house-rewarded-1"}) {
    SCOPED_TRACE(unit);
    const auto answer = client.Get(std::string("/ads/") + unit + ".json");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const auto ad = nlohmann::json::parse(answer->body);
    EXPECT_EQ(ad["test"], false);
    EXPECT_TRUE(std::string(ad["store"]).starts_with("https://"));
    const std::string picture = ad["picture"];
    ASSERT_TRUE(picture.starts_with(base + "/")) << picture;
    const auto image = client.Get(picture.substr(base.size()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    // A PNG file opens with a non-text byte followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(image->body.substr(1, 3), "PNG");
  }
  const auto test = client.Get("/ads/house-interstitial-1.json?test=1");
  ASSERT_TRUE(test);
  EXPECT_EQ(nlohmann::json::parse(test->body)["test"], true);
  // The first path matches the route and gets the handler's 404; the other two do not fit its
  // pattern.
  for (const char* path : {"/ads/nothing.json", "/ads/..%2fads.json", "/ads.json"}) {
    const auto missing = client.Get(path);
    ASSERT_TRUE(missing) << path;
    EXPECT_EQ(missing->status, 404) << path;
  }
}

TEST(AdsRoute, ABrokenAdsFileStopsTheStart) {
  TestStore store(Backend::Sqlite);
  // The other-apps route refuses to start without its list, so an empty one leaves the ads file as
  // the only faulty content.
  std::ofstream(store.folder() / "other_games.json") << "[]";
  const std::vector<std::pair<std::string, std::string>> files{
      {"[]", "not a JSON object"},
      {R"({"u": {"picture": "p.png", "store": "file:///etc/passwd", "title": "T"}})", "store"},
      {R"({"u": {"picture": "p.png", "title": "T"}})", "without \"store\""},
  };
  for (const auto& [text, reason] : files) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // server reads it.
    std::ofstream(store.folder() / "ads.json") << text;
    try {
      server::ServerApp app(TestOptions(store.target(), store.folder().string()));
      ADD_FAILURE() << "started with " << text;
    } catch (const server::StartError& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace server_test
