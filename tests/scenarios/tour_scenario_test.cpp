// The tour that scripts/run.sh plays without a display runs through to the end, from the folder
// it is started in, and leaves every frame it names there, with the coloured picture kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/config.h"
#include "support/app_run.h"
#include "support/scenario_output.h"

namespace {

namespace fs = std::filesystem;

TEST(TourScenario, PlaysToTheEndAndLeavesItsFramesInTheFolderItRunsIn) {
  const fs::path dir = testsupport::FreshDir("tour");
  std::vector<std::string> frames;
  std::ifstream tour(PICTUREPLAY_TOUR_SCRIPT);
  ASSERT_TRUE(tour) << PICTUREPLAY_TOUR_SCRIPT;
  for (std::string line; std::getline(tour, line);) {
    std::istringstream words(line);
    std::string command, file;
    if (words >> command >> file && command == "screenshot") frames.push_back(file);
  }
  ASSERT_GE(frames.size(), 5u);

  // As run.sh starts it: in the folder, with the folder's own settings and gallery.
  const std::string cmd = "cd '" + dir.string() + "' && " + PICTUREPLAY_BINARY +
                          " --headless --data-dir data --cache-dir cache --pictures-dir pictures --script '" +
                          PICTUREPLAY_TOUR_SCRIPT + "' > out.txt 2> err.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_EQ(status, 0) << testsupport::ReadAll(dir / "err.txt");
  for (const auto& frame : frames) {
    const auto image = testsupport::Frame(dir / frame);
    ASSERT_TRUE(image) << frame;
    EXPECT_EQ(image->width(), 1920) << frame;
  }
  const fs::path gallery = dir / "pictures" / engine::Config{}.productName;
  ASSERT_TRUE(fs::exists(gallery));
  EXPECT_EQ(std::distance(fs::directory_iterator(gallery), fs::directory_iterator{}), 1);
  EXPECT_TRUE(fs::exists(dir / "cache" / "0 - Images.png"));
}

}  // namespace
