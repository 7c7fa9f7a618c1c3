// Application services: the data and cache folders, whole-file reads and atomic rewrites, the
// product name, platform facts, opening web addresses in the browser, and the quit request.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class App {
 public:
  // Per-user folders, created on first use: $XDG_DATA_HOME/PicturePlay (else
  // ~/.local/share/PicturePlay) and $XDG_CACHE_HOME/PicturePlay (else ~/.cache/PicturePlay).
  static std::filesystem::path DataDir();
  static std::filesystem::path CacheDir();
  static void SetDataDir(std::filesystem::path dir);
  static void SetCacheDir(std::filesystem::path dir);

  // The whole file, or nullopt if it is missing (silently) or unreadable (with an error line).
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
  static bool FileExists(const std::filesystem::path& file);
  // Creates an empty file if there is none; an existing file keeps its content.
  static bool CreateFile(const std::filesystem::path& file);
  // Replaces the file's content as one step: a crash leaves the old or the new content, never
  // a mixture. The folder must exist. On failure: an error line and false.
  static bool WriteFile(const std::filesystem::path& file, std::string_view bytes);
  // Removes the temporary files WriteFile leaves in `dir` when the process is stopped between
  // writing and renaming (".<name>.tmp-XXXXXX", older than a minute so another instance's write
  // in progress is spared), one line each. The data and cache folders get this on first use.
  // Returns how many were removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& dir);

  // A file the game cannot use as it is: it goes out of the way, beside itself, as
  // "<file>" + kDamagedSuffix + "<UTC time>" (then "-1", "-2", ... when that name is taken), so a
  // fresh one can start while the damaged content stays where a parent or a developer can find
  // it. Nothing is deleted. `companions` are endings of files that belong to it (a store's
  // "-wal") and move with it. Keep copies instead of moving, for a file that is still read.
  // One error line, DamagedLog's: "<what> '<file>' is damaged (<reason>); set aside as
  // '<aside>'" (or "a copy is kept as", or "it cannot be set aside: <why>" with nullopt).
  enum class Aside { Move, Keep };
  static constexpr const char* kDamagedSuffix = ".damaged-";
  static std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& file,
                                                              std::string_view what, std::string_view reason,
                                                              std::span<const char* const> companions = {},
                                                              Aside how = Aside::Move);
  // The text SetAsideDamaged logs, for callers and tests that look for it.
  static std::string DamagedLog(const std::filesystem::path& file, std::string_view what, std::string_view reason,
                                const std::filesystem::path& aside, Aside how = Aside::Move);

  static std::string ProductName();
  // Whether the app runs as on a phone or tablet (touch routing, no arrow keys). Decided at
  // start-up from the "mobile" configuration key or the platform's touch screen; tests switch it
  // to drive the touch paths.
  static bool IsMobile();
  static void SetMobile(bool mobile);
  static bool IsNetworkReachable();
  static void SetNetworkReachable(bool reachable);

  // An http:// or https:// address with something after the scheme and no spaces or control
  // characters: the only kind of address the app ever opens.
  static bool IsWebAddress(std::string_view url);
  // Opens only what IsWebAddress accepts; anything else gives an error line and false. An
  // accepted address gives the ordinary line kOpeningLog + address, is recorded and, when the
  // browser is enabled, handed to xdg-open.
  static constexpr const char* kOpeningLog = "opening address ";
  static bool OpenUrl(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();
  // Off by default, so tests and headless runs never start a browser.
  static void SetBrowserEnabled(bool enabled);

  // Asks the frame loop to stop at the end of the frame.
  static void Quit();
  // True once Quit was called or a stop signal arrived (see CatchStopSignals).
  static bool QuitRequested();
  // From now on SIGTERM and SIGINT ask the app to quit, as closing its window does, so the
  // frame loop can end cleanly and keep what must be kept; the handler only sets a flag. Should
  // the loop not come back within a few seconds (a step that never ends), a watchdog thread says
  // so on standard error and ends the process with status 128 + the signal's number.
  static void CatchStopSignals();
  // The platform is about to send the app to the background; the next frame announces it to
  // the components (Component::OnAppLeaving). TakeBackground reads and clears the request.
  static void GoToBackground();
  static bool TakeBackground();
  // The app is back in sight; until then IsInBackground stays true, so that clocks which count
  // a child's play time can stand still.
  static void ComeToForeground();
  static bool IsInBackground();

  // Back to the start state: default folders, network reachable, browser off, nothing opened,
  // no quit or background request, not mobile. Signal handlers stay as they are.
  static void ResetForTests();
};

}  // namespace engine
