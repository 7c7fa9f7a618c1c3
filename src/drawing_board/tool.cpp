// Selection marks, the click sound and pen-size panel of content buttons, and the content colour.
#include "drawing_board/tool.h"

#include "drawing_board/board_links.h"
#include "platform/animation.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// An object without an Animator is left alone, so a button need not carry the animation to be
// selectable.
void SetRunScale(engine::GameObject& button, bool on) {
  if (auto* animator = button.GetComponent<engine::Animator>()) animator->SetBool(kRunScaleParameter, on);
}

void SetImageAlpha(engine::GameObject& button, float alpha) {
  if (auto* image = button.GetComponent<engine::Image>()) image->color.a = alpha;
}

}  // namespace

// A null button and a button without an Image both give null, so the result of a lookup can be
// passed in unchecked.
std::shared_ptr<engine::Sprite> ButtonPicture(const engine::GameObject* button) {
  const auto* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
  return image != nullptr ? image->sprite : nullptr;
}

void SetButtonPicture(engine::GameObject* button, std::shared_ptr<engine::Sprite> picture) {
  if (auto* image = button != nullptr ? button->GetComponent<engine::Image>() : nullptr) image->sprite = std::move(picture);
}

Tool::Tool() {
  // Calls by name find an operation through these strings, so a renamed method still has to answer
  // to the string its callers send.
  RegisterOperation("EnableSelection", &Tool::EnableSelection);
  RegisterOperation("DisableSelection", &Tool::DisableSelection);
  RegisterOperation("SenBekleGel", &Tool::SenBekleGel);
}

void Tool::EnableSelection() { SetRunScale(gameObject(), true); }
void Tool::DisableSelection() { SetRunScale(gameObject(), false); }

void Tool::SenBekleGel() {
  auto& angles = transform().localEulerAngles;
  // The two tests are independent and the name test runs last: a Stamp tool named SparkleTool is
  // first set to 0 degrees and ends at 35. A tool that matches neither keeps the angles it had.
  if (feature == ToolFeature::Stamp) angles = {0.0f, 0.0f, 0.0f};
  const auto& name = gameObject().name();
  if (name == kSparkleTool || name == kPaintingCanTool) angles = {0.0f, 0.0f, kTiltedButtonDegrees};
}

ToolContent::ToolContent() {
  RegisterOperation(kClickOperation, &ToolContent::SesTikla);
  RegisterOperation(kClosePenSizesOperation, &ToolContent::BekleKapatKalem);
}

void ToolContent::Start() { Buttons = engine::GameObject::Find(kButtonsObject); }

void ToolContent::EnableSelection() { SetRunScale(gameObject(), true); }
void ToolContent::DisableSelection() { SetRunScale(gameObject(), false); }

void ToolContent::SesTikla() {
  if (Buttons) Buttons->SendMessage(kClickSoundOperation);
  // The panel is remembered so that BekleKapatKalem can close it without searching again. If none
  // is found, the earlier reference stays; before the first successful search, closing does
  // nothing.
  if (engine::GameObject* panel = FindPenSizePanel()) {
    KalemBoyutObjem = panel;
    panel->SetActive(true);
  }
}

void ToolContent::BekleKapatKalem() {
  if (KalemBoyutObjem) KalemBoyutObjem->SetActive(false);
}

engine::RgbaF ToolContent::ContentColor() const {
  // This test has to come first, because front() on an empty vector is undefined.
  if (gradientColor.colorKeys.empty()) return engine::RgbaF::White();
  engine::RgbaF c = gradientColor.colorKeys.front().color;
  c.a = 1.0f;
  return c;
}

void ThicknessSize::EnableSelection() {
  SetImageAlpha(gameObject(), 1.0f);
  if (engine::GameObject* mark = gameObject().FindChild(kMarkObject)) mark->SetActive(true);
}

void ThicknessSize::DisableSelection() {
  SetImageAlpha(gameObject(), 1.0f);
  if (engine::GameObject* mark = gameObject().FindChild(kMarkObject)) mark->SetActive(false);
}

}  // namespace Norvale::Tintcraft::Logic
