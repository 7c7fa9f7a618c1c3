// The log keeps ordinary and error lines apart, in order.
#include <gtest/gtest.h>

#include "platform/log.h"

TEST(Log, KeepsKindsAndOrder) {
  engine::Log::Line("one");
  engine::Log::Error("two");
  ASSERT_EQ(engine::Log::Lines().size(), 2u);
  EXPECT_EQ(engine::Log::Lines()[0], (engine::LogLine{false, "one"}));
  EXPECT_EQ(engine::Log::Lines()[1], (engine::LogLine{true, "two"}));
  EXPECT_TRUE(engine::Log::ContainsError("two"));
  EXPECT_FALSE(engine::Log::Contains("two"));
}
