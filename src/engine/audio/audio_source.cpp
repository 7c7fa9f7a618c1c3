// AudioSource: plays recorded always, heard when a device is open; the positional one-shot.
#include <algorithm>

#include "engine/audio/audio_device.h"
#include "platform/audio.h"
#include "platform/timing.h"

namespace engine {

float AudioSource::Loudness(float volumeScale) const { return mute ? 0.0f : std::max(volume, 0.0f) * volumeScale; }

void AudioSource::Record(const AudioClip& played, float volumeScale, bool oneShot) const {
  audio_device::RecordPlay({played.name(), gameObject().name(), volume * volumeScale, AudioListener::volume(), mute,
                            oneShot, oneShot ? false : loop});
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  Stop();
  Record(*clip, 1.0f, false);
  voices_.playing = true;
  voices_.startedAt = Time::unscaledTime();
  voices_.main = audio_device::Play(clip->DeviceChunk(), Loudness(1.0f), loop);
}

void AudioSource::Stop() {
  if (clip && voices_.main >= 0) audio_device::Halt(voices_.main, clip->DeviceChunk());
  voices_.main = -1;
  voices_.playing = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  Record(*oneShot, volumeScale, true);
  const int channel = audio_device::Play(oneShot->DeviceChunk(), Loudness(volumeScale), false);
  if (channel >= 0) voices_.oneShots.push_back({channel, volumeScale, oneShot});
}

bool AudioSource::isPlaying() const {
  if (!voices_.playing || !clip) return false;
  return loop || Time::unscaledTime() - voices_.startedAt < static_cast<double>(clip->length());
}

Ref<GameObject> AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume) {
  if (!clip) return {};
  auto object = GameObject::Create(kOneShotObjectName);
  object->transform().SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->playOnAwake = false;
  source->Play();
  // The clip runs in real time; the removal counts game time, so it is stretched by the time
  // scale (and never waits forever while the game is paused).
  GameObject::Destroy(object, clip->length() * std::max(Time::timeScale(), 0.01f));
  return object;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  // Volume and mute can change while a sound plays; channels of finished sounds are dropped.
  if (!Audio::DeviceOpen()) return;
  if (clip && voices_.main >= 0) {
    if (audio_device::Playing(voices_.main, clip->DeviceChunk())) {
      audio_device::SetVolume(voices_.main, Loudness(1.0f));
    } else {
      voices_.main = -1;
    }
  }
  std::erase_if(voices_.oneShots, [this](const OneShot& v) {
    if (!audio_device::Playing(v.channel, v.clip->DeviceChunk())) return true;
    audio_device::SetVolume(v.channel, Loudness(v.volumeScale));
    return false;
  });
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
