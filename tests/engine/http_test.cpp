// The HTTP client against loopback peers: answers, forms, failures, limits, awaiting in a
// sequence, and what happens to requests when their World ends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/world.h"
#include "platform/config.h"
#include "platform/http.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "support/local_server.h"

using namespace engine;
using test_support::LocalServer;
using test_support::SilentListener;
using Result = HttpRequest::Result;

namespace {

// 8 * 1024 * 1024 = 8388608, the figure that the expected error texts of the two oversized answers
// spell out. The fixture leaves the client's limit as configured, so the boundary cases below hold
// only while that limit equals this value.
constexpr long kDefaultCap = 8L * 1024 * 1024;

std::string TinyPng() {
  Texture t(3, 2);
  t.SetPixel(0, 0, {255, 0, 0, 255});
  t.SetPixel(2, 1, {0, 0, 255, 128});
  return EncodePng(t);
}

void Routes(httplib::Server& s) {
  s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, world", "text/plain"); });
  s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
  s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
  s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such page", "text/plain");
  });
  s.Get("/big-declared", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kDefaultCap + 1, 'x'), "text/plain");
  });
  // Chunked transfer announces no length, so here the excess shows only by counting the bytes as
  // they arrive.
  s.Get("/big-streamed", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      const std::string chunk(64 * 1024, 'y');
      // The offset is what has been written so far. After 128 chunks of 65536 it is exactly
      // 8388608, not above the cap, so a 129th chunk goes out and the next call ends the answer at
      // 8454144 bytes.
      if (offset > static_cast<size_t>(kDefaultCap)) {
        sink.done();
        return true;
      }
      return sink.write(chunk.data(), chunk.size());
    });
  });
  s.Get("/exact-cap", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kDefaultCap, 'z'), "text/plain");
  });
  s.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(TinyPng(), "image/png"); });
  s.Get("/page", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>home</body></html>", "text/html");
  });
}

// Members are built in the order written and destroyed in reverse: the configuration is copied
// before the World and the server exist, and the server goes before the World does. Requests need
// the World, since without one they fail at once.
class HttpTest : public ::testing::Test {
 protected:
  void TearDown() override { SetCurrentConfig(savedConfig_); }

  // Real time passes between frames, as on a device; the World's own clock stays fixed-step.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // done is asked before the clock, so a condition already true costs no frame, and one met by
    // the last frame still counts even when the deadline has passed.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool Await(const HttpRequestHandle& r) {
    return RunUntil([&] { return r->done(); });
  }

  Config savedConfig_ = CurrentConfig();
  World world;
  LocalServer server{Routes};
};

TEST_F(HttpTest, GetReadsTheBodyAndFollowsRedirects) {
  for (const char* path : {"/text", "/moved"}) {
    SCOPED_TRACE(path);
    auto r = Http::Get(server.Url(path));
    EXPECT_FALSE(r->done());
    EXPECT_EQ(r->result(), Result::InProgress);
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello, world");
    EXPECT_EQ(r->error(), "");
  }
  EXPECT_EQ(Http::pendingCount(), 0);
}

