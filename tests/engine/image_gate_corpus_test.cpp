// Every input kept in the image gate's fuzz corpus (fuzz/corpus/image_gate) once hung, crashed
// or ballooned a decoder; each is refused now, with exactly one error line. Among them the
// damaged album thumbnail (an ancillary chunk longer than the file) and the file that starts
// like a JPEG and goes on as garbage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_io.h"
#include "platform/log.h"
#include "support/app_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "image_gate";

TEST(ImageGateCorpus, EveryKeptInputIsRefusedWithOneLine) {
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(kCorpus)) inputs.push_back(entry.path());
  ASSERT_EQ(fs::file_size(kCorpus / "damaged-thumbnail.png"), 100u);
  ASSERT_EQ(fs::file_size(kCorpus / "fake.jpg"), 280u);
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    engine::Log::Clear();
    const engine::ImageResult r = engine::DecodeImage(testsupport::ReadAll(input), input.filename().string());
    EXPECT_FALSE(r);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_TRUE(engine::Log::Lines()[0].error);
    EXPECT_EQ(engine::Log::Lines()[0].text, r.error);
  }
}

}  // namespace
