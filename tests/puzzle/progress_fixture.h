// A data folder of its own per test (unique to the process, removed afterwards) for the
// puzzle's progress file, with helpers to read and write that file. The test entry puts the
// data folder back before the next test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app_services.h"
#include "puzzle/item_veri_tabani.h"
#include "support/temp_dir.h"

namespace puzzletest {

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DataFolder {
 public:
  DataFolder() { engine::App::SetDataDir(dir_); }

  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path ProgressFile() const { return ItemVeriTabani::FilePath(); }
  std::string ReadProgress() const { return ReadText(ProgressFile()); }
  void WriteProgress(const std::string& text) const { std::ofstream(ProgressFile(), std::ios::binary) << text; }

 private:
  testsupport::TempDir dir_{"progress"};
};

// The first-run file: twelve records, nothing finished.
inline std::string FirstRunText() {
  std::string text = "[";
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) text += ",";
    text += "{\"ID\":" + std::to_string(i) + ",\"BittiA\":false,\"BittiB\":false,\"BittiC\":false}";
  }
  return text + "]";
}

}  // namespace puzzletest
