// The HTTP client's transport in the browser: the browser's own fetch. The browser calls back
// between frames; a frame hook hands the finished transfers to their requests at the start of
// the next frame, as the desktop transport does. The page has one World for its whole life, so
// the hook is made once and never taken back.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/net/http_transfers.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/log.h"

namespace engine {
namespace {

struct Transfer {
  HttpRequestHandle request;
  emscripten_fetch_t* fetch = nullptr;
  std::string form;  // the POST body, which must outlive the fetch
  std::size_t cap = 0;
  bool finished = false;
  bool oversized = false;
  long status = 0;
  std::string statusLine;
  std::string body;
};

struct Transfers {
  std::vector<std::unique_ptr<Transfer>> running;
  const World* hooked = nullptr;
};

Transfers& T() {
  static Transfers transfers;
  return transfers;
}

void Done(emscripten_fetch_t* fetch) {
  auto& t = *static_cast<Transfer*>(fetch->userData);
  t.finished = true;
  t.status = fetch->status;
  if (fetch->status != 0) t.statusLine = "HTTP " + std::to_string(fetch->status) + " " + fetch->statusText;
  if (static_cast<std::size_t>(fetch->numBytes) > t.cap) {
    t.oversized = true;
  } else if (fetch->data != nullptr) {
    t.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
  t.fetch = nullptr;
}

// A declared length over the cap ends the transfer before the body is read.
void Progress(emscripten_fetch_t* fetch) {
  auto& t = *static_cast<Transfer*>(fetch->userData);
  if (fetch->totalBytes > static_cast<std::uint64_t>(t.cap)) t.oversized = true;
}

void Poll() {
  auto& running = T().running;
  std::erase_if(running, [](const std::unique_ptr<Transfer>& t) {
    if (t->oversized) {
      if (t->fetch != nullptr) emscripten_fetch_close(t->fetch);
      HttpTransfers::ConnectionFailed(*t->request, t->status, HttpTransfers::TooLarge(t->cap));
      return true;
    }
    if (!t->finished) return false;
    if (t->status == 0) {
      HttpTransfers::ConnectionFailed(*t->request, 0, "no answer from " + t->request->url());
    } else {
      HttpTransfers::Answered(*t->request, t->status, std::move(t->body), t->statusLine);
    }
    return true;
  });
}

}  // namespace

HttpRequestHandle HttpTransfers::Start(std::string url, HttpRequest::Kind kind, const HttpFormFields* form) {
  auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, std::move(url), kind);
  if (!World::HasCurrent()) {
    Log::Error("cannot request '" + request->url() + "': no frame loop is running");
    return Failed(std::move(request), "no frame loop is running");
  }
  if (!App::IsWebAddress(request->url())) {
    Log::Error("cannot request '" + request->url() + "': only http and https are spoken");
    return Failed(std::move(request), "only http and https are spoken");
  }
  auto& transfers = T();
  if (transfers.hooked != &World::Current()) {
    transfers.hooked = &World::Current();
    World::Current().AddFrameHook(FramePhase::Input, Poll);
  }
  const Config& config = CurrentConfig();
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->cap = static_cast<std::size_t>(std::max(config.httpBodyCapBytes, 0L));

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = Done;
  attr.onerror = Done;
  attr.onprogress = Progress;
  attr.userData = t.get();
  attr.timeoutMSecs = static_cast<unsigned long>(config.httpRequestTimeoutSeconds) * 1000UL;
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
  if (form != nullptr) {
    std::strcpy(attr.requestMethod, "POST");
    t->form = EncodeForm(*form);
    attr.requestData = t->form.data();
    attr.requestDataSize = t->form.size();
    attr.requestHeaders = kFormHeaders;
  } else {
    std::strcpy(attr.requestMethod, "GET");
  }
  t->fetch = emscripten_fetch(&attr, request->url().c_str());
  if (t->fetch == nullptr) {
    Log::Error("cannot request '" + request->url() + "': the browser refused the transfer");
    return Failed(std::move(request), "the browser refused the transfer");
  }
  transfers.running.push_back(std::move(t));
  return request;
}

int HttpTransfers::Pending() { return static_cast<int>(T().running.size()); }

}  // namespace engine
