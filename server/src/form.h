// Strict reading of url-encoded form bodies and of the few value shapes the game sends.
// Anything off (an unknown or repeated field, a broken escape, a control character, a value
// past its cap) makes the whole form unreadable, so the request is refused as a unit.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

using Form = std::map<std::string, std::string, std::less<>>;

// Largest form body and largest value after decoding.
inline constexpr size_t kFormBodyCap = 1024;
inline constexpr size_t kFormValueCap = 64;

// The decoded fields, or none. Every field present must be one of `allowed`.
std::optional<Form> ParseForm(std::string_view body, const std::vector<std::string_view>& allowed);

// A decimal number without sign or leading zeros, at most `maxValue`.
std::optional<std::int64_t> ParseCount(std::string_view text, std::int64_t maxValue);

// The only player names there are: this prefix and the player's number.
inline constexpr std::string_view kPlayerNamePrefix = "Player000";
std::string PlayerName(std::int64_t number);
// The number inside a well-formed name, or none.
std::optional<std::int64_t> PlayerNumber(std::string_view name);

// Player numbers and levels stay far below what any column or client integer holds.
inline constexpr std::int64_t kMaxPlayerNumber = 999'999'999;
inline constexpr std::int64_t kMaxLevel = 100'000;
inline constexpr std::int64_t kMaxPointsPerSubmission = 1'000'000;
// What one finished puzzle gives at most: a submission counts for no more than this.
inline constexpr std::int64_t kPointsCountedPerSubmission = 18;
// Submission numbers an installation may send.
inline constexpr std::int64_t kMaxSubmissionNumber = 999'999'999'999;

}  // namespace server
