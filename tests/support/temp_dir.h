// Temporary folders for tests. Each is unique to its process and test (mkdtemp) and removed when
// it goes, so several test runs on one machine never share or delete each other's files.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

class TempDir {
 public:
  // <system temp>/pp-<suite>-<test>-<label>-XXXXXX, created empty.
  explicit TempDir(const std::string& label = "dir") {
    std::string stem = "pp";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      stem += std::string("-") + info->test_suite_name() + "-" + info->name();
    stem += "-" + label + "-";
    for (char& c : stem)
      if (c == '/') c = '_';  // parameterised tests' names
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a folder like " << pattern;
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

 private:
  std::filesystem::path path_;
};

// Folders handed out by FreshDir, removed when the running test ends (test_main.cpp).
inline std::vector<std::unique_ptr<TempDir>>& TestEndDirs() {
  static std::vector<std::unique_ptr<TempDir>> dirs;
  return dirs;
}

// A fresh folder that lives until the end of the running test.
inline std::filesystem::path FreshDir(const std::string& label) {
  return TestEndDirs().emplace_back(std::make_unique<TempDir>(label))->path();
}

}  // namespace testsupport
