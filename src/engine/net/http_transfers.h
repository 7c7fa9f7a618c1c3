// The transport under the HTTP client, one per build: libcurl on the desktop
// (curl_transfers.cpp), the browser's fetch in the web build (web/fetch_transfers.cpp). A
// transport keeps its transfers, moves them on once a frame, cancels a World's transfers when that
// World ends, and finishes each request through the calls below, so both builds report alike.
#pragma once

#include <cstddef>
#include <string>

#include "platform/http.h"

namespace engine {

class HttpTransfers {
 public:
  // Provided by the transport.
  static HttpRequestHandle Start(std::string url, HttpRequest::Kind kind, const HttpFormFields* form);
  static int Pending();

  // Shared by both transports (http_client.cpp).
  static HttpRequestHandle Failed(HttpRequestHandle request, std::string error);
  static void ConnectionFailed(HttpRequest& request, long status, std::string error);
  // An answer came: a success below status 400, a protocol error from there on. statusLine names
  // the error (e.g. "HTTP/1.1 404 Not Found"); empty gives "HTTP <status>".
  static void Answered(HttpRequest& request, long status, std::string body, const std::string& statusLine);
  static std::string TooLarge(std::size_t cap);
  // application/x-www-form-urlencoded: everything but letters, digits and "-._~" percent-escaped.
  static std::string EncodeForm(const HttpFormFields& fields);
  static std::string UserAgent();
};

}  // namespace engine
