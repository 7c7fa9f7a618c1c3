// Named colours of the drawing package.
#pragma once

#include "platform/types.h"

namespace Norvale::Tintcraft::Utility {

// Channels run from 0 to 1 in the order red, green, blue, alpha; the 8-bit values are divided by
// 255.0f, since an integer division would give 0 for every channel below 255.
struct Colors {
  static constexpr engine::RgbaF paleGreen{181.0f / 255.0f, 250.0f / 255.0f, 152.0f / 255.0f, 1.0f};
  static constexpr engine::RgbaF greenColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::RgbaF whiteColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::RgbaF yellowColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr engine::RgbaF redColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::RgbaF cyanColor{0.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::RgbaF blueColor{0.0f, 80.0f / 255.0f, 1.0f, 1.0f};
  static constexpr engine::RgbaF orangeColor{1.0f, 165.0f / 255.0f, 0.0f, 1.0f};
  // Black with zero alpha, so raising only the alpha would show black.
  static constexpr engine::RgbaF transparent{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Norvale::Tintcraft::Utility