TEST_F(HttpTest, FormFieldsArriveIntactAndInOrder) {
  std::multimap<std::string, std::string> received;
  std::string body, contentType, method;
  // The handler stores what it got before it answers, so once the request is done the variables
  // hold that post. They are declared before the server and so outlive its handlers, which refer
  // to them.
  LocalServer forms([&](httplib::Server& s) {
    s.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
      received = {req.params.begin(), req.params.end()};
      body = req.body;
      contentType = req.get_header_value("Content-Type");
      method = req.method;
      res.set_content("1;", "text/plain");
    });
  });

  const HttpFormFields fields = {
      {"KarakterAdi", "Player0042;"}, {"a&b", "x=y & z; w"}, {"Empty", ""}, {"Name", "Çiçek Ağacı"}};
  auto r = Http::PostForm(forms.Url("/form"), fields);
  ASSERT_TRUE(Await(r));
  EXPECT_EQ(r->result(), Result::Success);
  EXPECT_EQ(r->text(), "1;");
  EXPECT_EQ(method, "POST");
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  // A multimap sorts by key and so can't show the order of sending; the position checks on the raw
  // body below do that.
  EXPECT_EQ(received, (std::multimap<std::string, std::string>(fields.begin(), fields.end())));
  // Keys appear in the order given; nothing but the separators is left unescaped.
  EXPECT_EQ(body.find("KarakterAdi="), 0u);
  EXPECT_LT(body.find("a%26b="), body.find("Empty="));
  EXPECT_LT(body.find("Empty="), body.find("Name="));
  EXPECT_EQ(body.find(' '), std::string::npos);
  EXPECT_EQ(body.find(';'), std::string::npos);

  // The previous post left body non-empty, so finding it empty shows that a form without fields
  // still reaches the server.
  auto empty = Http::PostForm(forms.Url("/form"), {});
  ASSERT_TRUE(Await(empty));
  EXPECT_EQ(empty->result(), Result::Success);
  EXPECT_EQ(method, "POST");
  EXPECT_EQ(body, "");
}

