// Floats turned into ints only inside int's range: NaN, infinities and far coordinates are
// refused (or held at the end) instead of reaching an undefined conversion.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>

#include "platform/types.h"

namespace {

TEST(FloatToInt, OnlyNumbersInsideTheRangeConvert) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    std::optional<int> checked;
    int clamped;
  };
  const Case cases[] = {
      {0.0f, 0, 0},
      {1.9f, 1, 1},
      {-1.9f, -1, -1},
      {2147483520.0f, 2147483520, 2147483520},  // the largest float below 2^31
      {2147483648.0f, std::nullopt, INT_MAX},
      {-2147483648.0f, INT_MIN, INT_MIN},
      {-2147483904.0f, std::nullopt, INT_MIN},  // the next float below -2^31
      {1e20f, std::nullopt, INT_MAX},
      {-1e20f, std::nullopt, INT_MIN},
      {kInf, std::nullopt, INT_MAX},
      {-kInf, std::nullopt, INT_MIN},
      {kNaN, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(engine::ToIntChecked(c.value), c.checked);
    EXPECT_EQ(engine::ToIntClamped(c.value), c.clamped);
  }
  EXPECT_EQ(engine::ToIntClamped(kNaN, -1), -1);
}

}  // namespace
