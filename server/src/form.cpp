// Form and value parsing; see form.h for the rules.
#include "form.h"

#include <algorithm>

namespace server {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The control-character check runs on the byte after unescaping, so "%0A" is refused just like a
// raw newline. Bytes from 0x80 up pass unchanged, with no check that they form valid UTF-8.
std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // Both hex digits must lie inside the text: for "%4", i is 0 and i + 2 equals the size 2, so
      // the form is refused before text[i + 2] is read.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;
    out.push_back(c);
    if (out.size() > kFormValueCap) return std::nullopt;
  }
  return out;
}

}  // namespace

std::optional<Form> ParseForm(std::string_view body, const std::vector<std::string_view>& allowed) {
  Form form;
  if (body.size() > kFormBodyCap) return std::nullopt;
  if (body.empty()) return form;
  size_t start = 0;
  // The bound includes body.size() so that a trailing '&' is still looked at: "a=1&" leaves start
  // at 4, the pair there is empty, has no '=', and the form is refused. Without a trailing '&',
  // start ends at size + 1 and the loop stops.
  while (start <= body.size()) {
    const size_t end = std::min(body.find('&', start), body.size());
    const std::string_view pair = body.substr(start, end - start);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    auto key = Decode(pair.substr(0, equals));
    auto value = Decode(pair.substr(equals + 1));
    if (!key || !value || key->empty()) return std::nullopt;
    if (std::find(allowed.begin(), allowed.end(), *key) == allowed.end()) return std::nullopt;
    if (!form.emplace(std::move(*key), std::move(*value)).second) return std::nullopt;
    start = end + 1;
  }
  return form;
}

std::optional<std::int64_t> ParseCount(std::string_view text, std::int64_t maxValue) {
  // Twelve digits at most keep the sum below far within 64 bits, so it cannot overflow before the
  // comparison with maxValue.
  if (text.empty() || text.size() > 12) return std::nullopt;
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > maxValue) return std::nullopt;
  return value;
}

std::string PlayerName(std::int64_t number) { return std::string(kPlayerNamePrefix) + std::to_string(number); }

// Refusing leading zeros gives each number exactly one name: "Player0007" leaves "7" and is read
// as 7, while "Player00007" leaves "07" and is refused.
std::optional<std::int64_t> PlayerNumber(std::string_view name) {
  if (!name.starts_with(kPlayerNamePrefix)) return std::nullopt;
  const auto number = ParseCount(name.substr(kPlayerNamePrefix.size()), kMaxPlayerNumber);
  if (!number || *number == 0) return std::nullopt;
  return number;
}

}  // namespace server
