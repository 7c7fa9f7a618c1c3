// Image codecs on SDL_image. Only PNG and JPEG are accepted, and their headers are read here
// first, so other decoders never see untrusted bytes and oversized images are refused early.
#include "platform/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/app_services.h"
#include "platform/log.h"

namespace engine {
namespace {

static_assert(sizeof(Rgba32) == 4, "texture rows are copied to and from RGBA32 surfaces as bytes");

enum class Format { Png, Jpeg };

struct Header {
  Format format = Format::Png;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The first chunk of a PNG must be IHDR, which starts with the size.
std::optional<Header> ReadPngHeader(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Header{Format::Png, BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

bool IsStartOfFrame(unsigned char marker) {
  // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments up to the frame header, which holds the size.
std::optional<Header> ReadJpegHeader(std::string_view bytes) {
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) ++at;  // fill bytes
    if (at >= bytes.size()) return std::nullopt;
    const auto marker = static_cast<unsigned char>(bytes[at++]);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;            // image data before a frame
    if (at + 2 > bytes.size()) return std::nullopt;
    const std::uint32_t length = BigEndian(bytes, at, 2);
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
      return Header{Format::Jpeg, BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2)};
    }
    at += length;
  }
  return std::nullopt;
}

// Either the header or the reason the bytes are refused.
std::pair<std::optional<Header>, std::string> ReadHeader(std::string_view bytes) {
  std::optional<Header> header;
  if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
    header = ReadPngHeader(bytes);
  } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xD8) {
    header = ReadJpegHeader(bytes);
  } else {
    return {std::nullopt, bytes.empty() ? "no data" : "not a PNG or JPEG image"};
  }
  if (!header) return {std::nullopt, "damaged or truncated header"};
  if (header->width == 0 || header->height == 0) return {std::nullopt, "image has no pixels"};
  if (header->width > kMaxImageSide || header->height > kMaxImageSide) {
    return {std::nullopt, std::to_string(header->width) + "x" + std::to_string(header->height) +
                              " is larger than " + std::to_string(kMaxImageSide) + "x" +
                              std::to_string(kMaxImageSide)};
  }
  return {header, {}};
}

ImageResult Refuse(const std::string& name, std::string_view reason) {
  ImageResult result;
  result.error = "cannot decode image" + (name.empty() ? std::string{} : " '" + name + "'") + ": " +
                 std::string(reason);
  Log::Error(result.error);
  return result;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Texture rows run bottom-up, image rows top-down.
void CopyRowsFlipped(const std::uint8_t* from, int fromPitch, std::uint8_t* to, int toPitch, int rowBytes,
                     int rows) {
  for (int y = 0; y < rows; ++y) {
    std::memcpy(to + static_cast<std::ptrdiff_t>(rows - 1 - y) * toPitch,
                from + static_cast<std::ptrdiff_t>(y) * fromPitch, static_cast<std::size_t>(rowBytes));
  }
}

// An SDL stream that collects what the encoders write.
struct Sink {
  std::string bytes;
  std::size_t pos = 0;
};

Sink& SinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes.size()); }

Sint64 SDLCALL SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Sink& sink = SinkOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(sink.pos);
  if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink.bytes.size());
  if (base + offset < 0) return -1;
  sink.pos = static_cast<std::size_t>(base + offset);
  return base + offset;
}

size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Sink& sink = SinkOf(rw);
  const std::size_t n = size * count;
  if (sink.bytes.size() < sink.pos + n) sink.bytes.resize(sink.pos + n);
  std::memcpy(sink.bytes.data() + sink.pos, data, n);
  sink.pos += n;
  return count;
}

int SDLCALL SinkClose(SDL_RWops*) { return 0; }

template <class Save>
std::string Encode(const Texture& texture, std::string_view what, bool withAlpha, Save save) {
  auto fail = [&](std::string_view reason) {
    Log::Error("cannot encode " + std::string(what) + " of texture '" + texture.name() + "': " +
               std::string(reason));
    return std::string{};
  };
  if (texture.width() == 0 || texture.height() == 0) return fail("the texture has no pixels");
  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, texture.width(), texture.height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!rgba) return fail(SDL_GetError());
  CopyRowsFlipped(reinterpret_cast<const std::uint8_t*>(texture.GetPixels32().data()), texture.width() * 4,
                  static_cast<std::uint8_t*>(rgba->pixels), rgba->pitch, texture.width() * 4, texture.height());
  SurfacePtr surface = std::move(rgba);
  if (!withAlpha) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!surface) return fail(SDL_GetError());
  }
  Sink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return fail(SDL_GetError());
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  const int status = save(surface.get(), rw);
  SDL_FreeRW(rw);
  if (status != 0 || sink.bytes.empty()) return fail(SDL_GetError());
  return std::move(sink.bytes);
}

}  // namespace

ImageResult DecodeImage(std::string_view bytes, std::string name) {
  const auto [header, reason] = ReadHeader(bytes);
  if (!header) return Refuse(name, reason);
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Refuse(name, "file too large");

  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return Refuse(name, SDL_GetError());
  SurfacePtr decoded(IMG_LoadTyped_RW(source, 1, header->format == Format::Png ? "PNG" : "JPG"));
  if (!decoded) return Refuse(name, IMG_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Refuse(name, SDL_GetError());
  if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxImageSide || rgba->h > kMaxImageSide) {
    return Refuse(name, "decoded size does not match the header");
  }

  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(name));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  CopyRowsFlipped(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch,
                  reinterpret_cast<std::uint8_t*>(texture->MutablePixels().data()), rgba->w * 4, rgba->w * 4,
                  rgba->h);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  texture->Apply();
  return ImageResult{std::move(texture), {}};
}

ImageResult LoadImageFile(const std::filesystem::path& file) {
  const std::string name = file.stem().string();
  if (!App::FileExists(file)) return Refuse(name, "no file '" + file.string() + "'");
  const auto bytes = App::ReadFile(file);
  if (!bytes) return Refuse(name, "cannot read '" + file.string() + "'");
  return DecodeImage(*bytes, name);
}

std::string EncodePng(const Texture& texture, PngAlpha alpha) {
  return Encode(texture, "PNG", alpha == PngAlpha::Keep,
                [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::string EncodeJpeg(const Texture& texture, int quality) {
  const int q = std::clamp(quality, 1, 100);
  return Encode(texture, "JPEG", false, [q](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, q); });
}

}  // namespace engine
