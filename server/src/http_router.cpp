// Route look-up in registration order; the first match wins.
#include "http_router.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace server {
namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which PercentDecode takes as a broken
// escape.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A relative path of plain names: no empty, "." or ".." part, no backslash, nothing hidden.
bool IsPlainRelative(std::string_view rest) {
  if (rest.empty()) return false;
  size_t start = 0;
  // The bound is <= so that the empty part after a final slash is looked at too: for "a/", of size
  // 2, the second round starts at 2, finds an empty part and refuses the path.
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('/', start), rest.size());
    const std::string_view part = rest.substr(start, end - start);
    if (part.empty() || part.front() == '.' || part.find('\\') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool PercentDecode(std::string_view text, bool plusIsSpace, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+' && plusIsSpace) {
      c = ' ';
    } else if (c == '%') {
      // Both digits must be there: "%4" stops here, while "%41" gives 4 * 16 + 1 = 65, the letter
      // A.
      if (i + 2 >= text.size()) return false;
      const int high = Hex(text[i + 1]);
      const int low = Hex(text[i + 2]);
      if (high < 0 || low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // Tested after decoding, so a raw NUL and "%00" are both refused. `out` then holds just the
    // part decoded so far and is not to be used.
    if (c == '\0') return false;
    out.push_back(c);
  }
  return true;
}

std::string FileType(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".webp") return "image/webp";
  if (extension == ".json") return "application/json; charset=utf-8";
  if (extension == ".txt") return "text/plain; charset=utf-8";
  // The browser build's page: browsers compile wasm as it streams in only under its own type.
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".js") return "text/javascript; charset=utf-8";
  if (extension == ".wasm") return "application/wasm";
  return "application/octet-stream";
}

// `name` is the path itself for an exact route and the pattern's text otherwise; a label replaces
// it in the metrics. The regex is compiled once here, so a malformed pattern throws at
// registration and not during a request.
void Router::Add(std::string method, const std::string& name, bool exact, Handler handler, std::string label) {
  Route route;
  route.method = std::move(method);
  route.name = label.empty() ? name : std::move(label);
  route.exact = exact;
  if (!exact) route.pattern = std::regex(name);
  route.path = name;
  route.handler = std::move(handler);
  routes_.push_back(std::move(route));
}

void Router::Get(const std::string& path, Handler handler) { Add("GET", path, true, std::move(handler)); }
void Router::Post(const std::string& path, Handler handler) { Add("POST", path, true, std::move(handler)); }
void Router::GetMatching(const std::string& pattern, Handler handler) { Add("GET", pattern, false, std::move(handler)); }

void Router::Mount(const std::string& prefix, const std::filesystem::path& folder) {
  // Links in the folder's own path are resolved once, at mounting, because the handler compares
  // this root with fully resolved file paths.
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder);
  const std::string start = prefix + "/";
  Add("GET", "^" + std::regex_replace(start, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "(.+)$", false,
      [root](const Request& request, Response& response) {
        const std::string& rest = request.matches.at(1);
        if (!IsPlainRelative(rest)) return response.Set(404, "not found");
        const std::filesystem::path file = root / rest;
        std::error_code error;
        // A link inside the folder may not lead out of it.
        const std::filesystem::path real = std::filesystem::canonical(file, error);
        if (error || !std::filesystem::is_regular_file(real, error)) return response.Set(404, "not found");
        // Compared part by part, not as text: with the root "/srv/www", the file "/srv/www2/x"
        // differs at the second part and is refused, though its text starts the same.
        const auto [end, unused] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (end != root.end()) return response.Set(404, "not found");
        std::ifstream in(real, std::ios::binary);
        if (!in) return response.Set(404, "not found");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        response.Set(200, bytes.str(), FileType(real));
      },
      start + "*");
}

bool Router::Matches(const Route& route, Request& request) const {
  if (route.exact) return request.path == route.path;
  std::smatch match;
  if (!std::regex_match(request.path, match, route.pattern)) return false;
  // An earlier route that matched the path under another method may have left its captures here.
  request.matches.clear();
  for (const auto& part : match) request.matches.push_back(part.str());
  return true;
}

std::string Router::Dispatch(Request& request, Response& response) const {
  std::string allowed;
  for (const Route& route : routes_) {
    if (!Matches(route, request)) continue;
    if (route.method == request.method) {
      route.handler(request, response);
      return route.name;
    }
    // The search goes on after a wrong method, since a later route may have the right one. Until
    // then the methods are gathered without repeats: a PUT to a path known for GET and POST ends
    // with "GET, POST".
    if (allowed.find(route.method) == std::string::npos) allowed += (allowed.empty() ? "" : ", ") + route.method;
  }
  // Both failures return the fixed name "other", so paths made up by clients never become names in
  // the metrics.
  if (!allowed.empty()) {
    response.Set(405, "method not allowed");
    response.headers.emplace_back("Allow", allowed);
    return "other";
  }
  response.Set(404, "not found");
  return "other";
}

}  // namespace server
