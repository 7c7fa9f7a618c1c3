// Audio clips: length and format read from WAV or Ogg Vorbis bytes without a device; the
// device's samples are made from the same bytes on the first heard play.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/audio/audio_device.h"
#include "platform/audio.h"
#include "platform/log.h"

namespace engine {
namespace {

struct Format {
  float length = 0.0f;
  int frequency = 0;
  int channels = 0;
};

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}

std::uint64_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint64_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
  return v;
}

// SDL decodes every WAV flavour it knows (PCM, float, ADPCM) to plain samples; the length
// follows from their count.
std::optional<Format> ReadWav(const std::vector<std::uint8_t>& bytes) {
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 size = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &size) == nullptr) return std::nullopt;
  SDL_FreeWAV(buffer);
  const int frameBytes = wav.channels * static_cast<int>(SDL_AUDIO_BITSIZE(wav.format)) / 8;
  if (wav.freq <= 0 || frameBytes <= 0) return std::nullopt;
  return Format{static_cast<float>(size / static_cast<Uint32>(frameBytes)) / static_cast<float>(wav.freq),
                wav.freq, wav.channels};
}

// The identification header of the first page gives the rate; the granule position of the last
// page is the number of samples per channel.
std::optional<Format> ReadOggVorbis(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 28) return std::nullopt;
  const std::size_t packet = 27 + bytes[26];
  if (bytes.size() < packet + 16 || bytes[packet] != 1 || !StartsWith(bytes, packet + 1, "vorbis")) return std::nullopt;
  const int channels = bytes[packet + 11];
  const auto rate = static_cast<int>(LittleEndian(bytes, packet + 12, 4));
  if (rate <= 0 || channels <= 0) return std::nullopt;
  for (std::size_t at = bytes.size() - 14; at > 0; --at) {
    if (!StartsWith(bytes, at, "OggS")) continue;
    const std::uint64_t granule = LittleEndian(bytes, at + 6, 8);
    if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
    return Format{static_cast<float>(static_cast<double>(granule) / rate), rate, channels};
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
  std::optional<Format> format;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) format = ReadWav(bytes);
  if (StartsWith(bytes, 0, "OggS")) format = ReadOggVorbis(bytes);
  if (!format) {
    Log::Error("Audio clip \"" + name + "\" is not readable WAV or Ogg Vorbis data");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = format->length;
  clip->frequency_ = format->frequency;
  clip->channels_ = format->channels;
  clip->bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string name = std::filesystem::path(path).stem().string();
  if (!in) {
    Log::Error("Audio clip \"" + name + "\" could not be read from " + path);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(name, std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = seconds < 0.0f ? 0.0f : seconds;
  return clip;
}

void* AudioClip::DeviceChunk() const {
  if (chunk_ || chunkFailed_ || !bytes_ || !audio_device::Ready()) return chunk_.get();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (chunk == nullptr) {
    chunkFailed_ = true;  // logged once; the clip stays silent
    Log::Error("Audio clip \"" + name_ + "\" could not be decoded: " + Mix_GetError());
    return nullptr;
  }
  chunk_ = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  return chunk_.get();
}

}  // namespace engine
