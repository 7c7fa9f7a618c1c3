// Outside text on one log line: control characters written as \xNN.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

inline std::string Printable(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < ' ' || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace engine
