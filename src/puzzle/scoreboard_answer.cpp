// Splitting and reading the game server's answers.
#include "puzzle/scoreboard_answer.h"

#include <charconv>

namespace scoreboard {

// The result has at least one field, even for an empty answer, so SkorBoard may call front() on it
// unchecked.
std::vector<std::string> SplitFields(std::string_view answer) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t end = answer.find(';', start);
    if (end == std::string_view::npos) {
      fields.emplace_back(answer.substr(start));
      return fields;
    }
    fields.emplace_back(answer.substr(start, end - start));
    start = end + 1;
  }
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses "12x" for its leftover character, and a number too large for int through the error
  // code.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace scoreboard
