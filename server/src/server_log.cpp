// Lines from many request threads: each is written whole, under one lock.
#include "server_log.h"

#include <cstdio>
#include <mutex>

namespace server {
namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

void Write(std::FILE* stream, std::string_view line) {
  std::lock_guard lock(LogMutex());
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

void LogLine(std::string_view line) { Write(stdout, line); }

std::string EscapeField(std::string_view field) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  if (field.empty()) return "-";
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '\\') {
      out += "\\x";
      out.push_back(kDigits[byte >> 4]);
      out.push_back(kDigits[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}
void LogError(std::string_view line) { Write(stderr, line); }

}  // namespace server
