// The write counter and its SQLite layer: a thin file system layer over the default one that
// counts (and may stop or fail) every write to the store's files.
#include "engine/storage/write_faults.h"

#include <sqlite3.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine::write_faults {
namespace {

// Puts a counting layer between SQLite and its default file system, so that a chosen write can
// kill the process or fail. One process-wide state holds the fault and the count. It is filled
// from the environment on first use, or earlier by Configure. SqliteLayer registers the layer; a
// file opened through it carries the default layer's file behind its own header, and calls pass
// down to that file. Write first asks AllowWrite, the same gate that code outside SQLite can call,
// so both kinds of write share one numbering.
enum class Mode { Off, KillAt, FullFrom };

// The armed fault and its progress: `at` is the 1-based number of the write it strikes, `count`
// the writes seen since the last Configure. `configured` records that the environment needs no
// further look, even when no fault was found there.
struct State {
  Mode mode = Mode::Off;
  long long at = 0;
  long long count = 0;
  bool configured = false;
};

State& S() {
  static State state;
  return state;
}

// The state, with the environment read at most once. A Configure call that comes first sets
// `configured` too, so the variable is then never consulted. A value that Configure rejects leaves
// the mode Off.
State& Current() {
  State& s = S();
  if (!s.configured) {
    s.configured = true;
    if (const char* fault = std::getenv(kVariable); fault != nullptr) Configure(fault);
  }
  return s;
}

constexpr std::string_view kKillAt = "kill-at=";
constexpr std::string_view kFullFrom = "full-from=";
constexpr const char* kLayerName = "pictureplay-counted";

// ---- the SQLite layer: every call goes to the default layer, writes are counted first.

struct CountedFile {
  // Must stay the first member: SQLite only holds a sqlite3_file*, and Real casts that pointer
  // back to CountedFile.
  sqlite3_file base;
  // Points into the same block of memory, just past this struct; SQLite allocates and frees both
  // together, so nothing here deletes it.
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real; }

// The default layer's file may have no methods, in which case there is nothing to close below.
// Clearing our own methods marks the handle as closed for SQLite.
int Close(sqlite3_file* f) {
  const int rc = Real(f)->pMethods != nullptr ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // A refused write never reaches the file below, and SQLite sees the code of a full disk. Only
  // xWrite is counted: truncating, syncing and the shared-memory calls pass uncounted.
  if (!AllowWrite()) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Filled by position, so the order must match sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory calls, which write-ahead logging uses, and the Fetch pair are present.
const sqlite3_io_methods kMethods = {
    3,       Close,    Read,   Write,      Truncate,          Sync,    FileSize,   Lock,   Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

// The default layer, stored by MakeLayer. Calls must pass this pointer on and not `vfs`, because a
// layer may look up its own data through the pointer it is given.
sqlite3_vfs* Below(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* counted = reinterpret_cast<CountedFile*>(f);
  // The default layer's file starts right after our header, in the extra bytes that szOsFile asked
  // for.
  counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
  const int rc = Below(vfs)->xOpen(Below(vfs), name, counted->real, flags, outFlags);
  // Set from the lower file's methods and not from rc: SQLite calls xClose even after a failed
  // open when pMethods is set, so a half-opened file below still gets closed.
  f->pMethods = counted->real->pMethods != nullptr ? &kMethods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Below(vfs)->xDelete(Below(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Below(vfs)->xAccess(Below(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return Below(vfs)->xFullPathname(Below(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Below(vfs)->xDlOpen(Below(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Below(vfs)->xDlError(Below(vfs), n, out); }
// Reads as a function that returns a pointer to a void(void) function, the shape xDlSym has in
// sqlite3_vfs.
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
  return Below(vfs)->xDlSym(Below(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Below(vfs)->xDlClose(Below(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Below(vfs)->xRandomness(Below(vfs), n, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Below(vfs)->xSleep(Below(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Below(vfs)->xCurrentTime(Below(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return Below(vfs)->xGetLastError(Below(vfs), n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  return Below(vfs)->xCurrentTimeInt64(Below(vfs), out);
}

sqlite3_vfs MakeLayer() {
  sqlite3_vfs* below = sqlite3_vfs_find(nullptr);
  sqlite3_vfs layer{};
  // Version 2 is what adds xCurrentTimeInt64; the system-call members of version 3 stay null and
  // are not announced.
  layer.iVersion = 2;
  // Room for both files in one block: with a 16-byte header and 120 bytes below, SQLite allocates
  // 136 per file.
  layer.szOsFile = static_cast<int>(sizeof(CountedFile)) + below->szOsFile;
  layer.mxPathname = below->mxPathname;
  layer.zName = kLayerName;
  layer.pAppData = below;
  layer.xOpen = Open;
  layer.xDelete = Delete;
  layer.xAccess = Access;
  layer.xFullPathname = FullPathname;
  layer.xDlOpen = DlOpen;
  layer.xDlError = DlError;
  layer.xDlSym = DlSym;
  layer.xDlClose = DlClose;
  layer.xRandomness = Randomness;
  layer.xSleep = Sleep;
  layer.xCurrentTime = CurrentTime;
  layer.xGetLastError = GetLastError;
  layer.xCurrentTimeInt64 = CurrentTimeInt64;
  return layer;
}

}  // namespace

bool Armed() { return Current().mode != Mode::Off; }

bool AllowWrite() {
  State& s = Current();
  if (s.mode == Mode::Off) return true;
  // Numbering starts at 1, before the checks. With kill-at=3, writes 1 and 2 pass and the process
  // dies before the third is made; with full-from=3, the third and all later ones return false.
  ++s.count;
  if (s.mode == Mode::KillAt && s.count == s.at) std::raise(SIGKILL);
  return !(s.mode == Mode::FullFrom && s.count >= s.at);
}

bool Configure(std::string_view fault) {
  State& s = S();
  // Resetting before parsing restarts the count at 0 and leaves the fault disarmed on each path
  // that returns false.
  s = State{};
  s.configured = true;
  for (auto [prefix, mode] : {std::pair{kKillAt, Mode::KillAt}, std::pair{kFullFrom, Mode::FullFrom}}) {
    if (!fault.starts_with(prefix)) continue;
    const std::string_view number = fault.substr(prefix.size());
    long long n = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // The number must fill the rest of the text and be at least 1: "kill-at=", "kill-at=3x",
    // "kill-at=0" and a number too large for long long are all refused.
    if (ec != std::errc() || end != number.data() + number.size() || n < 1) return false;
    s.mode = mode;
    s.at = n;
    return true;
  }
  // No prefix matched: only the empty text, which means no fault, counts as understood.
  return fault.empty();
}

const char* SqliteLayer() {
  // Static because SQLite keeps the pointer it is given and does not copy the struct.
  static sqlite3_vfs layer = MakeLayer();
  // The 0 keeps the default layer as the default, so only connections that ask for this one by
  // name are counted. If registering fails the function returns null.
  static const bool registered = sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
  return registered ? kLayerName : nullptr;
}

}  // namespace engine::write_faults
