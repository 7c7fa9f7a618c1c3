// Runs the real game binary headless with a script, for whole-app scenario tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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

// `environment` ("NAME=value ...") is set for this run only.
inline AppResult RunApp(const std::string& script, const std::string& extraArgs = "",
                        const std::filesystem::path& dir = FreshDir("run"), const std::string& environment = "") {
  const auto scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  const auto out = dir / "stdout.txt";
  const auto err = dir / "stderr.txt";
  const std::string cmd = environment + " " + std::string(PICTUREPLAY_BINARY) + " --headless --data-dir '" + (dir / "data").string() +
                          "' --cache-dir '" + (dir / "cache").string() + "' --pictures-dir '" +
                          (dir / "pictures").string() + "' " + extraArgs + " --script '" + scriptFile.string() +
                          "' > '" + out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  AppResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

}  // namespace testsupport
