// PNG and JPEG images in and out of textures: decoding untrusted bytes, loading files, encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rendering.h"

namespace engine {

// Images larger than these are refused from their header, before any pixel memory is taken, so
// a hostile file cannot make us allocate gigabytes: a decode stays well under 64 MB. Progressive
// JPEGs get fewer pixels because their decoder keeps every coefficient of the image.
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::uint64_t kMaxImagePixels = 4096ull * 2048;  // 32 MB of RGBA; a 4K screen fits
inline constexpr std::uint64_t kMaxProgressiveJpegPixels = 2048ull * 2048;
inline constexpr std::size_t kMaxImageFileBytes = 32u << 20;

struct ImageResult {
  std::shared_ptr<Texture> texture;  // null when the image was refused
  std::string error;                 // the reason, as logged, when it was refused
  explicit operator bool() const { return texture != nullptr; }
};

// PNG or JPEG bytes, told apart by their signature, into a new texture called `name`. Any other
// format, a damaged or truncated file, or a size above the limits gives no texture, the reason
// and one error line.
ImageResult DecodeImage(std::string_view bytes, std::string name = {});
// The whole file decoded as above; the texture is named after the file's stem.
ImageResult LoadImageFile(const std::filesystem::path& file);

enum class PngAlpha {
  Keep,  // 32-bit RGBA
  Drop,  // 24-bit RGB: alpha is left out, colours are kept as they are
};
// Lossless. Empty on failure, with an error line.
std::string EncodePng(const Texture& texture, PngAlpha alpha = PngAlpha::Keep);
// Quality 1..100 (clamped); JPEG has no alpha, so it is left out. Empty on failure, with an
// error line.
std::string EncodeJpeg(const Texture& texture, int quality);

}  // namespace engine
