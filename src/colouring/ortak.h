// Shared helpers of the maker's code: the colour comparisons of the flood fill and (as the
// colouring screens need them) small text and scene-tree chores.
#pragma once

#include <vector>

#include "platform/types.h"

class Ortak {
 public:
  // The flood fill's region match: equal sums r + g + b; alpha is not looked at.
  static bool ColorEquals(engine::Rgba32 target, engine::Rgba32 color) {
    return int{target.r} + target.g + target.b == int{color.r} + color.g + color.b;
  }
  // True at the first entry equal in all four channels; false for a missing list.
  static bool ColorEqualsToOneOf(engine::Rgba32 target, const std::vector<engine::Rgba32>* colors) {
    if (colors == nullptr) return false;
    for (const auto& c : *colors)
      if (c == target) return true;
    return false;
  }
};
