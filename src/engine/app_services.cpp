// Application services on POSIX: per-user folders, whole-file I/O with atomic rewrites, the
// browser opener, and the quit, stop-signal and background requests.
#include "platform/app_services.h"

#include <fcntl.h>
#include <signal.h>
#include <pwd.h>
#include <semaphore.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/log_text.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/browser.h"
#endif
#include "engine/storage/kept_writes.h"
#include "engine/storage/write_faults.h"
#include "engine/world.h"
#include "platform/config.h"
#include "platform/log.h"
#include "game_server_protocol.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "PicturePlay";
// WriteFile's temporaries: "." + the file's name + kTempMarker + six characters from mkstemp.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;
constexpr std::chrono::seconds kStaleAfter{60};
constexpr const char* kStaleRemovedLog = "removed a temporary file left by an interrupted write: ";
constexpr const char* kBrowserOpener = "xdg-open";
constexpr const char* kBrowserPackage = "xdg-utils";

struct Folder {
  const char* xdgVariable;
  const char* underHome;
  std::optional<fs::path> chosen;
  bool prepared = false;
};

struct State {
  Folder data{"XDG_DATA_HOME", ".local/share", {}};
  Folder cache{"XDG_CACHE_HOME", ".cache", {}};
  bool networkReachable = true;
  bool browserEnabled = false;
  bool quitRequested = false;
  bool backgroundRequested = false;
  bool inBackground = false;
  bool mobile = false;
  std::vector<std::string> openedUrls;
};

// Set by the stop-signal handler, which may touch nothing else (posting the semaphore is one
// of the few calls a handler may make).
volatile std::sig_atomic_t stopSignalled = 0;
sem_t stopPosted;
[[maybe_unused]] bool watchdogReady = false;  // set once, before any handler can run

// How long a stop signal waits for the frame loop to come back and end the app in order.
constexpr std::chrono::seconds kStopGrace{3};
constexpr char kStuckLine[] =
    "pictureplay: the game did not come back to the stop signal within 3 seconds; stopped without closing\n";

// Whatever the frame loop is doing, a stop signal ends the process. Every write to the settings
// store and every file rewrite is complete on disk when it returns, so stopping here loses only
// what was in the middle of being changed; nothing more is written from this thread, because
// the stuck main thread may be in the middle of the store or the files itself.
[[maybe_unused]] void StopWatchdog() {
  while (sem_wait(&stopPosted) != 0) {
    if (errno != EINTR) return;
  }
  std::this_thread::sleep_for(kStopGrace);
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kStuckLine, sizeof kStuckLine - 1);
  ::_exit(128 + stopSignalled);
}

State& S() {
  static State state;
  return state;
}

fs::path Home() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return fs::current_path();
}

// The XDG base-directory rules ignore relative values.
fs::path DefaultFolder(const Folder& folder) {
  if (const char* xdg = std::getenv(folder.xdgVariable); xdg != nullptr && *xdg == '/') {
    return fs::path(xdg) / kFolderName;
  }
  return Home() / folder.underHome / kFolderName;
}

fs::path Resolve(Folder& folder) {
  if (!folder.chosen) folder.chosen = DefaultFolder(folder);
  if (!folder.prepared) {
    folder.prepared = true;  // one attempt, one error line; later file writes report their own
    std::error_code ec;
    fs::create_directories(*folder.chosen, ec);
    if (ec) Log::Error("cannot create folder '" + folder.chosen->string() + "': " + ec.message());
    App::RemoveStaleTemporaries(*folder.chosen);
  }
  return *folder.chosen;
}

void Choose(Folder& folder, fs::path dir) {
  folder.chosen = std::move(dir);
  folder.prepared = false;
}

std::string Reason(int error) { return std::generic_category().message(error); }

bool FileFault(std::string_view what, const fs::path& file, int error) {
  Log::Error("cannot " + std::string(what) + " file '" + file.string() + "': " + Reason(error));
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool IsOurTemporary(std::string_view name) {
  const auto marker = name.rfind(kTempMarker);
  if (name.size() < 2 || name.front() != '.' || marker == std::string_view::npos || marker < 2) return false;
  const std::string_view random = name.substr(marker + kTempMarker.size());
  if (random.size() != kTempRandomChars) return false;
  for (unsigned char c : random)
    if (std::isalnum(c) == 0) return false;
  return true;
}

// Makes a finished rename survive a power loss; the content is already synced.
void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool BrowserFault(const std::string& url, const char* what, int error) {
  Log::Error("cannot open address '" + url + "': " + kBrowserOpener + ": " + what + " (" + Reason(error) +
             "); it comes with the Debian package " + kBrowserPackage);
  return false;
}

// Starts the opener without a shell. The middle process exits at once, so the opener is adopted
// by init and never lingers as our zombie. An opener that cannot be run (not installed) sends
// its errno back through a pipe that a successful exec closes.
[[maybe_unused]] bool StartBrowser(const std::string& url) {
  std::string program = kBrowserOpener;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return BrowserFault(url, "cannot start it", errno);
  const pid_t middle = ::fork();
  if (middle < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return BrowserFault(url, "cannot start it", error);
  }
  if (middle == 0) {
    const pid_t opener = ::fork();
    if (opener == 0) ::execvp(argv[0], argv);
    if (opener <= 0) {
      const int error = errno;
      [[maybe_unused]] const ssize_t sent = ::write(report[1], &error, sizeof error);
    }
    ::_exit(opener == 0 ? 127 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return BrowserFault(url, "cannot run it", error);
  return true;
}

}  // namespace

fs::path App::DataDir() { return Resolve(S().data); }
fs::path App::CacheDir() { return Resolve(S().cache); }
void App::SetDataDir(fs::path dir) { Choose(S().data, std::move(dir)); }
void App::SetCacheDir(fs::path dir) { Choose(S().cache, std::move(dir)); }

std::optional<std::string> App::ReadFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) FileFault("read", file, errno);
    return std::nullopt;
  }
  std::string content;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      FileFault("read", file, errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return content;
}

