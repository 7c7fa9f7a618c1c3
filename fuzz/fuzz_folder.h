// A data folder of its own for a fuzz run, emptied before each input, so that what one input
// leaves (a set-aside copy, a rewritten file) never reaches the next; removed at the end.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/app_services.h"
#include "platform/log.h"

namespace fuzzing {

inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    // In memory where the system offers it: every rewrite syncs its file, which on a disk would
    // make the run a hundred times slower.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "pp-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    engine::App::SetDataDir(pattern);
    engine::App::SetCacheDir(pattern);
    // Kept apart from the folder's own name, which is gone by the time exit handlers run.
    static const std::string* const removed = new std::string(pattern);
    std::atexit([] { std::filesystem::remove_all(*removed); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void EmptyFolder() {
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry.path());
  engine::Log::Clear();
}

}  // namespace fuzzing
