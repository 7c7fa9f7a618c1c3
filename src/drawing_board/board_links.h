// What the drawing board asks of components that other parts of the game put in the colouring
// scene: the ad scheduler on "Music", the screenshot component on "Canvas" (which holds the
// pen-size panel) and the camera's panning. Those components implement these interfaces; the
// board looks for them at the moment of use and simply does without while they are absent.
//
// Plain operations without such a need go by name through the engine's operation registry
// instead: "BalonGelsin" (int) on "Canvas", "ManuelSaga" / "ManuelSola" on the tool-panel
// slider, "ButtonSesTikla" on "Buttons", "ButtonSesVer" on "Scripts", "ResetZoom" on the
// drawing camera's object.
#pragma once

#include "drawing_board/board_names.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

// The interstitial countdown and the colouring scene's every-other-entry flag.
class ColoringAdSchedule {
 public:
  virtual ~ColoringAdSchedule() = default;
  virtual void StopSayacReklam() = 0;   // stop the ad countdown, if one runs
  virtual void StartSayacReklam() = 0;  // start the ad countdown anew
  virtual void SetReklamZaman(int seconds) = 0;  // seconds left until the next interstitial
  virtual int GetTurAtColor() const = 0;  // "skip a turn" in colouring: 1 skips the next interstitial
  virtual void SetTurAtColor(int flag) = 0;
  virtual void GecisReklamiGoster() = 0;  // show the interstitial ("passing ad") if one is ready
};

// The holder of the pen-size panel (the thickness buttons' panel).
class PenSizePanelHolder {
 public:
  virtual ~PenSizePanelHolder() = default;
  virtual engine::GameObject* KalemBoyutPanel() const = 0;  // pen-size panel
};

// Panning of the drawing camera with one finger or the mouse.
class PanningSwitch {
 public:
  virtual ~PanningSwitch() = default;
  virtual void SetPanning(bool on) = 0;
};

// The picture a paint-can press colours when it is released there. The board hands itself to
// every picture when the screen starts; a press with the paint can arms the picture on screen,
// unless a part of it took the press; the picture takes the release itself.
class PaintCanPicture {
 public:
  virtual ~PaintCanPicture() = default;
  virtual void BindBoard(class GameManager& board) = 0;
  virtual void Arm(bool colours) = 0;
};

// The pen-size panel held on "Canvas"; none while the object, its holder or the panel is missing.
engine::GameObject* FindPenSizePanel();

}  // namespace Norvale::Tintcraft::Logic
