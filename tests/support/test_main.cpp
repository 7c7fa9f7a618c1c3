// Test entry: every test starts with an empty log and the process-wide audio state reset.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/log.h"

namespace {
class ResetProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::Log::Clear();
    engine::AudioLog::Clear();
    engine::AudioListener::SetVolume(1.0f);
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
  return RUN_ALL_TESTS();
}
