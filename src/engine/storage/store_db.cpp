// The settings store's SQLite connection. The value column has no declared type, hence no
// affinity, so a text such as "12" stays a text. A float is a REAL, readable as it is by any
// SQLite tool, and comes back bit for bit (a float widens to a double exactly); only a NaN,
// which SQLite would turn into NULL, is kept as its 32-bit pattern in an integer. Stores of
// earlier versions kept every float that way: such rows are read as they are, and rewritten as
// REALs in one transaction the first time the store is opened for writing.
#include "engine/storage/store_db.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <iterator>
#include <utility>

#include "engine/storage/kept_writes.h"
#include "engine/storage/write_faults.h"
#include "platform/cxx_compat.h"

namespace engine::storage {
namespace {

constexpr const char* kMemory = ":memory:";

// synchronous=NORMAL in WAL mode keeps every commit across a killed process; power loss is what
// the checkpoint is for.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value);";

constexpr int kBusyMillis = 1000;

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

int Prepare(sqlite3* db, const char* sql, Stmt& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

bool Fail(sqlite3* db, int rc, Failure& failure) {
  failure.rc = rc;
  failure.reason = db != nullptr && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return false;
}

// Reads the first page, which is where a file that is not a store shows itself; quick_check
// then catches a store whose inner pages are broken, and its answer is the reason given.
bool Check(sqlite3* db, Failure& failure) {
  Stmt check;
  int rc = Prepare(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return Fail(db, rc, failure);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return Fail(db, rc, failure);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  const std::string answer = text != nullptr ? text : "";
  if (answer == "ok") return true;
  failure.rc = SQLITE_CORRUPT;
  failure.reason = std::string(sqlite3_errstr(SQLITE_CORRUPT)) + " (" + answer + ")";
  return false;
}

// A file name as a URI path: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& file, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : file) {
    if (c == '%' || c == '?' || c == '#' || c < ' ' || c >= 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + query;
}

// Keeps a cached statement's key bound for one use and resets it however the use ends.
class Use {
 public:
  Use(sqlite3_stmt* stmt, std::string_view key) : stmt_(stmt) {
    sqlite3_bind_text(stmt, 1, key.data() != nullptr ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
  }
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

std::string TextColumn(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

float PatternFloat(std::int64_t bits) { return cxx::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
std::int64_t FloatPattern(float value) { return cxx::bit_cast<std::uint32_t>(value); }

// A float row: a REAL, or the 32-bit pattern of a NaN or of an earlier version's float. A REAL
// no float can hold (written by another tool) reads as the infinity it is nearest to.
std::optional<std::int64_t> FloatColumn(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return static_cast<std::uint32_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: {
      const double real = sqlite3_column_double(stmt, column);
      constexpr double kLargest = std::numeric_limits<float>::max();
      if (real > kLargest) return FloatPattern(std::numeric_limits<float>::infinity());
      if (real < -kLargest) return FloatPattern(-std::numeric_limits<float>::infinity());
      return FloatPattern(static_cast<float>(real));
    }
    default: return std::nullopt;
  }
}

std::optional<Value> ValueColumns(sqlite3_stmt* stmt, int kindColumn) {
  Value v;
  const int kind = sqlite3_column_int(stmt, kindColumn);
  switch (kind) {
    // All 64 bits, so that a bounded read sees a number too large for an int as it is.
    case static_cast<int>(SettingKind::Int): v.number = sqlite3_column_int64(stmt, kindColumn + 1); break;
    case static_cast<int>(SettingKind::Float): {
      const auto pattern = FloatColumn(stmt, kindColumn + 1);
      if (!pattern) return std::nullopt;  // a row no writer of ours makes
      v.number = *pattern;
      break;
    }
    case static_cast<int>(SettingKind::Text): v.text = TextColumn(stmt, kindColumn + 1); break;
    default: return std::nullopt;  // a row no writer of ours makes
  }
  v.kind = static_cast<SettingKind>(kind);
  return v;
}

}  // namespace

struct Db::Statements {
  Stmt get, put, erase, eraseAll, all;
};

bool IsCorruption(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

std::unique_ptr<Db> Db::Open(const std::string& where, Access access, Failure& failure) {
  std::unique_ptr<Db> out(new Db);
  out->access_ = access;
  std::string name = where;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (access != Access::ReadWrite) flags = SQLITE_OPEN_READONLY;
  if (access == Access::Immutable) {
    name = FileUri(where, "?immutable=1");
    flags |= SQLITE_OPEN_URI;
  }
  const char* layer = where != kMemory && write_faults::Armed() ? write_faults::SqliteLayer() : nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &out->db_, flags, layer);
  if (out->db_ != nullptr) sqlite3_extended_result_codes(out->db_, 1);
  if (rc != SQLITE_OK) {
    Fail(out->db_, rc, failure);
    return nullptr;
  }
  sqlite3_busy_timeout(out->db_, kBusyMillis);
  if (access == Access::ReadWrite) {
    // An empty write transaction finds out now whether writes will be refused (a shared-memory
    // file SQLite could only open read-only, say), not at the first save.
    for (const char* sql : {kSetup, "BEGIN IMMEDIATE; ROLLBACK;"}) {
      if (int setup = sqlite3_exec(out->db_, sql, nullptr, nullptr, nullptr); setup != SQLITE_OK) {
        Fail(out->db_, setup, failure);
        return nullptr;
      }
    }
  }
  if (!Check(out->db_, failure)) return nullptr;
  out->stmts_ = std::make_unique<Statements>();
  const std::pair<const char*, Stmt*> statements[] = {
      {"SELECT kind, value FROM settings WHERE key = ?1", &out->stmts_->get},
      {"INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", &out->stmts_->put},
      {"DELETE FROM settings WHERE key = ?1", &out->stmts_->erase},
      {"DELETE FROM settings", &out->stmts_->eraseAll},
      {"SELECT key, kind, value FROM settings ORDER BY key", &out->stmts_->all},
  };
  for (const auto& [sql, stmt] : statements) {
    if (int prepared = Prepare(out->db_, sql, *stmt); prepared != SQLITE_OK) {
      Fail(out->db_, prepared, failure);
      return nullptr;
    }
  }
  if (access == Access::ReadWrite) out->floatsRewritten_ = out->RewriteFloatPatterns();
  return out;
}

int Db::RewriteFloatPatterns() {
  // The rows of an earlier version, read through the one reader so they come out as they did.
  std::vector<Change> changes;
  Stmt old;
  if (Prepare(db_, "SELECT key, kind, value FROM settings WHERE kind = 1 AND typeof(value) = 'integer'", old) !=
      SQLITE_OK)
    return 0;
  while (sqlite3_step(old.get()) == SQLITE_ROW) {
    auto value = ValueColumns(old.get(), 1);
    if (value && !std::isnan(PatternFloat(value->number))) changes.push_back({TextColumn(old.get(), 0), std::move(value)});
  }
  old.reset();
  if (changes.empty()) return 0;
  // All or none: a store cut off half-way still reads every float, and tries again next time.
  Failure failure;
  if (!Write(false, changes, failure)) return 0;
  return static_cast<int>(changes.size());
}

Db::~Db() {
  stmts_.reset();  // statements go before the connection they belong to
  sqlite3_close_v2(db_);
}

std::optional<Value> Db::Get(std::string_view key, Failure& failure) {
  Use use(stmts_->get.get(), key);
  const int rc = sqlite3_step(use.get());
  if (rc == SQLITE_ROW) return ValueColumns(use.get(), 0);
  if (rc != SQLITE_DONE) Fail(db_, rc, failure);
  return std::nullopt;
}

std::optional<Rows> Db::ReadAll(Failure& failure) {
  Rows rows;
  sqlite3_stmt* stmt = stmts_->all.get();
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (auto value = ValueColumns(stmt, 1)) rows.emplace(TextColumn(stmt, 0), std::move(*value));
  }
  const bool ok = rc == SQLITE_DONE || Fail(db_, rc, failure);
  sqlite3_reset(stmt);
  if (!ok) return std::nullopt;
  return rows;
}

bool Db::Write(bool clearAll, const std::vector<Change>& changes, Failure& failure) {
  auto step = [&](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    return rc == SQLITE_DONE || Fail(db_, rc, failure);
  };
  auto run = [&] {
    if (int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      return Fail(db_, rc, failure);
    }
    if (clearAll) {
      const bool ok = step(stmts_->eraseAll.get());
      sqlite3_reset(stmts_->eraseAll.get());
      if (!ok) return false;
    }
    for (const Change& change : changes) {
      if (!change.value) {
        Use use(stmts_->erase.get(), change.key);
        if (!step(use.get())) return false;
        continue;
      }
      const Value& v = *change.value;
      Use use(stmts_->put.get(), change.key);
      sqlite3_bind_int(use.get(), 2, static_cast<int>(v.kind));
      if (v.kind == SettingKind::Text) {
        sqlite3_bind_text(use.get(), 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
      } else if (v.kind == SettingKind::Float && !std::isnan(PatternFloat(v.number))) {
        sqlite3_bind_double(use.get(), 3, PatternFloat(v.number));
      } else {
        sqlite3_bind_int64(use.get(), 3, v.number);
      }
      if (!step(use.get())) return false;
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || Fail(db_, rc, failure);
  };
  const bool ok = run();
  if (!ok && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (ok) WriteKept();
  return ok;
}

bool Db::Checkpoint(Failure& failure) {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return rc == SQLITE_OK || Fail(db_, rc, failure);
}

// ---- the write-ahead log's own format: a 32-byte header, then frames of a 24-byte header and
// one page. Words are big-endian; the checksums run over 32-bit words in the byte order the
// header's magic names, each frame's continuing from the one before.

namespace {

constexpr std::uint32_t kWalMagic = 0x377f0682;  // 0x377f0683 names big-endian checksums
constexpr std::uint32_t kWalVersion = 3007000;
constexpr std::size_t kWalHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t Big(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

struct Sum {
  std::uint32_t s0 = 0, s1 = 0;
  friend bool operator==(Sum, Sum) = default;
};

Sum Checksum(const unsigned char* p, std::size_t n, bool bigEndian, Sum sum) {
  for (std::size_t i = 0; i + 8 <= n; i += 8) {
    std::uint32_t a = Big(p + i), b = Big(p + i + 4);
    if (!bigEndian) {
      a = __builtin_bswap32(a);
      b = __builtin_bswap32(b);
    }
    sum.s0 += a + sum.s1;
    sum.s1 += b + sum.s0;
  }
  return sum;
}

bool PageSizeValid(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

std::optional<std::string> WalDamage(const std::filesystem::path& wal) {
  std::ifstream in(wal, std::ios::binary);
  if (!in) return std::nullopt;  // absent or unreadable: SQLite will say so itself
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < kWalHeader) return std::nullopt;  // empty, or a header cut short by a kill
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::uint32_t magic = Big(p);
  // SQLite stores 65536 as 1.
  const std::uint32_t pageSize = Big(p + 8) == 1 ? 65536 : Big(p + 8);
  if ((magic & ~1u) != kWalMagic || Big(p + 4) != kWalVersion || !PageSizeValid(pageSize)) {
    return "its header is not that of a write-ahead log";
  }
  const bool bigEndian = (magic & 1u) != 0;
  Sum sum = Checksum(p, 24, bigEndian, {});
  if (sum != Sum{Big(p + 24), Big(p + 28)}) return "its header fails its checksum";
  const std::uint32_t salt1 = Big(p + 16), salt2 = Big(p + 20);
  bool oldRun = false;
  std::size_t index = 0;
  for (std::size_t at = kWalHeader; at + kFrameHeader + pageSize <= bytes.size(); at += kFrameHeader + pageSize) {
    const unsigned char* frame = p + at;
    ++index;
    if (Big(frame + 8) != salt1 || Big(frame + 12) != salt2) {
      oldRun = true;  // frames of an earlier run of the log, left after a restart
      continue;
    }
    if (oldRun) return "frame " + std::to_string(index) + " follows frames of an earlier run";
    Sum expected = Checksum(frame, 8, bigEndian, sum);
    expected = Checksum(frame + kFrameHeader, pageSize, bigEndian, expected);
    const Sum stored{Big(frame + 16), Big(frame + 20)};
    if (expected != stored) return "frame " + std::to_string(index) + " fails its checksum";
    sum = stored;
  }
  return std::nullopt;
}

}  // namespace engine::storage
