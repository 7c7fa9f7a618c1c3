// The HTTP client's transport on the desktop: libcurl's multi interface. Every transfer lives in
// one multi handle that a frame hook of the World moves on once a frame (non-blocking); no thread
// of ours is involved. A World that goes away takes its frame hook with it, and the transfers it
// started are cancelled, so a later World starts clean.
#include "engine/net/http_transfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/image_io.h"
#include "platform/log.h"

namespace engine {
namespace {

// Runs HTTP requests without blocking: Start configures one libcurl easy handle per request, adds
// it to the shared multi handle and returns the request at once. A World's frame hook then calls
// Poll, which lets libcurl move data through WriteBody and ReadHeader and takes finished transfers
// through Finish and Release. The hook also owns a HookGuard, whose destructor leads to OnHookGone
// and so to the cancelling of that World's transfers.
constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

// Tells a HookGuard that outlives the singleton not to call into it; the destructor clears this
// before anything else.
bool g_transfersAlive = false;

// Lives behind a unique_ptr because libcurl keeps pointers to it and to errorBuffer: growing
// transfers_ must not move it.
struct Transfer {
  CURL* easy = nullptr;
  HttpRequestHandle request;
  const World* world = nullptr;
  std::string body;
  std::string statusLine;  // of the last answer, for the error text
  std::size_t cap = 0;
  bool oversized = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// libcurl calls this for each received piece. A piece that would pass the cap is dropped whole:
// with a cap of 10 and 8 bytes held, 2 more fit, 3 more abort.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t.body.size() + n > t.cap) {
    // libcurl reports the abort as a mere write error, so this flag is what lets Finish name the
    // real cause.
    t.oversized = true;
    return 0;  // anything short of n aborts the transfer
  }
  t.body.append(data, n);
  return n;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  // Each answer in a redirect chain brings its own status line, and the later one overwrites the
  // earlier: 301 then 404 leaves the 404 line.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
      line.remove_suffix(1);
    }
    t.statusLine = line;
  }
  return n;
}

// Removes its World's hook entry when the World drops the hook (that is, when the World ends).
struct HookGuard {
  int token;
  ~HookGuard();
};

}  // namespace

class CurlTransfers {
 public:
  static CurlTransfers& Get() {
    static CurlTransfers transfers;
    return transfers;
  }

  HttpRequestHandle Start(std::string url, HttpRequest::Kind kind, const HttpFormFields* form);
  int pending() const { return static_cast<int>(transfers_.size()); }
  void OnHookGone(int token);

 private:
  struct Hook {
    const World* world;
    int token;
  };

  CurlTransfers() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    g_transfersAlive = true;
  }
  ~CurlTransfers() {
    g_transfersAlive = false;
    for (auto& t : transfers_) Release(*t);
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  static HttpRequestHandle Failed(HttpRequestHandle request, std::string error) {
    return HttpTransfers::Failed(std::move(request), std::move(error));
  }
  // Detaches before cleanup, as libcurl requires. The entry in transfers_ stays for the caller to
  // erase.
  void Release(Transfer& t) {
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  void EnsureHook(World& world);
  void Poll();
  static void Finish(Transfer& t, CURLcode code);

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<Hook> hooks_;
  int nextToken_ = 1;
};

namespace {
HookGuard::~HookGuard() {
  if (g_transfersAlive) CurlTransfers::Get().OnHookGone(token);
}
}  // namespace

void CurlTransfers::EnsureHook(World& world) {
  for (const Hook& h : hooks_) {
    if (h.world == &world) return;
  }
  const int token = nextToken_++;
  // The temporary HookGuard dies at the end of this statement and already calls OnHookGone with
  // this token. That finds nothing only because the entry joins hooks_ further down; keep that
  // order.
  auto guard = std::make_shared<HookGuard>(HookGuard{token});
  world.AddFrameHook(FramePhase::Input, [guard] {
    static_cast<void>(guard);  // held only so that its end tells us the World has ended
    CurlTransfers::Get().Poll();
  });
  hooks_.push_back({&world, token});
}

// Runs while the World is going away, so its pointer is only compared, not dereferenced.
void CurlTransfers::OnHookGone(int token) {
  const auto hook = std::find_if(hooks_.begin(), hooks_.end(), [token](const Hook& h) { return h.token == token; });
  if (hook == hooks_.end()) return;
  const World* world = hook->world;
  // Must go, or a later World at the same address would pass for hooked and get no Poll.
  hooks_.erase(hook);
  std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) {
    if (t->world != world) return false;
    Release(*t);
    Failed(t->request, "cancelled: the frame loop ended");
    return true;
  });
}

