// The app's start: command line, configuration, folders, the settings store, the World and the
// backend (desktop window or headless driver).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The settings store's file in the data folder.
inline constexpr const char* kSettingsFile = "settings.db";

struct Options {
  bool headless = false;
  std::optional<std::string> script;  // file, or "-" for standard input
  std::optional<std::string> dataDir;
  std::optional<std::string> cacheDir;
  std::optional<std::string> picturesDir;
  std::optional<std::string> configFile;
  std::optional<unsigned long long> seed;
  std::optional<std::string> scene;
  bool help = false;
};

// Fills options, or returns a one-line reason.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
std::string Usage();

// Runs the app; returns the process exit status.
int Run(const Options& options);

}  // namespace app
