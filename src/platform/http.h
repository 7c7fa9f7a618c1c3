// The HTTP client: GET of text and images and POST of url-encoded forms. Requests run without
// blocking; the engine moves them on once a frame, before the components' per-frame step, so a
// request is polled with done() or awaited in a timed sequence:
//
//   auto request = Http::PostForm(url, {{"ID", "42"}});
//   co_await request;
//   if (request->result() == HttpRequest::Result::Success) Use(request->text());
//
// Limits (connect and whole-request time-outs, the body-size cap) come from the configuration
// in force when the request starts. Only http and https are spoken, on the first request and
// after redirects alike.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rendering.h"
#include "platform/timing.h"

namespace engine {

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  enum class Result {
    InProgress,
    Success,
    ConnectionError,  // no answer: refused, unreachable, timed out, too large, cancelled
    ProtocolError,    // an answer with an HTTP status of 400 or more
  };
  enum class Kind { Text, Image };

  // Made by Http; the key keeps others from constructing one.
  struct Key {
    explicit Key() = default;
  };
  HttpRequest(Key, std::string url, Kind kind);
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  bool done() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  // The final HTTP status; 0 when no answer came.
  long responseCode() const { return responseCode_; }
  // The body as received, error pages included; empty after a connection error.
  const std::string& text() const { return text_; }
  // For an image request that succeeded: the body decoded as PNG or JPEG, on first call. Null
  // otherwise; a body that is no image also sets error() (and logs it) from that call on.
  const std::shared_ptr<Texture>& texture() const;
  // Why the request failed, e.g. "HTTP/1.1 404 Not Found" or the transfer library's reason.
  const std::string& error() const { return error_; }

  // co_await *request (or co_await request on the handle) resumes the sequence in the first
  // frame after the request is done.
  WaitUntil operator co_await() const;

 private:
  friend class HttpTransfers;

  std::string url_;
  Kind kind_;
  Result result_ = Result::InProgress;
  long responseCode_ = 0;
  std::string text_;
  mutable std::string error_;
  mutable std::shared_ptr<Texture> texture_;
  mutable bool decoded_ = false;
};

using HttpRequestHandle = std::shared_ptr<HttpRequest>;

inline WaitUntil operator co_await(const HttpRequestHandle& request) { return request->operator co_await(); }

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

class Http {
 public:
  static HttpRequestHandle Get(std::string url);
  static HttpRequestHandle GetImage(std::string url);
  // application/x-www-form-urlencoded, fields in the given order, every key and value escaped.
  static HttpRequestHandle PostForm(std::string url, HttpFormFields fields);

  // Requests still running.
  static int pendingCount();
};

}  // namespace engine
