// Dialog and backdrop: triggers in, booleans cleared out.
#include "drawing_board/confirm_dialog.h"

namespace Norvale::Tintcraft::Logic {

// Registered by name, so that other code can open and close the dialog without knowing this class.
ConfirmDialog::ConfirmDialog() {
  RegisterOperation("Show", &ConfirmDialog::Show);
  RegisterOperation("Hide", &ConfirmDialog::Hide);
}

// An animator assigned beforehand is kept. Without one, Show and Hide still set visible and move
// the backdrop.
void ConfirmDialog::Start() {
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void ConfirmDialog::Show() {
  visible = true;
  if (whiteAreaAnimator) whiteAreaAnimator->SetTrigger(kBackdropParameter);
  if (animator) {
    // Hide sets the off parameter, so it is cleared before the on parameter is set; Hide does the
    // reverse.
    animator->SetBool(kDialogOffParameter, false);
    animator->SetTrigger(kDialogOnParameter);
  }
}

void ConfirmDialog::Hide() {
  visible = false;
  if (whiteAreaAnimator) whiteAreaAnimator->SetBool(kBackdropParameter, false);
  if (animator) {
    animator->SetBool(kDialogOnParameter, false);
    animator->SetTrigger(kDialogOffParameter);
  }
}

// Only fills an empty reference; if no animator is found, Show and Hide do nothing.
void WhiteArea::Awake() {
  if (!WhiteAreaAnimator) WhiteAreaAnimator = gameObject().GetComponent<engine::Animator>();
}

void WhiteArea::Show() {
  if (WhiteAreaAnimator) WhiteAreaAnimator->SetTrigger(kBackdropParameter);
}

void WhiteArea::Hide() {
  if (WhiteAreaAnimator) WhiteAreaAnimator->SetBool(kBackdropParameter, false);
}

}  // namespace Norvale::Tintcraft::Logic
