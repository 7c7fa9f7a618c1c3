// Test entry: every test starts with an empty log.
#include <gtest/gtest.h>

#include "platform/log.h"

namespace {
class ClearLog : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { engine::Log::Clear(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ClearLog);
  return RUN_ALL_TESTS();
}
