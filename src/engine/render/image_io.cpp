// Image codecs: PNG through libspng and JPEG through TurboJPEG, each chosen by the file's
// signature and nothing else, so no decoder ever sees bytes meant for another. Sizes are read
// from the header and refused before any pixel memory is taken, chunks are bounded, and pixels
// are decoded straight into the texture.
#include "platform/image_io.h"

#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/app_services.h"
#include "platform/log.h"

namespace engine {
namespace {

static_assert(sizeof(Rgba32) == 4, "texture rows are decoded and encoded as RGBA bytes");

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr unsigned char kJpegStart[] = {0xFF, 0xD8, 0xFF};

// Ancillary chunks we keep nothing of, but the decoder still holds while reading: a small cache.
constexpr std::size_t kChunkCacheBytes = 1u << 20;

enum class Format { Png, Jpeg };

std::optional<Format> Sniff(std::string_view bytes) {
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return Format::Png;
  if (bytes.size() >= sizeof kJpegStart && std::memcmp(bytes.data(), kJpegStart, sizeof kJpegStart) == 0) {
    return Format::Jpeg;
  }
  return std::nullopt;
}

// A size the gate lets through, or why not.
std::optional<std::string> SizeFault(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels) {
  if (width == 0 || height == 0) return "image has no pixels";
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string side = std::to_string(kMaxImageSide);
  if (width > kMaxImageSide || height > kMaxImageSide) return size + " is larger than " + side + "x" + side;
  if (width * height > maxPixels) return size + " is more than " + std::to_string(maxPixels) + " pixels";
  return std::nullopt;
}

ImageResult Refuse(const std::string& name, std::string_view reason) {
  ImageResult result;
  result.error = "cannot decode image" + (name.empty() ? std::string{} : " '" + name + "'") + ": " + std::string(reason);
  Log::Error(result.error);
  return result;
}

// Decoders write rows top-down; texture rows run bottom-up.
void FlipRows(std::vector<Rgba32>& pixels, int width, int height) {
  const auto w = static_cast<std::size_t>(width);
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w),
                     pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * w),
                     pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * w));
  }
}

struct SpngDeleter {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Spng = std::unique_ptr<spng_ctx, SpngDeleter>;

struct TjDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Tj = std::unique_ptr<void, TjDeleter>;

ImageResult DecodePng(std::string_view bytes, std::string name) {
  Spng ctx(spng_ctx_new(0));
  if (!ctx) return Refuse(name, "out of memory");
  // No chunk can be longer than the file; a length beyond it is damage, found before reading on.
  // The size limits are ours, checked below from the header before any row is decoded.
  spng_set_chunk_limits(ctx.get(), std::min(bytes.size(), kMaxImageFileBytes), kChunkCacheBytes);
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_DISCARD);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  spng_ihdr ihdr{};
  if (int err = spng_get_ihdr(ctx.get(), &ihdr); err != 0) return Refuse(name, spng_strerror(err));
  if (auto fault = SizeFault(ihdr.width, ihdr.height, kMaxImagePixels)) return Refuse(name, *fault);
  std::size_t size = 0;
  if (int err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size); err != 0) {
    return Refuse(name, spng_strerror(err));
  }
  const int width = static_cast<int>(ihdr.width), height = static_cast<int>(ihdr.height);
  auto texture = std::make_shared<Texture>(width, height, std::move(name));
  std::vector<Rgba32>& pixels = texture->MutablePixels();
  if (size != pixels.size() * sizeof(Rgba32)) return Refuse(texture->name(), "decoded size does not match the header");
  if (int err = spng_decode_image(ctx.get(), pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS); err != 0) {
    return Refuse(texture->name(), spng_strerror(err));
  }
  FlipRows(pixels, width, height);
  texture->Apply();
  return ImageResult{std::move(texture), {}};
}

// Walks the segments to the frame header, where a progressive image shows itself: its decoder
// keeps every coefficient of the image, so it gets a smaller pixel budget.
bool IsProgressive(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE) return true;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return false;
    const std::size_t length = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
                               static_cast<unsigned char>(bytes[at + 3]);
    at += 2 + length;
  }
  return false;
}

ImageResult DecodeJpeg(std::string_view bytes, std::string name) {
  Tj tj(tjInitDecompress());
  if (!tj) return Refuse(name, tjGetErrorStr2(nullptr));
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto length = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj.get(), data, length, &width, &height, &subsampling, &colourspace) != 0) {
    return Refuse(name, tjGetErrorStr2(tj.get()));
  }
  const std::uint64_t budget = IsProgressive(bytes) ? kMaxProgressiveJpegPixels : kMaxImagePixels;
  if (auto fault = SizeFault(static_cast<std::uint64_t>(std::max(width, 0)),
                             static_cast<std::uint64_t>(std::max(height, 0)), budget)) {
    return Refuse(name, *fault);
  }
  auto texture = std::make_shared<Texture>(width, height, std::move(name));
  auto* out = reinterpret_cast<unsigned char*>(texture->MutablePixels().data());
  // Bottom-up rows are the texture's own; the scan limit stops a progressive file that would
  // take minutes, and a warning (data cut short, say) refuses the image as damaged.
  if (tjDecompress2(tj.get(), data, length, out, width, width * 4, height, TJPF_RGBA,
                    TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0) {
    return Refuse(texture->name(), tjGetErrorStr2(tj.get()));
  }
  texture->Apply();
  return ImageResult{std::move(texture), {}};
}

