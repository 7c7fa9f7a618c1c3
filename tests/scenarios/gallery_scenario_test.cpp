// Pictures in the gallery outlive the run that saved them: every start draws its own numbers,
// and a picture is never written over, even when a repeatable run draws the same number again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/config.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;

// One start in the colouring screen that saves one picture (a full-screen capture) to the gallery.
constexpr const char* kSaveOnePicture = "call Canvas AraYuzYakinlastir\nframes 2\n";

std::set<std::string> GalleryNames(const fs::path& dir) {
  std::set<std::string> names;
  const fs::path album = dir / "pictures" / engine::Config{}.productName;
  if (fs::exists(album))
    for (const auto& entry : fs::directory_iterator(album)) names.insert(entry.path().filename().string());
  return names;
}

TEST(GalleryScenario, TenStartsThatEachSaveOnePictureLeaveTenPictures) {
  const fs::path dir = testsupport::FreshDir("starts");
  for (int start = 1; start <= 10; ++start) {
    const auto r = testsupport::RunApp(kSaveOnePicture, "--scene Coloring", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(GalleryNames(dir).size(), static_cast<std::size_t>(start));
  }
  for (const auto& name : GalleryNames(dir))
    EXPECT_TRUE(name.starts_with("Tavik & Morlen") && name.ends_with(".jpg")) << name;
}

TEST(GalleryScenario, ARepeatedRunKeepsThePictureOfTheFirst) {
  const fs::path dir = testsupport::FreshDir("seeded");
  for (int start = 1; start <= 2; ++start) {
    const auto r = testsupport::RunApp(kSaveOnePicture, "--scene Coloring --seed 7", dir);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const auto names = GalleryNames(dir);
  ASSERT_EQ(names.size(), 2u);
  // The same number twice: the second picture takes the first one's name, numbered.
  const std::string second = *names.begin();  // " (" sorts before ".jpg"
  const std::string stem = second.substr(0, second.find(" (2).jpg"));
  EXPECT_EQ(names, (std::set<std::string>{stem + ".jpg", stem + " (2).jpg"}));
}

}  // namespace