// Returns a request in every case: one that could not start comes back already carrying a
// ConnectionError. A null form leaves libcurl's default method, GET.
HttpRequestHandle CurlTransfers::Start(std::string url, HttpRequest::Kind kind, const HttpFormFields* form) {
  auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, std::move(url), kind);
  // Poll runs only from a World's hook, so without a World nothing would move the transfer on.
  if (!World::HasCurrent()) {
    Log::Error("cannot request '" + request->url() + "': no frame loop is running");
    return Failed(std::move(request), "no frame loop is running");
  }
  CURL* easy = curl_easy_init();
  if (multi_ == nullptr || easy == nullptr) {
    if (easy != nullptr) curl_easy_cleanup(easy);
    Log::Error("cannot request '" + request->url() + "': the transfer library did not start");
    return Failed(std::move(request), "the transfer library did not start");
  }

  const Config& config = CurrentConfig();
  auto t = std::make_unique<Transfer>();
  t->easy = easy;
  t->request = request;
  t->world = &World::Current();
  // A negative setting becomes 0 instead of wrapping to a huge size. At 0 libcurl's own size check
  // is off, and WriteBody refuses the first byte.
  t->cap = static_cast<std::size_t>(std::max(config.httpBodyCapBytes, 0L));
  const std::string userAgent = HttpTransfers::UserAgent();

  curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, config.httpConnectTimeoutSeconds * 1000L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, config.httpRequestTimeoutSeconds * 1000L);
  // Refuses a declared oversize answer up front; WriteBody catches the undeclared ones.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
  if (form != nullptr) {
    const std::string body = HttpTransfers::EncodeForm(*form);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size goes in before the copy, which would otherwise measure the text itself; the copy
    // lets body end with this block.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }

  if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    Log::Error("cannot request '" + request->url() + "': the transfer was refused");
    return Failed(std::move(request), "the transfer was refused");
  }
  EnsureHook(World::Current());
  transfers_.push_back(std::move(t));
  return request;
}

void CurlTransfers::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const std::unique_ptr<Transfer>& t) { return t->easy == message->easy_handle; });
    if (it == transfers_.end()) continue;
    const CURLcode code = message->data.result;  // read before the handle is released
    // Finish still queries the easy handle and moves the body out, so it comes before Release and
    // the erase.
    Finish(**it, code);
    Release(**it);
    transfers_.erase(it);
  }
}

void CurlTransfers::Finish(Transfer& t, CURLcode code) {
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  // A 404 also ends with CURLE_OK, so this branch is for transfers that broke off; status stays 0
  // if no answer came.
  if (code != CURLE_OK) {
    HttpTransfers::ConnectionFailed(*t.request, status,
                                    t.oversized || code == CURLE_FILESIZE_EXCEEDED ? HttpTransfers::TooLarge(t.cap)
                                    : t.errorBuffer[0] != '\0'                     ? std::string(t.errorBuffer)
                                                                                   : std::string(curl_easy_strerror(code)));
    return;
  }
  HttpTransfers::Answered(*t.request, status, std::move(t.body), t.statusLine);
}

HttpRequestHandle HttpTransfers::Start(std::string url, HttpRequest::Kind kind, const HttpFormFields* form) {
  return CurlTransfers::Get().Start(std::move(url), kind, form);
}

int HttpTransfers::Pending() { return CurlTransfers::Get().pending(); }

}  // namespace engine