// The texture's rows top-down, as RGBA or RGB bytes.
std::vector<unsigned char> TopDownRows(const Texture& texture, bool withAlpha) {
  const int channels = withAlpha ? 4 : 3;
  const auto w = static_cast<std::size_t>(texture.width());
  std::vector<unsigned char> out(w * static_cast<std::size_t>(texture.height()) * static_cast<std::size_t>(channels));
  const std::vector<Rgba32>& pixels = texture.GetPixels32();
  std::size_t o = 0;
  for (int y = texture.height() - 1; y >= 0; --y) {
    for (std::size_t x = 0; x < w; ++x) {
      const Rgba32 p = pixels[static_cast<std::size_t>(y) * w + x];
      out[o++] = p.r;
      out[o++] = p.g;
      out[o++] = p.b;
      if (withAlpha) out[o++] = p.a;
    }
  }
  return out;
}

std::string EncodeFault(const Texture& texture, std::string_view what, std::string_view reason) {
  Log::Error("cannot encode " + std::string(what) + " of texture '" + texture.name() + "': " + std::string(reason));
  return {};
}

}  // namespace

ImageResult DecodeImage(std::string_view bytes, std::string name) {
  if (bytes.empty()) return Refuse(name, "no data");
  if (bytes.size() > kMaxImageFileBytes) return Refuse(name, "file larger than " + std::to_string(kMaxImageFileBytes) + " bytes");
  switch (Sniff(bytes).value_or(static_cast<Format>(-1))) {
    case Format::Png: return DecodePng(bytes, std::move(name));
    case Format::Jpeg: return DecodeJpeg(bytes, std::move(name));
  }
  return Refuse(name, "not a PNG or JPEG image");
}

ImageResult LoadImageFile(const std::filesystem::path& file) {
  const std::string name = file.stem().string();
  if (!App::FileExists(file)) return Refuse(name, "no file '" + file.string() + "'");
  const auto bytes = App::ReadFile(file);
  if (!bytes) return Refuse(name, "cannot read '" + file.string() + "'");
  return DecodeImage(*bytes, name);
}

std::string EncodePng(const Texture& texture, PngAlpha alpha) {
  constexpr std::string_view kWhat = "PNG";
  if (texture.width() == 0 || texture.height() == 0) return EncodeFault(texture, kWhat, "the texture has no pixels");
  const bool withAlpha = alpha == PngAlpha::Keep;
  Spng ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return EncodeFault(texture, kWhat, "out of memory");
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(texture.width());
  ihdr.height = static_cast<std::uint32_t>(texture.height());
  ihdr.bit_depth = 8;
  ihdr.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
  if (int err = spng_set_ihdr(ctx.get(), &ihdr); err != 0) return EncodeFault(texture, kWhat, spng_strerror(err));
  const std::vector<unsigned char> rows = TopDownRows(texture, withAlpha);
  if (int err = spng_encode_image(ctx.get(), rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE); err != 0) {
    return EncodeFault(texture, kWhat, spng_strerror(err));
  }
  std::size_t size = 0;
  int err = 0;
  void* png = spng_get_png_buffer(ctx.get(), &size, &err);
  if (png == nullptr) return EncodeFault(texture, kWhat, spng_strerror(err));
  std::string out(static_cast<const char*>(png), size);
  std::free(png);
  return out;
}

std::string EncodeJpeg(const Texture& texture, int quality) {
  constexpr std::string_view kWhat = "JPEG";
  if (texture.width() == 0 || texture.height() == 0) return EncodeFault(texture, kWhat, "the texture has no pixels");
  const int q = std::clamp(quality, 1, 100);
  Tj tj(tjInitCompress());
  if (!tj) return EncodeFault(texture, kWhat, tjGetErrorStr2(nullptr));
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const auto* pixels = reinterpret_cast<const unsigned char*>(texture.GetPixels32().data());
  // High qualities keep full colour resolution, as a photo saved at them is expected to.
  const int subsampling = q >= 90 ? TJSAMP_444 : TJSAMP_420;
  if (tjCompress2(tj.get(), pixels, texture.width(), texture.width() * 4, texture.height(), TJPF_RGBA, &jpeg, &size,
                  subsampling, q, TJFLAG_BOTTOMUP) != 0) {
    tjFree(jpeg);
    return EncodeFault(texture, kWhat, tjGetErrorStr2(tj.get()));
  }
  std::string out(reinterpret_cast<const char*>(jpeg), size);
  tjFree(jpeg);
  return out;
}

}  // namespace engine
