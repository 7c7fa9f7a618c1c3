// What a route sees of a request and hands back, and the table that picks a route for a
// request. Kept apart from the network side so routes need no networking headers.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct Request {
  std::string method;
  std::string path;  // percent-decoded, without the query
  std::map<std::string, std::string, std::less<>> query;  // decoded query parameters
  std::string contentType;
  std::string body;
  std::string remoteAddress;
  std::vector<std::string> matches;  // the route pattern's captures, [0] the whole path

  bool HasParam(std::string_view name) const { return query.find(name) != query.end(); }
  std::string Param(std::string_view name) const {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
  }
};

struct Response {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  void Set(int code, std::string text, std::string type = "text/plain; charset=utf-8") {
    status = code;
    body = std::move(text);
    contentType = std::move(type);
  }
};

using Handler = std::function<void(const Request&, Response&)>;

class Router {
 public:
  // An exact path.
  void Get(const std::string& path, Handler handler);
  void Post(const std::string& path, Handler handler);
  // A whole-path regular expression; its captures land in Request::matches.
  void GetMatching(const std::string& pattern, Handler handler);
  // Files of `folder` (and below) under "prefix/...": only regular files, never outside it.
  void Mount(const std::string& prefix, const std::filesystem::path& folder);

  // Fills `response`; returns the route's name for the metrics (its path or pattern), or
  // "other" when nothing matched. A path known under other methods answers 405 with "Allow".
  std::string Dispatch(Request& request, Response& response) const;

 private:
  struct Route {
    std::string method;
    std::string name;  // for the metrics
    std::string path;  // the exact path, or the pattern's text
    bool exact = true;
    std::regex pattern;
    Handler handler;
  };
  void Add(std::string method, const std::string& name, bool exact, Handler handler, std::string label = {});
  bool Matches(const Route& route, Request& request) const;

  std::vector<Route> routes_;
};

// The content type of a served file, by its extension.
std::string FileType(const std::filesystem::path& path);

// Percent-decoding of a path or query part; none for a broken escape or a NUL. `plusIsSpace`
// for query parts.
bool PercentDecode(std::string_view text, bool plusIsSpace, std::string& out);

}  // namespace server
