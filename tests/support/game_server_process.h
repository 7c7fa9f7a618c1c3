// The real game server (pictureplay-server) as a child process on a free loopback port, with
// a throw-away SQLite store and the content folder of the source tree; stopped with SIGTERM.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace test_support {

class GameServerProcess {
 public:
  GameServerProcess() {
    const std::string database = (store_ / "scores.sqlite").string();
    int pipes[2];
    if (::pipe(pipes) != 0) {
      ADD_FAILURE() << "no pipe for the game server";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipes[1], 1);
      ::dup2(pipes[1], 2);
      ::close(pipes[0]);
      std::vector<std::string> args = {PICTUREPLAY_SERVER_BINARY, "--listen", "127.0.0.1:0", "--database", database,
                                       "--content", PICTUREPLAY_SERVER_CONTENT};
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pipes[1]);
    out_ = pipes[0];
    // "pictureplay-server: listening on http://127.0.0.1:PORT"
    const std::string marker = "listening on ";
    std::string text;
    std::array<char, 256> buffer;
    auto started = [&] {
      const auto at = text.find(marker);
      return at != std::string::npos && text.find('\n', at) != std::string::npos;
    };
    while (!started()) {
      const ssize_t n = ::read(out_, buffer.data(), buffer.size());
      if (n <= 0) break;
      text.append(buffer.data(), static_cast<size_t>(n));
    }
    const auto at = text.find(marker);
    if (at == std::string::npos) {
      ADD_FAILURE() << "the game server did not start: " << text;
      return;
    }
    base_ = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
    // Its line per request is read away, so that a full pipe never holds the server up.
    drain_ = std::thread([fd = out_] {
      std::array<char, 4096> sink;
      while (::read(fd, sink.data(), sink.size()) > 0) {
      }
    });
  }
  ~GameServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (drain_.joinable()) drain_.join();
    if (out_ >= 0) ::close(out_);
  }
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  // "http://127.0.0.1:PORT", empty when it did not start.
  const std::string& base() const { return base_; }

 private:
  testsupport::TempDir store_{"server"};
  pid_t pid_ = -1;
  int out_ = -1;
  std::thread drain_;
  std::string base_;
};

}  // namespace test_support
