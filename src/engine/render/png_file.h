// Writing a texture to a PNG file (24-bit RGB: frames and screenshots carry no alpha).
#pragma once

#include <filesystem>

#include "platform/rendering.h"

namespace engine {

// False and an error line when the file cannot be written.
bool WriteRgbPng(const std::filesystem::path& file, const Texture& texture);

}  // namespace engine
