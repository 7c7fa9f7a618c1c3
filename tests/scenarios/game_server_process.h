// The real game server as a child process on a free loopback port, with its own database in a
// folder of the test, stopped (SIGTERM, then waited for) when the object ends.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenariotest {

class GameServerProcess {
 public:
  explicit GameServerProcess(const std::filesystem::path& folder) {
    const std::string database = (folder / "server.db").string();
    int pipes[2];
    if (::pipe(pipes) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipes[1], 1);
      ::dup2(pipes[1], 2);
      ::close(pipes[0]);
      std::vector<std::string> args{PICTUREPLAY_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database", database,
                                    "--content", PICTUREPLAY_SERVER_CONTENT};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pipes[1]);
    out_ = pipes[0];
    // The first line names the address it listens on.
    std::string text;
    std::array<char, 256> buffer;
    const std::string marker = "listening on ";
    while (text.find('\n', text.find(marker) == std::string::npos ? text.size() : text.find(marker)) ==
           std::string::npos) {
      const ssize_t n = ::read(out_, buffer.data(), buffer.size());
      if (n <= 0) break;
      text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    const auto at = text.find(marker);
    if (at == std::string::npos) throw std::runtime_error("the game server did not start: " + text);
    const auto end = text.find('\n', at);
    url_ = text.substr(at + marker.size(), end - at - marker.size());
  }
  ~GameServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  // The base address, e.g. "http://127.0.0.1:40123".
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string url_;
};

}  // namespace scenariotest
