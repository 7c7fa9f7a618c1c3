// The platform log: ordinary lines and error lines, nothing else. Tests capture it and compare
// exact texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
  bool error = false;
  std::string text;
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

class Log {
 public:
  static void Line(std::string_view text);
  static void Error(std::string_view text);

  // Every line since start (or since Clear), in order.
  static const std::vector<LogLine>& Lines();
  static void Clear();
  // Whether lines are also echoed to standard error (on for the app, off in tests).
  static void SetEcho(bool echo);
  // Convenience for tests: does any line (of the given kind) equal text?
  static bool Contains(std::string_view text);
  static bool ContainsError(std::string_view text);
};

}  // namespace engine