bool App::FileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool App::CreateFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return FileFault("create", file, errno);
  ::close(fd);
  return true;
}

bool App::WriteFile(const fs::path& file, std::string_view bytes) {
  // The temporary file sits in the same folder so the final rename cannot cross file systems.
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string temp =
      (dir / ("." + file.filename().string() + std::string(kTempMarker) + std::string(kTempRandomChars, 'X'))).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return FileFault("write", file, errno);
  // mkstemp makes the file private; give it the mode a plain new file would have.
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  int error = errno;
  // Counted as one write, between the content and the rename, where a crash leaves a temporary.
  if (ok && !write_faults::AllowWrite()) {
    ok = false;
    error = ENOSPC;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return FileFault("write", file, error);
  }
  SyncFolder(dir);
  storage::WriteKept();
  return true;
}

int App::RemoveStaleTemporaries(const fs::path& dir) {
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsOurTemporary(it->path().filename().string()) || !it->is_regular_file(ec)) continue;
    const auto written = it->last_write_time(ec);
    if (ec || now - written < kStaleAfter) continue;
    if (fs::remove(it->path(), ec)) {
      Log::Line(kStaleRemovedLog + it->path().string());
      ++removed;
    }
  }
  return removed;
}

std::string App::ProductName() { return CurrentConfig().productName; }
bool App::IsMobile() { return S().mobile; }
void App::SetMobile(bool mobile) { S().mobile = mobile; }
bool App::IsNetworkReachable() { return S().networkReachable; }
void App::SetNetworkReachable(bool reachable) { S().networkReachable = reachable; }

bool App::IsWebAddress(std::string_view url) { return protocol::IsWebAddress(url); }

bool App::OpenUrl(std::string_view url) {
  if (!protocol::IsWebAddress(url)) {
    Log::Error("cannot open address '" + Printable(url) +
               "': only http and https addresses are opened");
    return false;
  }
  // Headless runs too, so that a script can see what a tap would have opened.
  Log::Line(kOpeningLog + std::string(url));
  auto& s = S();
  s.openedUrls.emplace_back(url);
#ifdef __EMSCRIPTEN__
  if (s.browserEnabled) web::OpenInNewTab(s.openedUrls.back());
  return true;
#else
  return !s.browserEnabled || StartBrowser(s.openedUrls.back());
#endif
}

const std::vector<std::string>& App::OpenedUrls() { return S().openedUrls; }
void App::SetBrowserEnabled(bool enabled) { S().browserEnabled = enabled; }
void App::Quit() { S().quitRequested = true; }
bool App::QuitRequested() { return S().quitRequested || stopSignalled != 0; }

#ifdef __EMSCRIPTEN__
void App::CatchStopSignals() {}  // a page is closed, never signalled, and has no second thread
#else
void App::CatchStopSignals() {
  static const bool started = [] {
    watchdogReady = sem_init(&stopPosted, 0, 0) == 0;
    if (watchdogReady) std::thread(StopWatchdog).detach();
    return true;
  }();
  (void)started;
  struct sigaction action {};
  // The signal's number, so that a process stopped by the watchdog ends as the shell expects.
  action.sa_handler = [](int signal) {
    stopSignalled = signal;
    if (watchdogReady) sem_post(&stopPosted);
  };
  sigemptyset(&action.sa_mask);
  // Reads and writes under way go on; the frame loop sees the flag at its next check.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
#endif

void App::GoToBackground() {
  S().backgroundRequested = true;
  S().inBackground = true;
}
void App::ComeToForeground() { S().inBackground = false; }
bool App::IsInBackground() { return S().inBackground; }
bool App::TakeBackground() { return std::exchange(S().backgroundRequested, false); }

void App::ResetForTests() {
  S() = State{};
  stopSignalled = 0;
}

// Every test starts with the default folders, nothing chosen, nothing opened.
[[maybe_unused]] const bool kResetForEachTest = (ResetForEachTest(&App::ResetForTests), true);

}  // namespace engine
