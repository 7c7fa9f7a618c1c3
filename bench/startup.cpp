// Start-up time of the whole game process: from starting the executable headless, straight into
// the menu (the logo's five-second wait skipped), to its first menu frame, and to the process's
// end. Every start gets empty data, cache and pictures folders, as on the first start ever, when
// the most is done (fresh settings store, the consent question).
//
// The script draws one frame of the menu and then writes the log to standard output, so the first
// byte on the pipe marks the end of that first frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kScript = "expect-scene Menu\nframes 1\ndump log /dev/stdout\n";

struct Times {
  double firstFrame = 0;
  double exit = 0;
  bool ok = false;
};

// One start of the game in folders under root; times in seconds from just before the spawn.
Times StartOnce(const std::filesystem::path& root, const std::string& script) {
  const std::string data = (root / "data").string();
  const std::string cache = (root / "cache").string();
  const std::string pictures = (root / "pictures").string();
  std::vector<std::string> args = {PP_GAME_EXECUTABLE, "--headless",     "--scene",  "Menu",
                                   "--seed",           "1",              "--data-dir", data,
                                   "--cache-dir",      cache,            "--pictures-dir", pictures,
                                   "--script",         script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);

  Times times;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  std::array<char, 4096> buffer{};
  bool first = true;
  while (true) {
    const ssize_t n = read(out[0], buffer.data(), buffer.size());
    if (n <= 0) break;
    if (first) {
      times.firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
      first = false;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  times.exit = std::chrono::duration<double>(Clock::now() - start).count();
  times.ok = !first && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return times;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The benchmark's time is the time to the first menu frame; counters give the medians of both.
void BM_StartToMenu(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pp-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const std::filesystem::path root = pattern;
  const std::string script = (root / "menu.txt").string();
  std::ofstream(script) << kScript;
  std::vector<double> firstFrames, exits;
  int run = 0;
  for (auto _ : state) {
    const std::filesystem::path folder = root / std::to_string(run++);
    const Times t = StartOnce(folder, script);
    std::filesystem::remove_all(folder);
    if (!t.ok) {
      state.SkipWithError("the game did not reach its first menu frame");
      break;
    }
    state.SetIterationTime(t.firstFrame);
    firstFrames.push_back(t.firstFrame);
    exits.push_back(t.exit);
  }
  std::filesystem::remove_all(root);
  state.counters["first_menu_frame_ms"] = 1000 * Median(firstFrames);
  state.counters["process_exit_ms"] = 1000 * Median(exits);
}

}  // namespace

BENCHMARK(BM_StartToMenu)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
