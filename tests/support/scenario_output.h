// Reading what a scripted run leaves behind: its screenshots and its tree dumps.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/image_io.h"
#include "platform/rendering.h"

namespace testsupport {

inline std::shared_ptr<engine::Texture> Frame(const std::filesystem::path& file) {
  auto image = engine::LoadImageFile(file);
  EXPECT_TRUE(image) << file << ": " << image.error;
  return image.texture;
}

// Script coordinates count rows from the top; textures from the bottom.
inline engine::Rgba32 Pixel(const engine::Texture& frame, int x, int yFromTop) {
  return frame.GetPixel(x, frame.height() - 1 - yFromTop);
}

// The first object of that name in a tree dump, or null.
inline nlohmann::json Entry(const nlohmann::json& tree, const std::string& name) {
  for (const auto& e : tree)
    if (e["name"] == name) return e;
  return nullptr;
}

}  // namespace testsupport
