// Names of the drawing board that other game folders use: operations they send to the board's
// neighbours on its behalf. A leaf header, so any game folder may include it.
#pragma once

namespace Norvale::Tintcraft::Logic {

// Asks the balloon component on "Canvas" for a balloon, with the id of the occasion (int).
inline constexpr const char* kBalloonOperation = "BalonGelsin";

}  // namespace Norvale::Tintcraft::Logic
