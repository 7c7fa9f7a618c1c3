// A data folder of its own per test (unique to the process, removed afterwards) for the
// puzzle's progress file, with helpers to read and write that file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app_services.h"
#include "puzzle/item_veri_tabani.h"

namespace puzzletest {

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pp_puzzle_XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path{};
    engine::App::ResetForTests();
    engine::App::SetDataDir(dir_);
  }
  ~DataFolder() {
    engine::App::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path ProgressFile() const { return ItemVeriTabani::FilePath(); }
  std::string ReadProgress() const { return ReadText(ProgressFile()); }
  void WriteProgress(const std::string& text) const { std::ofstream(ProgressFile(), std::ios::binary) << text; }

 private:
  std::filesystem::path dir_;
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
