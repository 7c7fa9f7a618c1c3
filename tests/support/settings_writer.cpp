// Writes 1000 settings to the store named on the command line, says "ready", then dies by
// SIGKILL without closing the store: what a Set acknowledged must still be there afterwards.
// Key "k<i>" gets kind i % 3 (int, float, text) and a value only it has.
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: settings_writer <store file>\n");
    return 2;
  }
  engine::Log::SetEcho(true);
  if (!engine::Settings::Open(argv[1])) return 1;
  for (int i = 0; i < 1000; ++i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
      case 0: engine::Settings::SetInt(key, i * 7 - 500); break;
      case 1: engine::Settings::SetFloat(key, static_cast<float>(i) + 0.25f); break;
      default: engine::Settings::SetString(key, "value " + std::to_string(i)); break;
    }
  }
  std::printf("ready\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
  return 0;
}
