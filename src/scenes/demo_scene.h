// The developer scene showing every widget and stroke kind.
#pragma once

namespace scenes {

inline constexpr const char* kDemoScene = "Demo";

void BuildDemo();

}  // namespace scenes
