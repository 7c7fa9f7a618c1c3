// Runs the real game binary headless with a script, for whole-app scenario tests: to its end, or
// in the background where a test can send it signals.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace testsupport {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct AppResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The game's options for a run in `dir`: its data, cache and gallery folders there.
inline std::string FolderOptions(const std::filesystem::path& dir) {
  return " --headless --data-dir '" + (dir / "data").string() + "' --cache-dir '" + (dir / "cache").string() +
         "' --pictures-dir '" + (dir / "pictures").string() + "' ";
}

// `environment` ("NAME=value ...") is set for this run only.
inline AppResult RunApp(const std::string& script, const std::string& extraArgs = "",
                        const std::filesystem::path& dir = FreshDir("run"), const std::string& environment = "") {
  const auto scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  const auto out = dir / "stdout.txt";
  const auto err = dir / "stderr.txt";
  const std::string cmd = environment + " " + std::string(PICTUREPLAY_BINARY) + FolderOptions(dir) + extraArgs +
                          " --script '" + scriptFile.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  AppResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// The game running its script in the background, as the system sees it: one process that can
// be sent signals. The shell that starts it replaces itself with the game.
class RunningApp {
 public:
  RunningApp(const std::string& script, const std::string& extraArgs, const std::filesystem::path& dir) : dir_(dir) {
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string cmd = "exec " + std::string(PICTUREPLAY_BINARY) + FolderOptions(dir) + extraArgs + " --script '" +
                            scriptFile.string() + "' > '" + (dir / "stdout.txt").string() + "' 2> '" +
                            (dir / "stderr.txt").string() + "'";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~RunningApp() {
    if (pid_ > 0 && status_ == kRunning) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  RunningApp(const RunningApp&) = delete;
  RunningApp& operator=(const RunningApp&) = delete;

  // Whether `file` appeared within `seconds` while the game still runs.
  bool WaitFor(const std::filesystem::path& file, double seconds) {
    for (double waited = 0; waited < seconds; waited += kPoll) {
      if (std::filesystem::exists(file)) return true;
      if (Finished()) return false;
      std::this_thread::sleep_for(std::chrono::duration<double>(kPoll));
    }
    return false;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // Its exit status, or -1 when a signal ended it, or when it did not end within `seconds`
  // (it is then killed).
  AppResult Wait(double seconds) {
    for (double waited = 0; waited < seconds && !Finished(); waited += kPoll)
      std::this_thread::sleep_for(std::chrono::duration<double>(kPoll));
    if (!Finished()) {
      ADD_FAILURE() << "the game did not end within " << seconds << " s";
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      status_ = -1;
    }
    return {status_, ReadAll(dir_ / "stdout.txt"), ReadAll(dir_ / "stderr.txt")};
  }

 private:
  static constexpr int kRunning = -2;
  static constexpr double kPoll = 0.05;
  bool Finished() {
    if (status_ != kRunning) return true;
    if (pid_ <= 0) {
      status_ = -1;  // never started
      return true;
    }
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int status_ = kRunning;
};

}  // namespace testsupport
