// Injected write faults for the crash and full-disk tests: the settings store's files and the
// whole-file rewrites count their writes here, and a fault chosen by the environment variable
// PICTUREPLAY_WRITE_FAULT (or by a test) stops the process at the n-th write or makes that write
// and every later one fail as on a full disk. Without a fault nothing is counted.
//
//   PICTUREPLAY_WRITE_FAULT=kill-at=N   SIGKILL just before write N (1-based)
//   PICTUREPLAY_WRITE_FAULT=full-from=N write N and all after fail with "no space left"
#pragma once

#include <string_view>

namespace engine::write_faults {

inline constexpr const char* kVariable = "PICTUREPLAY_WRITE_FAULT";

// Whether a fault is armed; the store then routes its files through the counting layer.
bool Armed();
// Counts one write about to happen. Kills the process when the fault says so; returns false when
// the write must fail as if the disk were full.
bool AllowWrite();
// Sets the fault as the environment variable would ("" disarms); false for a text it does not
// understand, which disarms too.
bool Configure(std::string_view fault);

// The name of the counting layer for SQLite, registered on first use.
const char* SqliteLayer();

}  // namespace engine::write_faults
