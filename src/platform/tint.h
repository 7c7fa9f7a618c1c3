// The colour of whatever draws: sprites, images and text labels. Animations and fades go
// through this one interface, whatever the component kind.
#pragma once

#include "platform/types.h"

namespace engine {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual RgbaF GetTint() const = 0;
  virtual void SetTint(RgbaF colour) = 0;
};

}  // namespace engine