TEST_F(HttpTest, FailuresEndWithTheirKindCodeAndReason) {
  struct Case {
    std::string url;
    Result result;
    long code;
    std::string errorHas;  // a part of the error text
    std::string text;      // error pages are read like answers
  };
  // Code 0 means that no HTTP answer came at all; a transfer broken off after the headers keeps
  // the code it had, 200 or 302. "onnect" fits the word with either a capital or a small c.
  const Case cases[] = {
      {server.Url("/missing"), Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", "no such page"},
      {test_support::LoopbackUrl(test_support::UnusedPort(), "/"), Result::ConnectionError, 0, "onnect", ""},
      {server.Url("/big-declared"), Result::ConnectionError, 200, "answer larger than 8388608 bytes", ""},
      {server.Url("/big-streamed"), Result::ConnectionError, 200, "answer larger than 8388608 bytes", ""},
      {server.Url("/loop"), Result::ConnectionError, 302, "redirect", ""},
      {server.Url("/to-ftp"), Result::ConnectionError, 302, "ftp", ""},
      {"file:///etc/hostname", Result::ConnectionError, 0, "file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto r = Http::Get(c.url);
    ASSERT_TRUE(Await(r));
    EXPECT_EQ(r->result(), c.result);
    EXPECT_EQ(r->responseCode(), c.code);
    EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << r->error();
    EXPECT_EQ(r->text(), c.text);
  }
}

TEST_F(HttpTest, AnAnswerOfExactlyTheCapIsAccepted) {
  auto r = Http::Get(server.Url("/exact-cap"));
  ASSERT_TRUE(Await(r));
  EXPECT_EQ(r->result(), Result::Success);
  EXPECT_EQ(r->text().size(), static_cast<std::size_t>(kDefaultCap));
}

TEST_F(HttpTest, ASilentServerTimesOutWhileFramesKeepRunning) {
  // Both limits go into the current configuration before the request is made, so the test waits
  // about a second and not the normal time.
  Config quick = CurrentConfig();
  quick.httpConnectTimeoutSeconds = 1;
  quick.httpRequestTimeoutSeconds = 1;
  SetCurrentConfig(quick);
  SilentListener silent;

  auto r = Http::Get(silent.Url("/"));
  // With 2 ms pauses a one-second wait leaves room for hundreds of frames, so the demand for more
  // than 10 leaves a wide margin for a slow machine.
  const auto before = world.frameCount();
  ASSERT_TRUE(Await(r));
  EXPECT_EQ(r->result(), Result::ConnectionError);
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
  // The frame loop went on while the request waited; a blocking client would show one frame.
  EXPECT_GT(world.frameCount() - before, 10);
}

TEST_F(HttpTest, ImageRequestsDecodeTheBodyOnlyWhenItIsAnImage) {
  auto picture = Http::GetImage(server.Url("/picture.png"));
  auto page = Http::GetImage(server.Url("/page"));
  ASSERT_TRUE(Await(picture));
  ASSERT_TRUE(Await(page));

  ASSERT_EQ(picture->result(), Result::Success);
  ASSERT_NE(picture->texture(), nullptr);
  EXPECT_EQ(picture->texture()->width(), 3);
  EXPECT_EQ(picture->texture()->GetPixel(0, 0), (Rgba32{255, 0, 0, 255}));
  EXPECT_EQ(picture->texture()->GetPixel(2, 1), (Rgba32{0, 0, 255, 128}));

  // A page is still a successful transfer (a reachability probe needs only that); asking for
  // its texture gives none, a reason and an error line.
  EXPECT_EQ(page->result(), Result::Success);
  // This must come before the texture call: the transfer itself left no error, and the failed
  // decoding fills it in.
  EXPECT_EQ(page->error(), "");
  EXPECT_EQ(page->texture(), nullptr);
  EXPECT_NE(page->error().find("not a PNG or JPEG image"), std::string::npos) << page->error();
  EXPECT_TRUE(Log::ContainsError(page->error()));
}

// Start hands Fetch to the sequence runner; Fetch stores the request, waits for it, then copies
// its state. No wait follows the resume, so the test never sees resumed set without the two other
// values.
class Fetcher : public ComponentOf<Fetcher> {
 public:
  std::string url;
  HttpRequestHandle request;
  bool resumed = false;
  bool doneWhenResumed = false;
  std::string textWhenResumed;
  void Start() override { StartSequence(Fetch()); }
  Sequence Fetch() {
    request = Http::Get(url);
    co_await request;
    resumed = true;
    doneWhenResumed = request->done();
    textWhenResumed = request->text();
  }
};

TEST_F(HttpTest, ASequenceAwaitingARequestResumesAfterItEnds) {
  auto object = GameObject::Create("Fetcher");
  auto* fetcher = object->AddComponent<Fetcher>();
  // Set after AddComponent, so the test counts on Start running no earlier than the next frame;
  // Fetch reads url when it begins.
  fetcher->url = server.Url("/text");
  ASSERT_TRUE(RunUntil([&] { return fetcher->resumed; }));
  EXPECT_TRUE(fetcher->doneWhenResumed);
  EXPECT_EQ(fetcher->textWhenResumed, "hello, world");
}

TEST_F(HttpTest, RequestsEndWithTheirWorldAndTheNextWorldStartsClean) {
  SilentListener silent;
  HttpRequestHandle orphan;
  {
    // Opened while the fixture's World still exists. The handle is declared outside the block, so
    // the request's final state can be read after this World has ended it.
    World inner;
    orphan = Http::Get(silent.Url("/"));
    inner.RunFrames(3);
    EXPECT_FALSE(orphan->done());
  }
  EXPECT_EQ(orphan->result(), Result::ConnectionError);
  EXPECT_EQ(orphan->error(), "cancelled: the frame loop ended");
  EXPECT_EQ(Http::pendingCount(), 0);

  for (int i = 0; i < 2; ++i) {
    World next;
    auto r = Http::Get(server.Url("/text"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Written out because RunUntil drives the fixture's World, not this one.
    while (!r->done() && std::chrono::steady_clock::now() < deadline) {
      next.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(r->result(), Result::Success) << r->error();
  }
}

// Uses TEST and not the fixture, whose World would give the request a frame loop. The result is
// read with no waiting, since no frame could ever advance it.
TEST(HttpWithoutWorld, ARequestWithNoFrameLoopFailsAtOnce) {
  ASSERT_FALSE(World::HasCurrent());
  auto r = Http::Get("http://127.0.0.1:1/");
  EXPECT_EQ(r->result(), Result::ConnectionError);
  EXPECT_EQ(r->error(), "no frame loop is running");
  EXPECT_TRUE(Log::ContainsError("cannot request 'http://127.0.0.1:1/': no frame loop is running"));
}

}  // namespace
