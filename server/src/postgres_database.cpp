// PostgreSQL backend over libpq, for several server processes sharing one database. A fixed
// pool of connections, each with every query prepared on it; a request borrows one for the
// length of one statement. Values travel as text parameters, never inside the SQL.
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "database.h"

namespace server {
namespace {

struct ConnectionDeleter {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string StatementName(int index) { return "q" + std::to_string(index); }

std::string Reason(PGconn* connection) {
  std::string reason = PQerrorMessage(connection);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
  return reason;
}

class PostgresDatabase final : public Database {
 public:
  PostgresDatabase(const std::string& conninfo, const std::vector<Query>& queries, int connections)
      : conninfo_(conninfo), queries_(queries) {
    for (int i = 0; i < connections; ++i) {
      Connection connection = Connect(i == 0);
      idle_.push_back(std::move(connection));
    }
  }

  Rows Run(const Query& query, const std::vector<Value>& values) override {
    Connection connection = Borrow();
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const Value& value : values) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        texts.push_back(std::to_string(*number));
      } else {
        texts.push_back(std::get<std::string>(value));
      }
    }
    std::vector<const char*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    Result result(PQexecPrepared(connection.get(), StatementName(query.index).c_str(),
                                 static_cast<int>(pointers.size()), pointers.data(), nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
      const std::string reason = Reason(connection.get());
      // A broken connection is replaced, so one restart of the database costs one answer.
      if (PQstatus(connection.get()) != CONNECTION_OK) {
        try {
          connection = Connect(false);
        } catch (const DatabaseError&) {
          connection.reset();
        }
      }
      GiveBack(std::move(connection));
      throw DatabaseError("postgresql: " + reason);
    }
    Rows rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.reserve(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
      auto& row = rows.emplace_back();
      for (int c = 0; c < columns; ++c) row.emplace_back(PQgetvalue(result.get(), r, c));
    }
    GiveBack(std::move(connection));
    return rows;
  }

 private:
  Connection Connect(bool applySchema) {
    Connection connection(PQconnectdb(conninfo_.c_str()));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
      throw DatabaseError(connection ? Reason(connection.get()) : "out of memory");
    }
    if (applySchema) Migrate(connection.get());
    for (const Query& query : queries_) {
      Result result(PQprepare(connection.get(), StatementName(query.index).c_str(), query.sql, 0, nullptr));
      if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw DatabaseError("cannot prepare a query: " + Reason(connection.get()));
      }
    }
    return connection;
  }

  static void Exec(PGconn* connection, const std::string& sql) {
    Result result(PQexec(connection, sql.c_str()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw DatabaseError(Reason(connection));
  }

  // Under the advisory lock, one server at a time reads the version and applies what is
  // missing; the others wait for the lock and then find nothing to do. The lock belongs to the
  // session, so a server that dies while migrating frees it with its connection.
  static void Migrate(PGconn* connection) {
    // Notices such as "relation already exists, skipping" are not worth a line each start.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    try {
      Exec(connection, "SELECT pg_advisory_lock(" + std::to_string(kMigrationLock) + ")");
    } catch (const DatabaseError& error) {
      throw DatabaseError(std::string("cannot bring the schema up to date: ") + error.what());
    }
    try {
      Exec(connection, "BEGIN");
      Exec(connection, kSchemaVersionTable);
      Result result(PQexec(connection, "SELECT COALESCE(MAX(version), 0) FROM schema_version"));
      if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) throw DatabaseError(Reason(connection));
      const int current = std::atoi(PQgetvalue(result.get(), 0, 0));
      for (const Migration& migration : Migrations()) {
        if (migration.version <= current) continue;
        Exec(connection, migration.sql);
        const std::string version = std::to_string(migration.version);
        const char* values[] = {version.c_str(), migration.name};
        Result recorded(PQexecParams(connection, "INSERT INTO schema_version (version, name) VALUES ($1, $2)", 2, nullptr,
                                     values, nullptr, nullptr, 0));
        if (!recorded || PQresultStatus(recorded.get()) != PGRES_COMMAND_OK) throw DatabaseError(Reason(connection));
      }
      Exec(connection, "COMMIT");
      Exec(connection, "SELECT pg_advisory_unlock(" + std::to_string(kMigrationLock) + ")");
    } catch (const DatabaseError& error) {
      Result rollback(PQexec(connection, "ROLLBACK"));
      Result unlock(PQexec(connection, ("SELECT pg_advisory_unlock(" + std::to_string(kMigrationLock) + ")").c_str()));
      throw DatabaseError(std::string("cannot bring the schema up to date: ") + error.what());
    }
  }

  // A connection lost for good leaves a gap in the pool; the next borrower makes a new one.
  Connection Borrow() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
    Connection connection = std::move(idle_.back());
    idle_.pop_back();
    lock.unlock();
    if (!connection) {
      try {
        connection = Connect(false);
      } catch (const DatabaseError&) {
        GiveBack(nullptr);
        throw;
      }
    }
    return connection;
  }

  void GiveBack(Connection connection) {
    {
      std::lock_guard lock(mutex_);
      idle_.push_back(std::move(connection));
    }
    available_.notify_one();
  }

  std::string conninfo_;
  std::vector<Query> queries_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<Connection> idle_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& conninfo, const std::vector<Query>& queries,
                                       int connections) {
  try {
    return std::make_unique<PostgresDatabase>(conninfo, queries, connections);
  } catch (const DatabaseError& error) {
    // The connection string may carry a password: the message names only the kind of store.
    throw DatabaseError(std::string("cannot open the PostgreSQL database: ") + error.what());
  }
}

}  // namespace server
