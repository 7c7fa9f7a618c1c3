// The resources beside the scoreboard: the probe, the other-apps list and its pictures.
#include <fstream>
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace server_test {
namespace {

// Runs real servers on loopback ports and checks over HTTP what they serve beside the scoreboard,
// and which content or page folders keep one from starting. Tests on the Resources fixture share
// its pattern: the store is made first, the server opens on its target, and requests go through
// Get. The start and page tests build their own stores and options instead, since they must
// prepare files before the server is constructed. Refusals are expected as a StartError thrown by
// the ServerApp constructor, so those cases never reach Run.
class Resources : public testing::Test {
 protected:
  Resources() : store_(Backend::Sqlite), server_(TestOptions(store_.target())) {}

  httplib::Result Get(const char* path) {
    client_ = std::make_unique<httplib::Client>(server_.Client());
    return client_->Get(path);
  }

  // Declaration order matters: server_ is built from store_.target(), and destruction in reverse
  // stops and joins the server before the store's folder is removed.
  TestStore store_;
  RunningServer server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(Resources, ProbeIsAPicture) {
  const auto probe = Get("/probe.png");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->status, 200);
  EXPECT_EQ(probe->get_header_value("Content-Type"), "image/png");
  // A PNG file starts with one non-ASCII byte followed by the letters PNG, hence offset 1. On an
  // empty body substr would throw instead of comparing.
  EXPECT_EQ(probe->body.substr(1, 3), "PNG");
}

TEST_F(Resources, MetricsCountRequestsPerRouteInThePrometheusFormat) {
  // These requests produce the counts checked below: two for the probe, one for an unserved path.
  // The assertions only ask that an answer arrived, so the 404 passes too.
  ASSERT_TRUE(Get("/probe.png"));
  ASSERT_TRUE(Get("/probe.png"));
  ASSERT_TRUE(Get("/no/such/thing"));
  const auto page = Get("/metrics");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_TRUE(page->get_header_value("Content-Type").starts_with("text/plain; version=0.0.4")) << page->get_header_value("Content-Type");
  // The space before each number and the newline after it make the match exact: " 2\n" fits
  // neither 12 nor 20. The +Inf bucket is cumulative, so it must equal the count line.
  for (const char* line : {"pictureplay_requests_total{route=\"/probe.png\",status=\"200\"} 2\n",
                           // Paths nobody serves share one label, whatever clients try.
                           "pictureplay_requests_total{route=\"other\",status=\"404\"} 1\n",
                           "pictureplay_request_duration_seconds_bucket{route=\"/probe.png\",le=\"+Inf\"} 2\n",
                           "pictureplay_request_duration_seconds_count{route=\"/probe.png\"} 2\n",
                           "# TYPE pictureplay_request_duration_seconds histogram\n",
                           "pictureplay_request_errors_total{route=\"/probe.png\"} 0\n", "# TYPE pictureplay_connections_open gauge\n"}) {
    EXPECT_NE(page->body.find(line), std::string::npos) << line << page->body;
  }
  EXPECT_EQ(page->body.find("/no/such/thing"), std::string::npos);
}

TEST_F(Resources, OtherGamesListsAppsWhosePicturesThisServerServes) {
  const auto list = Get("/OtherGames.txt");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->status, 200);
  const auto apps = nlohmann::json::parse(list->body);
  ASSERT_TRUE(apps.is_array());
  ASSERT_FALSE(apps.empty());
  EXPECT_EQ(apps[0]["UygulamaID"], 1);
  // The server binds port 0, so the real port is known only at run time and has to be read back
  // here.
  const std::string base = "http://127.0.0.1:" + std::to_string(server_.port()) + "/";
  for (const auto& app : apps) {
    for (const char* key : {"UygulamaAdi", "ResimURL", "UygulamaURL", "PaketAdi"}) EXPECT_TRUE(app[key].is_string()) << key;
    const std::string picture = app["ResimURL"];
    ASSERT_TRUE(picture.starts_with(base)) << picture;
    // Stepping back one character keeps the slash as the start of the path: with port 8080 base
    // has 22 characters, and cutting at 21 leaves "/pictures/a.png" from a URL ending that way.
    const auto image = Get(picture.substr(base.size() - 1).c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200) << picture;
    EXPECT_EQ(image->body.substr(1, 3), "PNG") << picture;
  }
}

TEST_F(Resources, PicturesStayInsideTheirFolder) {
  for (const char* path : {"/pictures/../other_games.json", "/pictures/%2e%2e/other_games.json", "/other_games.json"}) {
    const auto answer = Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_NE(answer->status, 200) << path;
  }
}

// A content folder whose list is broken or offers a non-web address does not start.
TEST(ServerStart, RefusesABrokenOtherAppsList) {
  TestStore store(Backend::Sqlite);
  const std::vector<std::pair<std::string, std::string>> lists{
      {"not json", "JSON list"},
      {R"([{"UygulamaID": 1, "UygulamaAdi": "A", "ResimURL": "p.png", "UygulamaURL": "file:///etc/passwd", "PaketAdi": "a"}])",
       "UygulamaURL"},
      {R"([{"UygulamaID": "1", "UygulamaAdi": "A", "ResimURL": "p.png", "UygulamaURL": "https://a.example", "PaketAdi": "a"}])",
       "UygulamaID"},
  };
  for (const auto& [text, reason] : lists) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // server reads it. Opening truncates, so each round replaces the previous list.
    std::ofstream(store.folder() / "other_games.json") << text;
    try {
      server::ServerApp app(TestOptions(store.target(), store.folder().string()));
      ADD_FAILURE() << "started with " << text;
    } catch (const server::StartError& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

// The browser build's page under /play/: its files with the types browsers need, and nothing
// beside the folder, however the path is written.
TEST(WebPage, ServesThePageFolderUnderPlayAndNothingOutsideIt) {
  TestStore store(Backend::Sqlite);
  const auto page = store.folder() / "page";
  std::filesystem::create_directories(page);
  std::ofstream(page / "index.html") << "<!doctype html><title>page</title>";
  // The explicit length 8 is needed because the data starts with a zero byte, where a plain C
  // string would end.
  std::ofstream(page / "pictureplay.wasm", std::ios::binary) << std::string("\0asm\1\0\0\0", 8);
  std::ofstream(page / "pictureplay.js") << "var Module;";
  std::ofstream(store.folder() / "secret.txt") << "outside";
  auto options = TestOptions(store.target());
  options.web = page.string();
  RunningServer server(options);
  auto client = server.Client();

  struct Served {
    const char* path;
    const char* type;
    std::string body;
  };
  for (const Served& s : {Served{"/play/", "text/html; charset=utf-8", "<!doctype html><title>page</title>"},
                          Served{"/play/pictureplay.wasm", "application/wasm", std::string("\0asm\1\0\0\0", 8)},
                          Served{"/play/pictureplay.js", "text/javascript; charset=utf-8", "var Module;"}}) {
    const auto answer = client.Get(s.path);
    ASSERT_TRUE(answer) << s.path;
    EXPECT_EQ(answer->status, 200) << s.path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), s.type) << s.path;
    EXPECT_EQ(answer->body, s.body) << s.path;
  }
  // Without the trailing slash a browser would resolve the page's relative file names against the
  // root. The client does not follow redirects by default, so the 301 itself is visible.
  const auto bare = client.Get("/play");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 301);
  EXPECT_EQ(bare->get_header_value("Location"), "/play/");

  for (const char* path : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/..%2fsecret.txt", "/play//etc/passwd",
                           "/play/no-such-file.js", "/secret.txt"}) {
    const auto answer = client.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_NE(answer->status, 200) << path;
    EXPECT_EQ(answer->body.find("outside"), std::string::npos) << path;
  }
}

TEST(WebPage, IsServedOnlyWhenAskedForAndOnlyFromABuiltPage) {
  TestStore store(Backend::Sqlite);
  {
    RunningServer server(TestOptions(store.target()));
    const auto answer = server.Client().Get("/play/");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
  }
  auto options = TestOptions(store.target());
  // The folder is created but left empty, so the error has to be about the missing index.html
  // rather than a missing folder.
  options.web = (store.folder() / "empty").string();
  std::filesystem::create_directories(options.web);
  try {
    server::ServerApp app(options);
    ADD_FAILURE() << "started on a folder without a page";
  } catch (const server::StartError& error) {
    EXPECT_NE(std::string(error.what()).find("index.html"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace server_test
