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
void LogError(std::string_view line) { Write(stderr, line); }

}  // namespace server
