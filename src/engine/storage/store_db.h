// One SQLite connection of the settings store: its table of (key, kind, value), the prepared
// statements, whole transactions of changes, and the checks that tell a damaged file from one
// that cannot be written.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

namespace engine::storage {

struct Value {
  SettingKind kind = SettingKind::Int;
  std::int64_t number = 0;  // the integer, or a float's bit pattern (a REAL in the file)
  std::string text;
  friend bool operator==(const Value&, const Value&) = default;
};

// Every key with its value, in byte order of the keys.
using Rows = std::map<std::string, Value, std::less<>>;

// A write (a value) or a delete (none).
struct Change {
  std::string key;
  std::optional<Value> value;
};

struct Failure {
  int rc = SQLITE_OK;
  std::string reason;  // in words, naming the real fault
};

// SQLite's "not a database" and "corrupt": the only answers that mean the file itself is bad.
bool IsCorruption(int rc);

enum class Access {
  ReadWrite,  // created when absent, in write-ahead-log mode
  ReadOnly,   // reads the store and its log, writes nothing
  Immutable,  // reads the store file alone, for when even its log cannot be opened
};

class Db {
 public:
  // Opens and checks the store; `where` is a file or ":memory:".
  static std::unique_ptr<Db> Open(const std::string& where, Access access, Failure& failure);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  bool writable() const { return access_ == Access::ReadWrite; }
  // Floats that an earlier version kept as bit patterns, rewritten as REALs when the store
  // opens for writing; how many (0 when there were none or the rewrite could not be made).
  int floatsRewritten() const { return floatsRewritten_; }

  // The value at key; none when absent. A read fault sets `failure`.
  std::optional<Value> Get(std::string_view key, Failure& failure);
  std::optional<Rows> ReadAll(Failure& failure);
  // One transaction: every row deleted first when `clearAll`, then the changes in order.
  // Nothing of it is kept when it fails.
  bool Write(bool clearAll, const std::vector<Change>& changes, Failure& failure);
  // Copies the log into the store file and syncs it.
  bool Checkpoint(Failure& failure);

 private:
  struct Statements;
  Db() = default;
  sqlite3* db_ = nullptr;
  Access access_ = Access::ReadWrite;
  std::unique_ptr<Statements> stmts_;
  int floatsRewritten_ = 0;
  int RewriteFloatPatterns();
};

// Looks for damage in a store's write-ahead log that SQLite would pass over in silence: a
// header that is not one, or a frame of the log's current run that fails its checksum. A frame
// cut short at the end is what a killed write leaves and is not damage. The reason, or none.
std::optional<std::string> WalDamage(const std::filesystem::path& wal);

}  // namespace engine::storage
