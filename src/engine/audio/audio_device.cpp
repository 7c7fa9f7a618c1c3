// The audio service's shared state: the play log, the master volume and the mixer device.
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 32;

struct State {
  std::vector<AudioPlay> plays;
  float master = 1.0f;
  bool enabled = false;
  bool open = false;
  bool tried = false;
  std::vector<float> channelVolume = std::vector<float>(kMixChannels, 0.0f);
};

State& S() {
  static State state;
  return state;
}

void Close() {
  State& s = S();
  if (s.open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.tried = false;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < kMixChannels; }

// The ALSA library prints every step of a failed open to standard error (eight lines on a machine
// without a sound card) on top of the reason SDL reports. Its printer is swapped for a silent one
// in the copy of the library SDL is about to load; without the library there is nothing to quiet.
constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kAlsaErrorHandler = "snd_lib_error_set_handler";
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void SilentAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
#ifdef __EMSCRIPTEN__
  return;  // a browser plays through its own audio, and loads no libraries
#endif
  static void* const library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, kAlsaErrorHandler))) set(&SilentAlsa);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Log and master volume

const std::vector<AudioPlay>& AudioLog::Plays() { return S().plays; }
void AudioLog::Clear() { S().plays.clear(); }

namespace audio_device {
void RecordPlay(AudioPlay play) { S().plays.push_back(std::move(play)); }
}  // namespace audio_device

float AudioListener::volume() { return S().master; }

void AudioListener::SetVolume(float volume) {
  S().master = std::clamp(volume, 0.0f, 1.0f);
  audio_device::ApplyMasterVolume();
}

void Audio::EnableDevice(bool enable) {
  if (!enable) Close();
  S().enabled = enable;
  S().tried = false;
}

bool Audio::DeviceOpen() { return S().open; }

// ---------------------------------------------------------------------------------------------
// Device

namespace audio_device {

bool Ready() {
  State& s = S();
  if (s.open || !s.enabled || s.tried) return s.open;
  s.tried = true;
  QuietAlsa();
  // No sound card is an ordinary state of a desktop, not a fault of the game: one plain line.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Line(std::string(Audio::kNoSoundLog) + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
    Log::Line(std::string(Audio::kNoSoundLog) + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  s.open = true;
  return true;
}

int Play(void* chunk, float volume, bool loop) {
  if (chunk == nullptr || !Ready()) return -1;
  const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (!ValidChannel(channel)) return -1;
  SetVolume(channel, volume);
  return channel;
}

void SetVolume(int channel, float volume) {
  State& s = S();
  if (!s.open || !ValidChannel(channel)) return;
  s.channelVolume[static_cast<std::size_t>(channel)] = volume;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume * s.master, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool Playing(int channel, void* chunk) {
  return S().open && ValidChannel(channel) && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

void Halt(int channel, void* chunk) {
  if (Playing(channel, chunk)) Mix_HaltChannel(channel);
}

void ApplyMasterVolume() {
  State& s = S();
  if (!s.open) return;
  for (int c = 0; c < kMixChannels; ++c) SetVolume(c, s.channelVolume[static_cast<std::size_t>(c)]);
}

}  // namespace audio_device
}  // namespace engine
