// What the HTTP client is on every build: the requests, their results and their decoding; the
// transfers themselves are the transport's (engine/net/http_transfers.h).
#include "platform/http.h"

#include "engine/net/http_transfers.h"
#include "platform/app_services.h"
#include "platform/image_io.h"

namespace engine {
namespace {

// Turns the Http calls into requests started by the transport, and holds the calls through which
// the transport writes results back. Failed and ConnectionFailed record an exchange that did not
// complete, Answered one that did; callers can co_await the request until it is done. An image
// stays raw bytes in text_ until texture() is first called.
void AppendEscaped(std::string& out, const std::string& text) {
  constexpr const char* kHex = "0123456789ABCDEF";
  for (const char c : text) {
    // Unsigned first, as a negative char would shift to a negative index into kHex. Byte 0xC3
    // gives %C3, and a space %20.
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                       u == '.' || u == '_' || u == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
}

}  // namespace

HttpRequestHandle HttpTransfers::Failed(HttpRequestHandle request, std::string error) {
  request->result_ = HttpRequest::Result::ConnectionError;
  request->error_ = std::move(error);
  return request;
}

void HttpTransfers::ConnectionFailed(HttpRequest& request, long status, std::string error) {
  request.responseCode_ = status;
  request.result_ = HttpRequest::Result::ConnectionError;
  request.error_ = std::move(error);
}

void HttpTransfers::Answered(HttpRequest& request, long status, std::string body, const std::string& statusLine) {
  request.responseCode_ = status;
  // Stored for error statuses too, so a 404 keeps its body.
  request.text_ = std::move(body);
  if (status >= 400) {
    request.result_ = HttpRequest::Result::ProtocolError;
    request.error_ = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
  } else {
    request.result_ = HttpRequest::Result::Success;
  }
}

std::string HttpTransfers::TooLarge(std::size_t cap) { return "answer larger than " + std::to_string(cap) + " bytes"; }

// Keeps order and duplicates: a = "1 2" and b = "x&y" give a=1%202&b=x%26y.
std::string HttpTransfers::EncodeForm(const HttpFormFields& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += '&';
    AppendEscaped(out, fields[i].first);
    out += '=';
    AppendEscaped(out, fields[i].second);
  }
  return out;
}

std::string HttpTransfers::UserAgent() { return App::ProductName() + "/" PICTUREPLAY_VERSION; }

HttpRequest::HttpRequest(Key, std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

const std::shared_ptr<Texture>& HttpRequest::texture() const {
  if (kind_ == Kind::Image && result_ == Result::Success && !decoded_) {
    // Set before decoding, so a failed image is not tried again; result_ stays Success then, and
    // only error_ and the null texture tell.
    decoded_ = true;
    ImageResult image = DecodeImage(text_, url_);
    texture_ = std::move(image.texture);
    if (!texture_) error_ = std::move(image.error);
  }
  return texture_;
}

WaitUntil HttpRequest::operator co_await() const {
  // The wait's copy keeps the request alive until it is done, which needs the request to be owned
  // by a shared_ptr.
  auto self = shared_from_this();
  return WaitUntil([self] { return self->done(); });
}

HttpRequestHandle Http::Get(std::string url) {
  return HttpTransfers::Start(std::move(url), HttpRequest::Kind::Text, nullptr);
}

HttpRequestHandle Http::GetImage(std::string url) {
  return HttpTransfers::Start(std::move(url), HttpRequest::Kind::Image, nullptr);
}

HttpRequestHandle Http::PostForm(std::string url, HttpFormFields fields) {
  // The fields end with this call, so a transport must encode the form before Start returns.
  return HttpTransfers::Start(std::move(url), HttpRequest::Kind::Text, &fields);
}

int Http::pendingCount() { return HttpTransfers::Pending(); }

}  // namespace engine
