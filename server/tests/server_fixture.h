// A game server on a loopback port of its own, over a fresh store: an SQLite file in a
// temporary folder, or a database of its own on the test PostgreSQL cluster (when the test
// script started one). Requests go through a cpp-httplib client.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "game_server_protocol.h"
#include "server_app.h"

namespace server_test {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

inline const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

inline bool PostgresAvailable() { return Env("PICTUREPLAY_TEST_PG_HOST") && Env("PICTUREPLAY_TEST_PG_PORT"); }

inline std::string PercentEncode(const std::string& text) {
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out.push_back(static_cast<char>(c));
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    }
  }
  return out;
}

inline std::string PostgresUrl(const std::string& database) {
  std::string url = "postgresql://";
  if (const char* user = Env("PICTUREPLAY_TEST_PG_USER")) url += PercentEncode(user) + "@";
  url += "/" + database + "?host=" + PercentEncode(Env("PICTUREPLAY_TEST_PG_HOST")) +
         "&port=" + Env("PICTUREPLAY_TEST_PG_PORT");
  return url;
}

// Runs one statement on the cluster's maintenance database; empty on success.
inline std::string PostgresAdmin(const std::string& sql) {
  PGconn* connection = PQconnectdb(PostgresUrl("postgres").c_str());
  std::string error;
  if (PQstatus(connection) != CONNECTION_OK) {
    error = PQerrorMessage(connection);
  } else {
    PGresult* result = PQexec(connection, sql.c_str());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) error = PQerrorMessage(connection);
    PQclear(result);
  }
  PQfinish(connection);
  return error;
}

// A store to start a server on, removed again when the object ends.
class TestStore {
 public:
  explicit TestStore(Backend backend) : backend_(backend) {
    static std::atomic<int> counter{0};
    const std::string unique = std::to_string(::getpid()) + "_" + std::to_string(counter++);
    folder_ = std::filesystem::temp_directory_path() / ("pp_server_test_" + unique);
    std::filesystem::create_directories(folder_);
    if (backend == Backend::Sqlite) {
      target_ = (folder_ / "scores.sqlite").string();
    } else {
      database_ = "pp_test_" + unique;
      const std::string error = PostgresAdmin("CREATE DATABASE " + database_);
      if (!error.empty()) throw std::runtime_error("cannot create a test database: " + error);
      target_ = PostgresUrl(database_);
    }
  }
  ~TestStore() {
    if (!database_.empty()) PostgresAdmin("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  const std::string& target() const { return target_; }
  const std::filesystem::path& folder() const { return folder_; }
  Backend backend() const { return backend_; }

  // Runs SQL straight on the store, as an operator (or a fault) would; empty on success.
  std::string Sql(const std::string& sql) const {
    if (backend_ == Backend::Sqlite) {
      sqlite3* db = nullptr;
      std::string error;
      if (sqlite3_open(target_.c_str(), &db) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) error = message ? message : "failed";
        sqlite3_free(message);
      } else {
        error = "cannot open";
      }
      sqlite3_close(db);
      return error;
    }
    PGconn* connection = PQconnectdb(target_.c_str());
    std::string error;
    PGresult* result = PQexec(connection, sql.c_str());
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    return error;
  }
  // The first cell of a query's answer, as text.
  std::string Value(const std::string& sql) const {
    std::string value;
    if (backend_ == Backend::Sqlite) {
      sqlite3* db = nullptr;
      sqlite3_open(target_.c_str(), &db);
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value = text ? text : "";
      }
      sqlite3_finalize(statement);
      sqlite3_close(db);
      return value;
    }
    PGconn* connection = PQconnectdb(target_.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
    PQclear(result);
    PQfinish(connection);
    return value;
  }
  // Drops the PostgreSQL database under a running server, as a lost database would look.
  void DropDatabase() const {
    if (!database_.empty()) PostgresAdmin("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  }

 private:
  Backend backend_;
  std::filesystem::path folder_;
  std::string database_;
  std::string target_;
};

inline server::Options TestOptions(const std::string& database, const std::string& content = PICTUREPLAY_SERVER_CONTENT) {
  server::Options options;
  options.host = "127.0.0.1";
  options.port = 0;
  options.database = database;
  options.content = content;
  options.threads = 16;
  // The executable's own test reads the request log; here it would only bury failures.
  options.logRequests = false;
  // One test client sends far more than one device would; the limits have a test of their own.
  options.registrationsPerMinute = 0;
  options.scoresPerMinute = 0;
  return options;
}

// The server on a thread of the test, stopped and joined when the object ends.
class RunningServer {
 public:
  explicit RunningServer(const server::Options& options) : app_(std::make_unique<server::ServerApp>(options)) {
    thread_ = std::thread([this] { app_->Run(); });
  }
  ~RunningServer() {
    app_->Stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  int port() const { return app_->port(); }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(10, 0);
    return client;
  }

 private:
  std::unique_ptr<server::ServerApp> app_;
  std::thread thread_;
};

// One server per test over a store of the backend the test is run for.
class ServerTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres && !PostgresAvailable()) {
      GTEST_SKIP() << "no PostgreSQL test cluster (scripts/test.sh starts one)";
    }
    store_ = std::make_unique<TestStore>(GetParam());
    server_ = std::make_unique<RunningServer>(TestOptions(store_->target()));
  }
  // A server of other options on the same store, for the rest of the test.
  void Restart(const server::Options& options) {
    server_.reset();
    server_ = std::make_unique<RunningServer>(options);
  }
  void TearDown() override {
    server_.reset();
    store_.reset();
  }

