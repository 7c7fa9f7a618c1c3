// The storage the scoreboard runs on: one interface over SQLite and PostgreSQL. Queries are
// written once, in SQL both understand, with "$1", "$2"... placeholders; each is prepared once
// per connection and only ever run with bound values.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

// A statement known to every backend; its index picks the prepared statement.
struct Query {
  int index;
  const char* sql;
};

using Value = std::variant<std::int64_t, std::string>;
// Rows of text cells: both backends can hand back any column as text.
using Rows = std::vector<std::vector<std::string>>;

// A failure of the store itself (lost connection, disk full): the request answers 500.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  virtual ~Database() = default;
  // Runs one prepared statement with these values; safe to call from many threads.
  virtual Rows Run(const Query& query, const std::vector<Value>& values) = 0;
};

// Opens "postgresql://..." (or "postgres://...") with libpq, anything else as an SQLite file.
// Brings the schema up to date first. Throws DatabaseError with a reason fit for the exit message.
std::unique_ptr<Database> OpenDatabase(const std::string& target, const std::vector<Query>& queries);

std::unique_ptr<Database> OpenSqlite(const std::string& path, const std::vector<Query>& queries);
std::unique_ptr<Database> OpenPostgres(const std::string& conninfo, const std::vector<Query>& queries,
                                       int connections);

// One step of the schema. Each is applied once, in version order, inside one transaction with
// the row that records it in "schema_version"; a lock (SQLite's write lock, a PostgreSQL
// advisory lock) lets only one process migrate at a time, so servers started together on a
// new database all come up.
struct Migration {
  int version;
  const char* name;
  const char* sql;
};
const std::vector<Migration>& Migrations();

inline constexpr const char* kSchemaVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, name TEXT NOT NULL)";
// Other versions in one database: on PostgreSQL every server of the installation takes this
// advisory lock while it migrates.
inline constexpr long long kMigrationLock = 0x5069637475726550;

}  // namespace server
