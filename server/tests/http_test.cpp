// The serving itself: idle and slow clients hold no one up, each address has its share of
// connections, a stop lets the request under way finish and closes the rest, and the HTTP
// details clients rely on (405 with Allow, a POST without a length, escaped log fields).
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "http_server.h"
#include "raw_socket.h"
#include "server_fixture.h"
#include "server_log.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;

// The network side alone, over a table of two routes, one of them slow.
class Serving : public testing::Test {
 protected:
  void Start(const server::HttpLimits& limits) {
    router_.Get("/fast", [](const server::Request&, server::Response& res) { res.Set(200, "fast"); });
    router_.Get("/slow", [](const server::Request&, server::Response& res) {
      std::this_thread::sleep_for(600ms);
      res.Set(200, "slow");
    });
    http_ = std::make_unique<server::HttpServer>(router_, limits, metrics_, nullptr);
    port_ = http_->Listen("127.0.0.1", 0);
    thread_ = std::thread([this] { http_->Run(); });
  }
  ~Serving() override {
    if (http_) http_->Stop();
    if (thread_.joinable()) thread_.join();
  }
  static std::string Request(const char* path) { return std::string("GET ") + path + " HTTP/1.1\r\nHost: t\r\n\r\n"; }
  // A fresh request on a fresh connection, answered within the time or not at all.
  bool FreshRequestServed(std::chrono::milliseconds within) {
    RawSocket fresh(port_);
    fresh.Send(Request("/fast"));
    return fresh.Receive(within, "fast").ends_with("fast");
  }

  server::Router router_;
  server::Metrics metrics_;
  std::unique_ptr<server::HttpServer> http_;
  std::thread thread_;
  int port_ = 0;
};

// 64 idle kept-alive connections once made a fresh request wait 5 s; 70 clients trickling
// their headers stopped the server answering anyone.
TEST_F(Serving, IdleAndTricklingClientsHoldNobodyUp) {
  server::HttpLimits limits;
  limits.workers = 2;
  Start(limits);
  std::vector<std::unique_ptr<RawSocket>> clients;
  // Idle: connected, one request answered, then silent. Trickling: a header line now and then.
  for (int i = 0; i < 100; ++i) {
    auto idle = std::make_unique<RawSocket>(port_, "127.0.0." + std::to_string(2 + i % 4));
    idle->Send(Request("/fast"));
    ASSERT_TRUE(idle->Receive(5s, "fast").ends_with("fast")) << i;
    clients.push_back(std::move(idle));
  }
  std::vector<std::unique_ptr<RawSocket>> tricklers;
  for (int i = 0; i < 70; ++i) {
    tricklers.push_back(std::make_unique<RawSocket>(port_, "127.0.1." + std::to_string(1 + i)));
    tricklers.back()->Send("GET /fast HTTP/1.1\r\n");
  }
  for (int round = 0; round < 3; ++round) {
    for (auto& trickler : tricklers) trickler->Send("X-Slow: " + std::to_string(round) + "\r\n");
    EXPECT_TRUE(FreshRequestServed(2s)) << round;
    std::this_thread::sleep_for(100ms);
  }
}

TEST_F(Serving, AHeaderTooSlowIsCutAtTheTimeOut) {
  server::HttpLimits limits;
  limits.headerTimeout = 800ms;
  Start(limits);
  RawSocket slow(port_);
  slow.Send("GET /fast HTTP/1.1\r\n");
  const auto start = std::chrono::steady_clock::now();
  bool closed = false;
  while (!closed && std::chrono::steady_clock::now() - start < 5s) {
    // Each line resets no clock: the whole header has its one deadline.
    slow.Send("X-Slow: 1\r\n");
    EXPECT_TRUE(FreshRequestServed(2s));
    closed = slow.ClosedWithin(200ms);
  }
  EXPECT_TRUE(closed);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 700ms);
  EXPECT_EQ(slow.Receive({}).find("200"), std::string::npos);
}

TEST_F(Serving, EachAddressHoldsOnlyItsShareOfConnections) {
  server::HttpLimits limits;
  limits.connectionsPerAddress = 3;
  Start(limits);
  std::vector<std::unique_ptr<RawSocket>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawSocket>(port_, "127.0.0.5"));
    held.back()->Send(Request("/fast"));
    ASSERT_TRUE(held.back()->Receive(5s, "fast").ends_with("fast"));
  }
  RawSocket over(port_, "127.0.0.5");
  EXPECT_TRUE(over.Receive(5s).starts_with("HTTP/1.1 503")) << over.Receive({});
  EXPECT_TRUE(over.ClosedWithin(2s));
  // Others are served as before, and a slot freed is a slot again.
  EXPECT_TRUE(FreshRequestServed(2s));
  held.pop_back();
  std::this_thread::sleep_for(200ms);
  RawSocket again(port_, "127.0.0.5");
  again.Send(Request("/fast"));
  EXPECT_TRUE(again.Receive(5s, "fast").ends_with("fast"));
}

