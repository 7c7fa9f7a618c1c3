// Reading the game server's scoreboard answers: fields split at ";", numbers read whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scoreboard {

// The answer split at every ";", empty fields kept: "7;" gives "7" and "".
std::vector<std::string> SplitFields(std::string_view answer);

// A whole decimal integer (an optional minus, digits, nothing else), or none.
std::optional<int> ParseInt(std::string_view text);

}  // namespace scoreboard
