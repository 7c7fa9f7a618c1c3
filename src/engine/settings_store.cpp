// The settings store on SQLite: one table of (key, kind, value) in write-ahead-log mode, reached
// only through prepared statements, each write committed on its own.
#include "platform/settings_store.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Kind : int { Int = 0, Float = 1, Text = 2 };
constexpr const char* kKindNames[] = {"int", "float", "text"};

constexpr const char* kMemory = ":memory:";
constexpr const char* kDamagedSuffix = ".damaged-";
// A store file is accompanied by these while open; they belong with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// The value column has no declared type, hence no affinity: a text such as "12" stays a text.
// synchronous=NORMAL in WAL mode keeps every commit across a killed process; power loss is
// what Save's checkpoint is for.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value);";

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

// One open connection with its statements. Members are destroyed in reverse order, so the
// statements are finalized before the connection closes.
struct Store {
  Db db;
  Stmt get;
  Stmt put;
  Stmt erase;
  Stmt eraseAll;
  Stmt all;
};

struct Opened {
  std::unique_ptr<Store> store;
  int rc = SQLITE_OK;
  std::string error;
};

std::unique_ptr<Store>& Slot() {
  static std::unique_ptr<Store> store;
  return store;
}

int Prepare(sqlite3* db, const char* sql, Stmt& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

// Reads the first page, which is where a file that is not a store shows itself; quick_check
// then catches a store whose inner pages are broken.
int Check(sqlite3* db) {
  Stmt check;
  int rc = Prepare(db, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return rc;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  return text != nullptr && std::string_view(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

Opened Connect(const std::string& where) {
  Opened out;
  sqlite3* raw = nullptr;
  out.rc = sqlite3_open_v2(where.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  auto store = std::make_unique<Store>();
  store->db.reset(raw);
  auto fail = [&](int rc) {
    out.rc = rc;
    out.error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return std::move(out);
  };
  if (out.rc != SQLITE_OK) return fail(out.rc);
  sqlite3_busy_timeout(raw, 1000);
  if (int rc = sqlite3_exec(raw, kSetup, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return fail(rc);
  }
  if (int rc = Check(raw); rc != SQLITE_OK) return fail(rc);
  const std::pair<const char*, Stmt*> statements[] = {
      {"SELECT kind, value FROM settings WHERE key = ?1", &store->get},
      {"INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", &store->put},
      {"DELETE FROM settings WHERE key = ?1", &store->erase},
      {"DELETE FROM settings", &store->eraseAll},
      {"SELECT key, kind, value FROM settings ORDER BY key", &store->all},
  };
  for (const auto& [sql, stmt] : statements) {
    if (int rc = Prepare(raw, sql, *stmt); rc != SQLITE_OK) return fail(rc);
  }
  out.store = std::move(store);
  return out;
}

Store* Active() {
  auto& slot = Slot();
  if (!slot) {
    Opened opened = Connect(kMemory);
    if (!opened.store) {
      Log::Error("settings store: cannot start a memory store (" + opened.error + ")");
      return nullptr;
    }
    slot = std::move(opened.store);
  }
  return slot.get();
}

// A busy or full store is not a damaged one: setting it aside would lose good settings.
bool LooksDamaged(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
      return false;
    default:
      return true;
  }
}

std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

fs::path WithSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

// Renames the store file (and its log files) out of the way; nothing is deleted.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
  const std::string base = kDamagedSuffix + TimeStamp();
  fs::path aside = WithSuffix(file, base);
  for (int n = 1; fs::exists(aside); ++n) aside = WithSuffix(file, base + "-" + std::to_string(n));
  std::error_code ec;
  fs::rename(file, aside, ec);
  for (const char* companion : kCompanions) {
    const fs::path from = WithSuffix(file, companion);
    if (!ec && fs::exists(from)) fs::rename(from, WithSuffix(aside, companion), ec);
  }
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  return aside;
}

// Keeps a cached statement's key bound for one use and resets it however the use ends.
class Use {
 public:
  Use(sqlite3_stmt* stmt, std::string_view key) : stmt_(stmt) {
    sqlite3_bind_text(stmt, 1, key.data() != nullptr ? key.data() : "",
                      static_cast<int>(key.size()), SQLITE_STATIC);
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

void Fault(std::string_view what, std::string_view key, sqlite3_stmt* stmt) {
  Log::Error("settings store: cannot " + std::string(what) + " '" + std::string(key) + "' (" +
             sqlite3_errmsg(sqlite3_db_handle(stmt)) + ")");
}

template <class Bind>
void Put(std::string_view key, Kind kind, Bind bindValue) {
  Store* store = Active();
  if (store == nullptr) return;
  Use use(store->put.get(), key);
  sqlite3_bind_int(use.get(), 2, static_cast<int>(kind));
  bindValue(use.get());
  if (sqlite3_step(use.get()) != SQLITE_DONE) Fault("write", key, use.get());
}

template <class T, class Read>
T Get(std::string_view key, Kind kind, T absent, Read readValue) {
  Store* store = Active();
  if (store == nullptr) return absent;
  Use use(store->get.get(), key);
  const int rc = sqlite3_step(use.get());
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(use.get(), 0) == static_cast<int>(kind)) return readValue(use.get());
  } else if (rc != SQLITE_DONE) {
    Fault("read", key, use.get());
  }
  return absent;
}

std::string TextColumn(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Floats are kept as their bit pattern because SQLite stores a NaN REAL as NULL.
float FloatColumn(sqlite3_stmt* stmt, int column) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(stmt, column)));
}

}  // namespace

int Settings::GetInt(std::string_view key, int absent) {
  return Get(key, Kind::Int, absent, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 1); });
}

