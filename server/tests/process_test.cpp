// The executable itself: the listening line, a clean stop on SIGTERM, and clear exit messages
// for a taken port and a database that cannot be opened.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "database.h"

#include "raw_socket.h"
#include "server_fixture.h"

namespace server_test {
namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // standard output and error, together
};

Child Start(const std::vector<std::string>& arguments) {
  int pipes[2];
  if (::pipe(pipes) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipes[1], 1);
    ::dup2(pipes[1], 2);
    ::close(pipes[0]);
    std::vector<char*> argv{const_cast<char*>(PICTUREPLAY_SERVER_BINARY)};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipes[1]);
  return {pid, pipes[0]};
}

// Reads until the text appears or the stream ends.
std::string ReadUntil(int fd, const std::string& wanted) {
  std::string text;
  std::array<char, 256> buffer;
  while (text.find(wanted) == std::string::npos) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n <= 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
  }
  return text;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class Executable : public testing::Test {
 protected:
  Executable() : store_(Backend::Sqlite) {}
  TestStore store_;
};

TEST_F(Executable, LogsEachRequestAndStopsCleanlyOnSigterm) {
  Child child = Start({"--listen", "127.0.0.1:0", "--database", store_.target(), "--content", PICTUREPLAY_SERVER_CONTENT});
  const std::string start = ReadUntil(child.out, "\n");
  const std::string marker = "listening on http://127.0.0.1:";
  const size_t at = start.find(marker);
  ASSERT_NE(at, std::string::npos) << start;
  const int port = std::stoi(start.substr(at + marker.size()));

  httplib::Client client("127.0.0.1", port);
  const auto answer = client.Post(protocol::kCountPath, "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "0;");
  const std::string line = std::string("POST ") + protocol::kCountPath + " 200";
  const std::string logged = ReadUntil(child.out, line);
  EXPECT_NE(logged.find(line), std::string::npos) << logged;

  // A newline smuggled into the path once wrote a line of its own.
  RawSocket forger(port);
  forger.Send("GET /x%0Apictureplay-server:%20stopped HTTP/1.1\r\nHost: t\r\n\r\n");
  ASSERT_TRUE(forger.Receive(std::chrono::seconds(5)).starts_with("HTTP/1.1 404"));
  const std::string forged = ReadUntil(child.out, " 404 ");
  EXPECT_NE(forged.find("GET /x%0Apictureplay-server:%20stopped 404"), std::string::npos) << forged;

  ::kill(child.pid, SIGTERM);
  const std::string stop = ReadUntil(child.out, "stopped\n");
  EXPECT_NE(stop.find("pictureplay-server: stopped"), std::string::npos) << stop;
  EXPECT_EQ(Wait(child.pid), 0);
  ::close(child.out);
}

TEST_F(Executable, ExitsWithAReasonItCannotStartFor) {
  RunningServer holder(TestOptions(store_.target()));
  const std::string taken = "127.0.0.1:" + std::to_string(holder.port());
  TestStore other(Backend::Sqlite);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"--listen", taken, "--database", other.target(), "--content", PICTUREPLAY_SERVER_CONTENT},
       "cannot listen on " + taken + ": the port is taken"},
      {{"--listen", "127.0.0.1:0", "--database", (other.folder() / "no" / "such" / "dir.sqlite").string(), "--content",
        PICTUREPLAY_SERVER_CONTENT},
       "cannot open the SQLite database"},
      {{"--listen", "127.0.0.1:0", "--database", "postgresql://nobody:secret@127.0.0.1:1/none", "--content",
        PICTUREPLAY_SERVER_CONTENT},
       "cannot open the PostgreSQL database"},
      {{"--listen", "nowhere", "--database", other.target(), "--content", PICTUREPLAY_SERVER_CONTENT}, "--listen wants HOST:PORT"},
      {{"--database", other.target()}, "usage: pictureplay-server"},
      // Devices would be handed picture addresses on 0.0.0.0.
      {{"--listen", "0.0.0.0:0", "--database", other.target(), "--content", PICTUREPLAY_SERVER_CONTENT},
       "give --public-url"},
      {{"--listen", "127.0.0.1:0", "--database", other.target(), "--content", PICTUREPLAY_SERVER_CONTENT,
        "--public-url", "ftp://x"},
       "--public-url wants an http:// or https:// address"},
  };
  for (const Case& c : cases) {
    Child child = Start(c.arguments);
    const std::string output = ReadUntil(child.out, "\n");
    // One that started after all is stopped, and then fails the exit-status check.
    ::kill(child.pid, SIGTERM);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    // The connection string's password is never repeated.
    EXPECT_EQ(output.find("secret"), std::string::npos) << output;
    EXPECT_NE(Wait(child.pid), 0) << output;
    ::close(child.out);
  }
}

// Every process once ran the whole schema at start: of 32 started together on a new PostgreSQL
// database, 8 died on "duplicate key" or "already exists".
class Migrations : public testing::TestWithParam<Backend> {};

TEST_P(Migrations, EightServersStartedTogetherOnANewDatabaseAllComeUp) {
  if (GetParam() == Backend::Postgres && !PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL test cluster";
  TestStore store(GetParam());
  std::vector<Child> children;
  for (int i = 0; i < 8; ++i) {
    children.push_back(Start({"--listen", "127.0.0.1:0", "--database", store.target(), "--content",
                              PICTUREPLAY_SERVER_CONTENT, "--request-log", "off"}));
  }
  for (Child& child : children) {
    const std::string start = ReadUntil(child.out, "\n");
    EXPECT_NE(start.find("listening on"), std::string::npos) << start;
    ::kill(child.pid, SIGTERM);
  }
  for (Child& child : children) {
    EXPECT_EQ(Wait(child.pid), 0);
    ::close(child.out);
  }
  EXPECT_EQ(store.Value("SELECT COUNT(*) FROM schema_version"), std::to_string(server::Migrations().size()));
  EXPECT_EQ(store.Value("SELECT MAX(version) FROM schema_version"), std::to_string(server::Migrations().back().version));
}

// A database made before versions were recorded has the first tables and players in them.
TEST_P(Migrations, ADatabaseFromBeforeVersionsKeepsItsPlayers) {
  if (GetParam() == Backend::Postgres && !PostgresAvailable()) GTEST_SKIP() << "no PostgreSQL test cluster";
  TestStore store(GetParam());
  ASSERT_EQ(store.Sql(server::Migrations().front().sql), "");
  ASSERT_EQ(store.Sql("UPDATE player_numbers SET issued = 1; "
                      "INSERT INTO players (id, name, app, level, points) VALUES (1, 'Player0001', 'PicturePlay', 3, 7)"),
            "");
  RunningServer running(TestOptions(store.target()));
  httplib::Client client = running.Client();
  const auto scored = client.Post(protocol::kScorePath, "ArtacakMiktar=2&KarakterAdi=Player0001&Level=3",
                                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(scored);
  EXPECT_EQ(scored->status, 200);
  const auto best = client.Post(protocol::kBestPath, "", "application/x-www-form-urlencoded");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->body, "1;3;Player0001;9;");
  EXPECT_EQ(client.Post(protocol::kCountPath, "", "application/x-www-form-urlencoded")->body, "1;");
}

INSTANTIATE_TEST_SUITE_P(Stores, Migrations, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
