// The one surviving set of audio sources.
#include "shell/audio_sources.h"

#include "platform/log.h"

namespace Norvale::Tintcraft::Logic {

void AudioSources::Awake() {
  // A copy is hidden at once, so that its sources never start their clips before it goes.
  if (engine::KeepFirstInstance(instance, *this, engine::LaterCopy::HideAndRemove)) {
    audioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
      audioSources.emplace_back(source);
  }
  scene = engine::SceneManager::ActiveSceneName();
  engine::Log::Line(kSceneLogPrefix + scene);
}

}  // namespace Norvale::Tintcraft::Logic
