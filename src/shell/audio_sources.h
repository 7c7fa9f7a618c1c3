// The app's audio sources (music and sound effects) on the object "AudioSources", kept for the
// whole run: the first instance survives scene changes, later copies remove themselves. Put the
// component before the sources on its object, so that a copy is gone before its sources wake.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class AudioSources : public engine::ComponentOf<AudioSources> {
 public:
  static constexpr const char* kSceneLogPrefix = "Name: ";

  static inline engine::Ref<AudioSources> instance;
  static inline const bool kClassWide = engine::TrackClassWide(instance);

  // The sources on this object in component order: 0 music, 1 sound effects.
  std::vector<engine::Ref<engine::AudioSource>> audioSources;
  std::string scene;  // the scene active when this component was created

  void Awake() override;

  engine::AudioSource* MusicAudioSource() const { return Source(0); }
  engine::AudioSource* SFXAudioSource() const { return Source(1); }

 private:
  engine::AudioSource* Source(std::size_t index) const {
    return index < audioSources.size() ? audioSources[index].get() : nullptr;
  }
};

}  // namespace Norvale::Tintcraft::Logic
