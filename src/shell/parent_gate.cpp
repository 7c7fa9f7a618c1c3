// The parent gate's panel, its question and its answers.
#include "shell/parent_gate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "shell/menu_icons.h"
#include "shell/wording.h"

namespace shell {
namespace {

using icons::Icon;

// Over every other panel, an ad and the curtain: nothing else can be tapped while it shows.
constexpr int kSortingOrder = 3000;
constexpr engine::RgbaF kDim{0.10f, 0.12f, 0.25f, 0.6f};
constexpr engine::RgbaF kInk{0.16f, 0.20f, 0.35f, 1.0f};
constexpr const char* kBackdropName = "GateBackdrop";
constexpr const char* kCardName = "GateCard";
constexpr const char* kNumberLabelName = "GateNumberLabel";
constexpr const char* kTryName = "GateTry";
// A dot per answer still allowed, so a grown-up sees why the numbers changed.
constexpr const char* kTryLeftSprite = "UI/dot_active";
constexpr const char* kTryUsedSprite = "UI/dot";
constexpr engine::Vec2 kCardSize{1300, 800};
constexpr engine::Vec2 kNumberSize{300, 300};
// Measured from centre to centre: tiles 300 wide leave gaps of 80, and the row of three takes 1060
// of the card's 1300.
constexpr float kNumberSpacing = 380;
constexpr float kNumberRow = -40;
constexpr int kNumberFontSize = 150;
constexpr int kQuestionFontSize = 56;

engine::Image& AddImage(engine::GameObject& object, Icon icon) {
  auto* image = object.AddComponent<engine::Image>();
  image->sprite = icons::IconSprite(icon);
  return *image;
}

engine::Text& AddLabel(engine::GameObject& object, int fontSize) {
  auto* text = object.AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kInk;
  // The label lies over its button, so it must let taps through.
  text->raycastTarget = false;
  return *text;
}

// Three distinct numbers, never standing smallest-first or largest-first from the left, so a
// child tapping along the row in either direction does not get through.
std::vector<int> DrawNumbers() {
  std::vector<int> numbers;
  while (static_cast<int>(numbers.size()) < ParentGate::kNumberCount) {
    // The upper bound is left out of the draw, so the + 1 makes 99 possible.
    const int n = engine::Random::Range(ParentGate::kSmallestNumber, ParentGate::kLargestNumber + 1);
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  }
  // With distinct numbers one swap is enough: 12, 45, 78 becomes 45, 12, 78, which is sorted from
  // neither end.
  if (std::is_sorted(numbers.begin(), numbers.end()) || std::is_sorted(numbers.rbegin(), numbers.rend())) {
    std::swap(numbers[0], numbers[1]);
  }
  return numbers;
}

}  // namespace

ParentGate::ParentGate() {
  RegisterOperation("Tap", &ParentGate::Tap);
  RegisterOperation("Cancel", &ParentGate::Cancel);
}

bool ParentGate::IsOn() {
  // HasKey comes first because a stored 0 means off, while a missing key leaves the choice to the
  // configuration.
  if (engine::Settings::HasKey(kSettingKey)) return engine::Settings::GetInt(kSettingKey) != 0;
  return engine::CurrentConfig().parentGate;
}

void ParentGate::SetOn(bool on) {
  engine::Settings::SetInt(kSettingKey, on ? 1 : 0);
  engine::Settings::Save();
}

// A gate counts as gone from the moment Close sets closed_, even if its object can still be found
// by name.
ParentGate* ParentGate::Current() {
  auto object = engine::GameObject::Find(kObjectName);
  ParentGate* gate = object ? object->GetComponent<ParentGate>() : nullptr;
  return gate != nullptr && !gate->closed_ ? gate : nullptr;
}

bool ParentGate::CancelCurrent() {
  ParentGate* gate = Current();
  if (gate == nullptr) return false;
  gate->Cancel();
  return true;
}

void ParentGate::Ask(std::function<void()> then) {
  if (!IsOn()) {
    if (then) then();
    return;
  }
  // Only the action changes here: the numbers, the taps so far and the count of wrong answers
  // carry on.
  if (ParentGate* open = Current()) {
    open->then_ = std::move(then);
    return;
  }
  engine::BuildScope scope;
  auto root = engine::GameObject::Create(kObjectName);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // The backdrop takes every tap that misses the card's buttons.
  auto backdrop = engine::GameObject::Create(kBackdropName, root);
  auto& cover = engine::RectTransform::Require(*backdrop);
  cover.SetAnchors({0, 0}, {1, 1});
  cover.SetOffsetMin({0, 0});
  cover.SetOffsetMax({0, 0});
  backdrop->AddComponent<engine::Image>()->color = kDim;

  auto card = engine::GameObject::Create(kCardName, backdrop);
  engine::RectTransform::Centre(*card, kCardSize, {0, 0});
  AddImage(*card, Icon::Panel);

  auto question = engine::GameObject::Create(kQuestionName, card);
  engine::RectTransform::Centre(*question, {kCardSize.x - 200, 200}, {0, 250});
  AddLabel(*question, kQuestionFontSize);
  wording::Translate(*question, wording::kParentGateQuestion);

  auto* gate = root->AddComponent<ParentGate>();
  // The listeners hold this reference and test it, so a tap that comes after the gate is gone does
  // nothing.
  engine::Ref<ParentGate> target = gate;
  for (int i = 0; i < kNumberCount; ++i) {
    auto number = engine::GameObject::Create(kNumberPrefix, card);
    engine::RectTransform::Centre(*number, kNumberSize, {(i - (kNumberCount - 1) / 2.0f) * kNumberSpacing, kNumberRow});
    auto& tile = AddImage(*number, Icon::Tile);
    auto* button = number->AddComponent<engine::Button>();
    button->targetGraphic = &tile;
    // The button passes its place, not its number, because Draw changes the numbers while the
    // buttons stay.
    button->onClick.AddListener([target, i] {
      if (target) target->Tap(i);
    });
    auto label = engine::GameObject::Create(kNumberLabelName, number);
    engine::RectTransform::Centre(*label, kNumberSize, {0, 8});
    AddLabel(*label, kNumberFontSize);
    gate->buttons_.push_back(number);
  }

  for (int i = 0; i < kWrongAnswersAllowed; ++i) {
    auto dot = engine::GameObject::Create(kTryName, card);
    // Centres the row of dots: with three allowed they stand at -80, 0 and 80.
    engine::RectTransform::Centre(*dot, {56, 56}, {(i - (kWrongAnswersAllowed - 1) / 2.0f) * 80, -300});
    auto* image = dot->AddComponent<engine::Image>();
    image->raycastTarget = false;
    gate->tries_.emplace_back(image);
  }

  auto cancel = engine::GameObject::Create(kCancelName, card);
  engine::RectTransform::Centre(*cancel, {150, 150}, {kCardSize.x / 2 - 40, kCardSize.y / 2 - 40});
  auto& cross = AddImage(*cancel, Icon::Cross);
  auto* cancelButton = cancel->AddComponent<engine::Button>();
  cancelButton->targetGraphic = &cross;
  cancelButton->onClick.AddListener([target] {
    if (target) target->Cancel();
  });

  // This comes last because Draw writes into buttons_ and tries_, which must be filled by then.
  gate->then_ = std::move(then);
  gate->Draw();
  engine::Log::Line(kShownLog);
}

void ParentGate::OpenAddress(std::string url) {
  // The closure owns the address, since the answer may come long after this call has returned.
  Ask([url = std::move(url)] { engine::App::OpenUrl(url); });
}

// Starts a fresh answer: the progress goes back to 0, but wrong_ is kept, or the panel would never
// close after repeated mistakes.
void ParentGate::Draw() {
  numbers_ = DrawNumbers();
  tapped_ = 0;
  ShowNumbers();
}

// Brings the panel in line with numbers_ and wrong_. It also switches on again the buttons that a
// half-finished answer had disabled, and renames each button after its new number.
void ParentGate::ShowNumbers() {
  for (std::size_t i = 0; i < buttons_.size() && i < numbers_.size(); ++i) {
    engine::GameObject* number = buttons_[i].get();
    if (number == nullptr) continue;
    const std::string digits = std::to_string(numbers_[i]);
    number->SetName(kNumberPrefix + digits);
    number->GetComponent<engine::Button>()->interactable = true;
    if (auto* label = number->FindChild(kNumberLabelName)) label->GetComponent<engine::Text>()->text = digits;
  }
  for (std::size_t i = 0; i < tries_.size(); ++i) {
    // After one wrong answer 3 - 1 = 2, so dots 0 and 1 still show as left and dot 2 as used.
    const char* art = static_cast<int>(i) < kWrongAnswersAllowed - wrong_ ? kTryLeftSprite : kTryUsedSprite;
    if (tries_[i] && engine::Resources::Exists(art)) tries_[i]->sprite = engine::Resources::LoadSprite(art);
  }
}

// Compares the tapped number with the next one in sorted order. For 45, 12, 78 the first right tap
// is place 1; after it 45 is expected, so tapping 78 is wrong. tapped_ stays a valid index because
// the third right tap closes the gate, and a closed gate ignores taps.
void ParentGate::Tap(int position) {
  if (closed_ || position < 0 || position >= static_cast<int>(numbers_.size())) return;
  std::vector<int> order = numbers_;
  std::sort(order.begin(), order.end());
  const int expected = order[tapped_];
  const int tapped = numbers_[position];
  if (tapped < expected) return;  // already taken: its button is greyed out
  if (tapped == expected) {
    ++tapped_;
    if (auto* number = static_cast<std::size_t>(position) < buttons_.size() ? buttons_[position].get() : nullptr) {
      number->GetComponent<engine::Button>()->interactable = false;
    }
    if (tapped_ < kNumberCount) return;
    // The action is moved out first because Close clears then_. It runs after Close, so an action
    // that calls Ask again finds no open gate and gets a new panel.
    std::function<void()> then = std::move(then_);
    Close(kPassedLog);
    if (then) then();
    return;
  }
  // A mistake costs the whole answer: either the gate closes without running the action, or new
  // numbers start it over.
  ++wrong_;
  engine::Log::Line(kWrongLog);
  if (wrong_ >= kWrongAnswersAllowed) {
    Close(kClosedLog);
  } else {
    Draw();
  }
}

void ParentGate::Cancel() {
  // A second cancel, or one after the gate has closed, neither logs nor destroys again.
  if (!closed_) Close(kCancelledLog);
}

// The one way out for a right answer, a cancel and too many mistakes. Clearing then_ drops the
// action with whatever it had captured, so a caller that still needs it must take it out
// beforehand.
void ParentGate::Close(const char* why) {
  closed_ = true;
  then_ = nullptr;
  engine::Log::Line(why);
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace shell
