// The one surviving set of audio sources.
#include "shell/audio_sources.h"

#include "platform/log.h"

namespace Norvale::Tintcraft::Logic {

void AudioSources::Awake() {
  if (!instance) {
    instance = this;
    audioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
      audioSources.emplace_back(source);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
  } else {
    // Hidden first, so that the copy's sources never start their clips before it goes.
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
  }
  scene = engine::SceneManager::ActiveSceneName();
  engine::Log::Line(kSceneLogPrefix + scene);
}

}  // namespace Norvale::Tintcraft::Logic
