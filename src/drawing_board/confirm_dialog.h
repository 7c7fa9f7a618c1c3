// The trash button's yes/no dialog and the dimming backdrop behind dialogs; both only fire
// animation parameters, the looks are scene data.
#pragma once

#include "platform/animation.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

// Animation parameters shared by the dialog and its backdrop.
inline constexpr const char* kDialogOnParameter = "On";
inline constexpr const char* kDialogOffParameter = "Off";
inline constexpr const char* kBackdropParameter = "Running";

class ConfirmDialog : public engine::ComponentOf<ConfirmDialog> {
 public:
  engine::Ref<engine::Animator> animator;
  bool visible = false;
  engine::Ref<engine::Animator> whiteAreaAnimator;  // the backdrop that dims the screen behind it

  ConfirmDialog();
  void Start() override;
  void Show();
  void Hide();
};

class WhiteArea : public engine::ComponentOf<WhiteArea> {
 public:
  // The backdrop's controller: the first one registered, until its object is gone.
  static inline engine::Ref<engine::Animator> WhiteAreaAnimator;
  static inline const bool kClassWide = engine::TrackClassWide(WhiteAreaAnimator);

  void Awake() override;
  void OnEnable() override { Hide(); }
  static void Show();
  static void Hide();
};

}  // namespace Norvale::Tintcraft::Logic
