// Camera adapters run when a scene opens: every camera keeps the 16:9 picture whatever the
// screen's shape, and the background canvas is drawn by the scene's camera. In the album the
// drawing layer "Draw" takes no taps; in the colouring scene it does.
#pragma once

#include "platform/rendering.h"
#include "platform/scene.h"

inline constexpr float kOyunEnBoyOrani = 1.7777778f;  // the game's aspect ratio, 16:9

// The scene's main camera.
class Kamera : public engine::ComponentOf<Kamera> {
 public:
  void Start() override;
};

// The camera on its own object.
class KameraAyarAta : public engine::ComponentOf<KameraAyarAta> {
 public:
  engine::Ref<engine::Camera> BuKamera;  // this camera
  void Start() override;
};

// Sits on a camera's object: wires "Main Background" to that camera and switches the hit
// testing of "Draw" for the album and the colouring scene.
class KameraAta : public engine::ComponentOf<KameraAta> {
 public:
  void Awake() override;
};
