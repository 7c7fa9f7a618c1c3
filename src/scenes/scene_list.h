// Every scene of the game, registered by name and build position.
#pragma once

namespace scenes {

// The scene the app opens with.
inline constexpr const char* kStartScene = "Logo";

void RegisterAll();

}  // namespace scenes
