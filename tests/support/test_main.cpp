// Test entry: every test starts with the engine's services as at the start of a run (the
// default folders, an empty settings store in memory), an empty log and the process-wide audio
// state reset, and the folders it asked for go when it ends. Class-wide fields of components need
// nothing here: every new World resets them. The user's data, cache and pictures folders point
// into a folder of this process, so a test that writes to the default places touches neither
// the real ones nor those of another test run on the same machine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/world.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {
class ResetProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    engine::ResetServicesForTest();
    engine::Log::Clear();
    engine::AudioLog::Clear();
    engine::AudioListener::SetVolume(1.0f);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { testsupport::TestEndDirs().clear(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const testsupport::TempDir home("process");
  ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
  ::setenv("XDG_PICTURES_DIR", (home / "pictures").c_str(), 1);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
  return RUN_ALL_TESTS();
}
