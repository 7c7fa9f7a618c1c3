// Small pictures drawn as text for the colouring tests: one character per pixel, the first line
// is the top row. '.' white, '#' black, 'o' transparent black, 'g' grey, 'r' red, 'b' blue,
// 'R' a second red-sum colour, 'y' yellow.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rendering.h"

namespace testsupport {

inline engine::Rgba32 ColourOf(char c) {
  switch (c) {
    case '#': return {0, 0, 0, 255};
    case 'o': return {0, 0, 0, 0};
    case 'g': return {128, 128, 128, 255};
    case 'r': return {255, 0, 0, 255};
    case 'b': return {0, 0, 255, 255};
    case 'R': return {0, 255, 0, 255};
    case 'y': return {255, 255, 0, 255};
    default: return {255, 255, 255, 255};
  }
}

inline char CharOf(engine::Rgba32 p) {
  for (char c : std::string(".#ogrbRy"))
    if (ColourOf(c) == p) return c;
  return '?';
}

inline std::shared_ptr<engine::Texture> Picture(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h == 0 ? 0 : static_cast<int>(rows[0].size());
  auto t = std::make_shared<engine::Texture>(w, h, "test picture");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, h - 1 - y, ColourOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
  return t;
}

inline std::vector<std::string> Art(const engine::Texture& t) {
  std::vector<std::string> rows;
  for (int y = t.height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < t.width(); ++x) row += CharOf(t.GetPixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace testsupport
