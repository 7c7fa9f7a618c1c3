// SQLite backend: one connection in write-ahead-log mode, its prepared statements kept for the
// life of the server. Requests take turns on it; SQLite would serialise the writes anyway, and
// each statement here is a few index look-ups.
#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "database.h"

namespace server {
namespace {

class SqliteDatabase final : public Database {
 public:
  SqliteDatabase(const std::string& path, const std::vector<Query>& queries) {
    try {
      Open(path, queries);
    } catch (...) {
      // C++ runs no destructor for an object whose constructor threw, so the handle and the
      // statements prepared so far are released here.
      Close();
      throw;
    }
  }
  ~SqliteDatabase() override { Close(); }

  Rows Run(const Query& query, const std::vector<Value>& values) override {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_.at(static_cast<size_t>(query.index));
    sqlite3_reset(statement);
    // A reset alone keeps the old bindings; cleared, a parameter without a new value reads as
    // NULL.
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string name = "$" + std::to_string(i + 1);
      // SQLite numbers "$" parameters by first appearance, not by their digits: the score update
      // mentions $2, $4, $3, $1 in that order, so "$1" sits at 4. Zero means the SQL has no such
      // parameter.
      const int at = sqlite3_bind_parameter_index(statement, name.c_str());
      if (at == 0) continue;
      if (const auto* number = std::get_if<std::int64_t>(&values[i])) {
        sqlite3_bind_int64(statement, at, *number);
      } else {
        const std::string& text = std::get<std::string>(values[i]);
        sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    Rows rows;
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        const std::string reason = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw DatabaseError("sqlite: " + reason);
      }
      auto& row = rows.emplace_back();
      const int columns = sqlite3_column_count(statement);
      for (int c = 0; c < columns; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        // NULL becomes an empty string; integers arrive as decimal text.
        row.emplace_back(text ? text : "");
      }
    }
    sqlite3_reset(statement);
    return rows;
  }

 private:
  void Open(const std::string& path, const std::vector<Query>& queries) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) Fail("cannot open");
    sqlite3_busy_timeout(db_, 5000);
    // Switching the journal needs the database to itself and does not wait for it: servers
    // starting together on a new file take turns here.
    for (int attempt = 0;; ++attempt) {
      try {
        Exec("PRAGMA journal_mode=WAL");
        break;
      } catch (const DatabaseError&) {
        if (sqlite3_errcode(db_) != SQLITE_BUSY || attempt >= 500) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    // With the write-ahead log, NORMAL loses nothing when the server dies, only on a power cut
    // between checkpoints.
    Exec("PRAGMA synchronous=NORMAL");
    Migrate();
    for (const Query& query : queries) {
      if (query.index != static_cast<int>(statements_.size())) throw DatabaseError("queries out of order");
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v3(db_, query.sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Fail("cannot prepare a query");
      }
      statements_.push_back(statement);
    }
  }

  // The write lock is taken before the version is read, so a second process waits (up to the
  // busy time-out) and then finds the work done.
  void Migrate() {
    Exec("BEGIN IMMEDIATE");
    try {
      Exec(kSchemaVersionTable);
      int current = 0;
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_version", -1, &statement, nullptr) !=
          SQLITE_OK) {
        Fail("cannot read the schema version");
      }
      if (sqlite3_step(statement) == SQLITE_ROW) current = sqlite3_column_int(statement, 0);
      sqlite3_finalize(statement);
      for (const Migration& migration : Migrations()) {
        if (migration.version <= current) continue;
        Exec(migration.sql);
        const std::string record = "INSERT INTO schema_version (version, name) VALUES (" +
                                   std::to_string(migration.version) + ", '" + migration.name + "')";
        Exec(record.c_str());
      }
      Exec("COMMIT");
    } catch (const DatabaseError& error) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw DatabaseError(std::string("cannot bring the schema up to date: ") + error.what());
    }
  }

  void Close() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // Copied before the free below, which releases SQLite's message.
      const std::string reason = error ? error : sqlite3_errmsg(db_);
      sqlite3_free(error);
      throw DatabaseError(reason);
    }
  }

  [[noreturn]] void Fail(const char* what) {
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    throw DatabaseError(std::string(what) + ": " + reason);
  }

  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(const std::string& path, const std::vector<Query>& queries) {
  try {
    return std::make_unique<SqliteDatabase>(path, queries);
  } catch (const DatabaseError& error) {
    throw DatabaseError("cannot open the SQLite database " + path + ": " + error.what());
  }
}

}  // namespace server