void Settings::SetInt(std::string_view key, int value) {
  Put(key, Kind::Int, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

float Settings::GetFloat(std::string_view key, float absent) {
  return Get(key, Kind::Float, absent, [](sqlite3_stmt* s) { return FloatColumn(s, 1); });
}

void Settings::SetFloat(std::string_view key, float value) {
  Put(key, Kind::Float,
      [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(value)); });
}

std::string Settings::GetString(std::string_view key, std::string absent) {
  return Get(key, Kind::Text, std::move(absent),
             [](sqlite3_stmt* s) { return TextColumn(s, 1); });
}

void Settings::SetString(std::string_view key, std::string_view value) {
  Put(key, Kind::Text, [&](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data() != nullptr ? value.data() : "",
                      static_cast<int>(value.size()), SQLITE_STATIC);
  });
}

bool Settings::HasKey(std::string_view key) {
  Store* store = Active();
  if (store == nullptr) return false;
  Use use(store->get.get(), key);
  return sqlite3_step(use.get()) == SQLITE_ROW;
}

void Settings::DeleteKey(std::string_view key) {
  Store* store = Active();
  if (store == nullptr) return;
  Use use(store->erase.get(), key);
  if (sqlite3_step(use.get()) != SQLITE_DONE) Fault("delete", key, use.get());
}

void Settings::DeleteAll() {
  Store* store = Active();
  if (store == nullptr) return;
  sqlite3_stmt* stmt = store->eraseAll.get();
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    Log::Error(std::string("settings store: cannot delete all keys (") +
               sqlite3_errmsg(store->db.get()) + ")");
  }
  sqlite3_reset(stmt);
}

void Settings::Save() {
  Store* store = Active();
  if (store == nullptr) return;
  // A checkpoint syncs the log and copies it into the store file.
  const int rc = sqlite3_wal_checkpoint_v2(store->db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("settings store: cannot save (") + sqlite3_errmsg(store->db.get()) +
               ")");
  }
}

bool Settings::Open(const fs::path& file) {
  Slot().reset();
  const std::string name = file.string();
  Opened opened = Connect(name);
  if (!opened.store && LooksDamaged(opened.rc) && fs::is_regular_file(file)) {
    std::string renameError;
    if (auto aside = SetAside(file, renameError)) {
      Log::Error("settings store '" + name + "' is damaged (" + opened.error + "); set aside as '" +
                 aside->string() + "', starting a fresh store");
      opened = Connect(name);
    } else {
      opened.error += "; cannot set it aside: " + renameError;
    }
  }
  if (!opened.store) {
    Log::Error("settings store '" + name + "' cannot be opened (" + opened.error +
               "); settings are kept in memory only");
    UseMemory();
    return false;
  }
  Slot() = std::move(opened.store);
  return true;
}

void Settings::UseMemory() {
  Slot().reset();
  Active();
}

void Settings::Close() { Slot().reset(); }

std::string Settings::DumpJson() {
  nlohmann::json out = nlohmann::json::object();
  Store* store = Active();
  if (store == nullptr) return out.dump();
  sqlite3_stmt* stmt = store->all.get();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const int kind = sqlite3_column_int(stmt, 1);
    nlohmann::json value;
    switch (static_cast<Kind>(kind)) {
      case Kind::Int: value = sqlite3_column_int(stmt, 2); break;
      case Kind::Float: value = FloatColumn(stmt, 2); break;
      case Kind::Text: value = TextColumn(stmt, 2); break;
      default: continue;  // a row no writer of ours makes
    }
    out[TextColumn(stmt, 0)] = {{"kind", kKindNames[kind]}, {"value", std::move(value)}};
  }
  sqlite3_reset(stmt);
  // Keys and texts are arbitrary bytes; invalid UTF-8 is replaced rather than thrown over.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
