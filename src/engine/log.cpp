// Log storage: kept in memory for the automation driver and tests, echoed to stderr by the app.
#include "platform/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Each message goes through Add into one process-wide list, which the queries scan, and is echoed
// to stderr only while echo is on.
struct LogState {
  std::vector<LogLine> lines;
  bool echo = false;
};

// Built on first use, so code running during static initialisation can already log.
LogState& State() {
  static LogState state;
  return state;
}

void Add(bool error, std::string_view text) {
  auto& s = State();
  s.lines.push_back({error, std::string(text)});
  if (s.echo) {
    // A string_view need not end in a NUL, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
  }
}

}  // namespace

void Log::Line(std::string_view text) { Add(false, text); }
void Log::Error(std::string_view text) { Add(true, text); }
const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::Clear() { State().lines.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

// Matches a whole line, not a part of one, and skips errors.
bool Log::Contains(std::string_view text) {
  const auto& l = State().lines;
  return std::any_of(l.begin(), l.end(), [&](const LogLine& x) { return !x.error && x.text == text; });
}

bool Log::ContainsError(std::string_view text) {
  const auto& l = State().lines;
  return std::any_of(l.begin(), l.end(), [&](const LogLine& x) { return x.error && x.text == text; });
}

}  // namespace engine
