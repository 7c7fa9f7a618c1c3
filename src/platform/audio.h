// Sound: clips, the AudioSource component, the master volume, and the log of every play.
//
// Every play is written to AudioLog whether or not anything is heard, so tests and headless
// runs can check what would have sounded. A sound device is opened only after
// Audio::EnableDevice(true) (the desktop app calls it), lazily at the first play; a device that
// cannot open leaves every play silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/types.h"

namespace engine {

// Decoded lazily: the bytes are kept, and turned into device samples only once a device is open.
class AudioClip {
 public:
  // WAV or Ogg Vorbis bytes. Unreadable data gives none and an error line.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes);
  // The clip is named after the file, without folder and extension.
  static std::shared_ptr<AudioClip> FromFile(const std::string& path);
  // A clip that lasts `seconds` and sounds like nothing.
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);

  const std::string& name() const { return name_; }
  float length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // For the device: the mixer's sample chunk (a Mix_Chunk), made on first use; none if silent.
  void* DeviceChunk() const;

 private:
  std::string name_;
  float length_ = 0.0f;
  int frequency_ = 0;
  int channels_ = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  mutable std::shared_ptr<void> chunk_;
  mutable bool chunkFailed_ = false;
};

// One play as the log records it.
struct AudioPlay {
  std::string clip;
  std::string source;  // name of the object whose AudioSource played it
  float volume = 1.0f;  // the source's volume, times the one-shot scale
  float masterVolume = 1.0f;  // AudioListener::volume() at the time
  bool muted = false;
  bool oneShot = false;
  bool loop = false;
  friend bool operator==(const AudioPlay&, const AudioPlay&) = default;
};

class AudioLog {
 public:
  static const std::vector<AudioPlay>& Plays();
  static void Clear();
};

// The master volume, 0..1, applied on top of every source.
class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
};

class Audio {
 public:
  // Begins the one ordinary log line of a device that cannot be opened, followed by the reason.
  static constexpr const char* kNoSoundLog = "No sound: ";
  static void EnableDevice(bool enable);  // off closes an open device
  static bool DeviceOpen();
};

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool mute = false;  // plays go on, silently
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` whenever the source becomes active

  // Starts `clip` from the beginning (restarts it if playing). Nothing without a clip or while
  // the source is inactive or disabled.
  void Play();
  void Stop();
  // Plays another clip over whatever plays, at volume × volumeScale; Stop does not cut it.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // Whether the clip started by Play is still sounding (a looping clip until Stop).
  bool isPlaying() const;

  // Creates an object named kOneShotObjectName at position that plays the clip once and removes
  // itself after the clip's length. Nothing without a clip.
  static Ref<GameObject> PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1.0f);
  static constexpr const char* kOneShotObjectName = "one shot audio";

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    int channel;
    float volumeScale;
    std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
  };
  // What this source is playing; a copy of the component starts silent.
  struct Voices {
    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) { return *this; }
    bool playing = false;
    double startedAt = 0.0;  // unscaled time of the last Play
    int main = -1;           // device channel of `clip`, -1 when not heard
    std::vector<OneShot> oneShots;
  };

  void Record(const AudioClip& played, float volumeScale, bool oneShot) const;
  float Loudness(float volumeScale) const;

  Voices voices_;
};

}  // namespace engine