  struct Answer {
    int status = 0;
    std::string body;
  };

  Answer Post(const std::string& path, const std::string& form,
              const std::string& type = "application/x-www-form-urlencoded") const {
    auto client = server_->Client();
    const auto result = client.Post(path.c_str(), form, type.c_str());
    if (!result) return {0, "no answer"};
    return {result->status, result->body};
  }
  Answer Get(const std::string& path) const {
    auto client = server_->Client();
    const auto result = client.Get(path.c_str());
    if (!result) return {0, "no answer"};
    return {result->status, result->body};
  }

  // The count answer, then the registration the game sends for it; the new number. The
  // secret of the answer is kept for Score().
  long Register() {
    const Answer count = Post(protocol::kCountPath, "");
    const long number = std::stol(count.body) + 1;
    const std::string id = std::to_string(number);
    const Answer added = Post(protocol::kNewPlayerPath, "ID=" + id + "&KarakterAdi=Player000" + id + "&UygulamaAdi=PicturePlay");
    EXPECT_EQ(added.status, 200) << added.body;
    std::lock_guard lock(secretsMutex_);
    secrets_[number] = SecretOf(added.body);
    return number;
  }
  // The second field of a registration answer.
  static std::string SecretOf(const std::string& answer) {
    const size_t first = answer.find(';');
    const size_t second = first == std::string::npos ? first : answer.find(';', first + 1);
    return second == std::string::npos ? std::string() : answer.substr(first + 1, second - first - 1);
  }
  // A submission as the game sends it, with the player's secret when Register() made it.
  Answer Score(long number, int points, int level, const std::string& extra = "") const {
    std::string form = "ArtacakMiktar=" + std::to_string(points) + "&KarakterAdi=Player000" + std::to_string(number) +
                       "&Level=" + std::to_string(level);
    {
      std::lock_guard lock(secretsMutex_);
      if (const auto secret = secrets_.find(number); secret != secrets_.end()) form += "&Anahtar=" + secret->second;
    }
    return Post(protocol::kScorePath, form + extra);
  }

  mutable std::mutex secretsMutex_;
  std::map<long, std::string> secrets_;

  std::unique_ptr<TestStore> store_;
  std::unique_ptr<RunningServer> server_;
};

}  // namespace server_test
