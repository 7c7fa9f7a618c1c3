// Moving on from the start-up screen.
#include "shell/logo.h"

namespace Norvale::Tintcraft::Logic {

namespace {
// Registration in the constructor and the delayed call in Start share this name, because Invoke
// finds the method by it.
constexpr const char* kLoadSceneOperation = "LoadScene";
}

Logo::Logo() { RegisterOperation(kLoadSceneOperation, &Logo::LoadScene); }

void Logo::Start() { Invoke(kLoadSceneOperation, sleepTime); }

void Logo::LoadScene() {
  if (!nextSceneName.empty()) engine::SceneManager::LoadScene(nextSceneName);
}

}  // namespace Norvale::Tintcraft::Logic
