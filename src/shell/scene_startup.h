// The drawing package's scene-start hook. The game needs nothing from it at scene start; it is
// kept so that scenes carrying it still build.
#pragma once

#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class SceneStartup : public engine::ComponentOf<SceneStartup> {};

}  // namespace Norvale::Tintcraft::Logic