// After SIGTERM kept-alive connections used to be answered for a while.
TEST_F(Serving, StopFinishesTheRequestUnderWayAndClosesTheRest) {
  Start(server::HttpLimits());
  RawSocket kept(port_);
  kept.Send(Request("/fast"));
  ASSERT_TRUE(kept.Receive(5s, "fast").ends_with("fast"));
  RawSocket busy(port_);
  busy.Send(Request("/slow"));
  std::this_thread::sleep_for(200ms);
  const auto start = std::chrono::steady_clock::now();
  http_->Stop();
  EXPECT_TRUE(kept.ClosedWithin(1s));
  const std::string answer = busy.Receive(5s, "slow");
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  EXPECT_TRUE(busy.ClosedWithin(1s));
  thread_.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  RawSocket late(port_);
  EXPECT_FALSE(late.open());
}

TEST_F(Serving, AWrongMethodIsAnswered405WithTheMethodsThatWork) {
  router_.Post("/form", [](const server::Request& req, server::Response& res) { res.Set(200, "[" + req.body + "]"); });
  Start(server::HttpLimits());
  struct Case {
    std::string request;
    std::string status;
    std::string allow;
  };
  const std::vector<Case> cases{
      {"POST /fast HTTP/1.1\r\nHost: t\r\nContent-Length: 0\r\n\r\n", "405", "Allow: GET"},
      {"GET /form HTTP/1.1\r\nHost: t\r\n\r\n", "405", "Allow: POST"},
      {"DELETE /form HTTP/1.1\r\nHost: t\r\n\r\n", "405", "Allow: POST"},
      {"GET /nothing HTTP/1.1\r\nHost: t\r\n\r\n", "404", ""},
      // No Content-Length and no chunks: the body is empty.
      {"POST /form HTTP/1.1\r\nHost: t\r\n\r\n", "200", ""},
  };
  for (const Case& c : cases) {
    RawSocket client(port_);
    client.Send(c.request);
    const std::string answer = client.Receive(5s, c.status == "200" ? "[]" : "\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + c.status)) << c.request << answer;
    if (!c.allow.empty()) {
      EXPECT_NE(answer.find(c.allow + "\r\n"), std::string::npos) << c.request << answer;
    }
  }
}

// Behind the reverse proxy every client came from its address, and shared one allowance.
TEST_F(Serving, BehindTheTrustedProxyTheClientIsTheAddressItForwards) {
  router_.Get("/who", [](const server::Request& req, server::Response& res) { res.Set(200, "<" + req.remoteAddress + ">"); });
  server::HttpLimits limits;
  limits.trustedProxy = "127.0.0.1";
  Start(limits);
  struct Case {
    std::string from;
    std::string forwarded;
    std::string client;
  };
  const std::vector<Case> cases{
      {"127.0.0.1", "10.1.2.3, 203.0.113.9", "203.0.113.9"},
      {"127.0.0.1", "203.0.113.9", "203.0.113.9"},
      {"127.0.0.1", "", "127.0.0.1"},
      {"127.0.0.1", "not an address", "127.0.0.1"},
      // Anyone else may write the header too; it is not believed.
      {"127.0.0.2", "203.0.113.9", "127.0.0.2"},
  };
  for (const Case& c : cases) {
    RawSocket client(port_, c.from);
    const std::string header = c.forwarded.empty() ? "" : "X-Forwarded-For: " + c.forwarded + "\r\n";
    client.Send("GET /who HTTP/1.1\r\nHost: t\r\n" + header + "\r\n");
    EXPECT_NE(client.Receive(5s, ">").find("<" + c.client + ">"), std::string::npos) << c.from << " " << c.forwarded;
  }
}

TEST(ServerLog, FieldsFromOutsideCannotBreakALine) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/probe.png", "/probe.png"},
      {"/x\npictureplay-server: stopped", "/x\\x0apictureplay-server:\\x20stopped"},
      {std::string("/a\0b", 4), "/a\\x00b"},
      {"\\x0a", "\\x5cx0a"},
      {"/\xc3\xa7", "/\\xc3\\xa7"},
      {"", "-"},
  };
  for (const auto& [field, logged] : cases) EXPECT_EQ(server::EscapeField(field), logged);
}

}  // namespace
}  // namespace server_test
