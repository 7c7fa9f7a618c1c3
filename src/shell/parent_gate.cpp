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
#include "shell/notice.h"
#include "shell/wording.h"

namespace shell {
namespace {

using icons::Icon;

// Over every other panel, an ad and the curtain: nothing else can be tapped while it shows.
constexpr int kSortingOrder = 3000;
// The alpha of 0.6 leaves the screen behind the panel visible but darkened; taps are stopped by
// the backdrop's image, not by its colour.
constexpr engine::RgbaF kDim{0.10f, 0.12f, 0.25f, 0.6f};
constexpr engine::RgbaF kInk{0.16f, 0.20f, 0.35f, 1.0f};
constexpr const char* kBackdropName = "GateBackdrop";
constexpr const char* kCardName = "GateCard";
constexpr const char* kNumberLabelName = "GateNumberLabel";
constexpr const char* kTryName = "GateTry";
// A dot per answer still allowed, so a grown-up sees why the numbers changed.
constexpr const char* kTryLeftSprite = "UI/dot_active";
constexpr const char* kTryUsedSprite = "UI/dot";
constexpr engine::Vec2 kCardSize{1760, 820};
constexpr engine::Vec2 kNumberSize{210, 210};
// Centre to centre, so 210-wide tiles stand 26 apart. Seven of them reach 3 * 236 + 105 = 813 from
// the middle, inside the card's half width of 880; a wider tile or an eighth number needs this
// checked again.
constexpr float kNumberSpacing = 236;
constexpr float kNumberRow = -20;
// How far the numbers move down when the card also says what it is asked for.
constexpr float kHeadingShift = 40;
constexpr int kNumberFontSize = 110;
constexpr int kQuestionFontSize = 56;
constexpr engine::Vec2 kLockPictureSize{260, 260};
constexpr const char* kLockSprite = "UI/lock";

// Hands back the component so that a caller can make it a button's target graphic.
engine::Image& AddImage(engine::GameObject& object, Icon icon) {
  auto* image = object.AddComponent<engine::Image>();
  image->sprite = icons::IconSprite(icon);
  return *image;
}

// Leaves the text empty: Translate fills in phrases and ShowNumbers the digits. The label takes no
// raycasts, so a tap on a digit reaches the tile button beneath it.
engine::Text& AddLabel(engine::GameObject& object, int fontSize) {
  auto* text = object.AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kInk;
  text->raycastTarget = false;
  return *text;
}

}  // namespace

ParentGate::ParentGate() {
  RegisterOperation("Tap", &ParentGate::Tap);
  RegisterOperation("Cancel", &ParentGate::Cancel);
}

// A stored value wins over the configuration even when it is 0; any non-zero value counts as on.
bool ParentGate::IsOn() {
  if (engine::Settings::HasKey(kSettingKey)) return engine::Settings::GetInt(kSettingKey) != 0;
  return engine::CurrentConfig().parentGate;
}

void ParentGate::SetOn(bool on) {
  engine::Settings::SetInt(kSettingKey, on ? 1 : 0);
  engine::Settings::Save();
}

// Close sets closed_ before it destroys the object, so a panel on its way out is not returned even
// if Find still sees it.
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

// The lock ends when somebody asks, not on a timer. The count is cleared with it; otherwise it
// would still stand at the limit and the next single failed opening would lock the gate again.
bool ParentGate::IsLocked() {
  if (lockedUntil_ && engine::Time::unscaledTime() >= *lockedUntil_) {
    lockedUntil_.reset();
    failedOpenings_ = 0;
  }
  return lockedUntil_.has_value();
}

// Holds one panel at a time: a later call replaces the earlier one. Ask checks that the panel is
// active, so hiding it ends the trust.
void ParentGate::TrustWhileShown(engine::Ref<engine::GameObject> panel) { trusted_ = std::move(panel); }

void ParentGate::Ask(std::function<void()> then, std::function<void()> orElse, const wording::Wording* about) {
  // Tested before the lock, so with the gate off or the trusted panel showing, the action runs
  // even during a lock.
  if (!IsOn() || (trusted_ && trusted_->activeInHierarchy())) {
    if (then) then();
    return;
  }
  // The open panel keeps its numbers, its wrong answers and its heading; `about` is not used here.
  // The newer orElse is in place before the older one is called.
  if (ParentGate* open = Current()) {
    if (auto older = std::exchange(open->orElse_, std::move(orElse))) older();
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

  auto* gate = root->AddComponent<ParentGate>();
  // The button callbacks hold this reference and test it, so a callback that comes after the panel
  // is gone does nothing.
  engine::Ref<ParentGate> target = gate;
  gate->then_ = std::move(then);
  gate->orElse_ = std::move(orElse);
  // Fixed for the life of this panel: if the lock runs out while it shows, the panel must be
  // closed and asked for again to get numbers.
  gate->locked_ = IsLocked();

  if (about != nullptr) {
    auto heading = engine::GameObject::Create(kAboutName, card);
    engine::RectTransform::Centre(*heading, {kCardSize.x - 360, 90}, {0, 340});
    AddLabel(*heading, kQuestionFontSize + 8);
    wording::Translate(*heading, *about);
  }
  auto question = engine::GameObject::Create(kQuestionName, card);
  // With a heading, the question and the numbers each move down to keep a clear gap under it.
  const float shift = about != nullptr ? kHeadingShift : 0.0f;
  // The width of 1400 ends 700 from the middle, clear of the cancel button, whose left edge is at
  // 840 - 75 = 765. With a heading the box spans 105 to 255 in height, 40 under the heading's
  // lower edge at 295.
  engine::RectTransform::Centre(*question, {kCardSize.x - 360, about != nullptr ? 150.0f : 200.0f},
                                {0, (about != nullptr ? 180.0f : 270.0f)});
  AddLabel(*question, kQuestionFontSize);
  wording::Translate(*question, gate->locked_ ? wording::kParentGateLocked : wording::kParentGateQuestion);

  // A locked panel gets neither number buttons nor dots, so buttons_ and tries_ stay empty and
  // ShowNumbers has nothing to change.
  if (gate->locked_) {
    auto lock = engine::GameObject::Create(kLockName, card);
    engine::RectTransform::Centre(*lock, kLockPictureSize, {0, -40});
    auto* image = lock->AddComponent<engine::Image>();
    image->sprite = engine::Resources::Exists(kLockSprite) ? engine::Resources::LoadSprite(kLockSprite)
                                                           : icons::IconSprite(Icon::Cross);
    image->raycastTarget = false;
  } else {
    for (int i = 0; i < kNumberCount; ++i) {
      auto number = engine::GameObject::Create(kNumberPrefix, card);
      // Centres the row on the card: place 0 lands at x = -708, place 3 at 0 and place 6 at 708.
      engine::RectTransform::Centre(*number, kNumberSize,
                                    {(i - (kNumberCount - 1) / 2.0f) * kNumberSpacing, kNumberRow - shift});
      auto& tile = AddImage(*number, Icon::Tile);
      auto* button = number->AddComponent<engine::Button>();
      button->targetGraphic = &tile;
      // Captures the place, not the number, because the same buttons are given new numbers after a
      // wrong answer.
      button->onClick.AddListener([target, i] {
        if (target) target->Tap(i);
      });
      auto label = engine::GameObject::Create(kNumberLabelName, number);
      engine::RectTransform::Centre(*label, kNumberSize, {0, 6});
      AddLabel(*label, kNumberFontSize);
      gate->buttons_.push_back(number);
    }
    for (int i = 0; i < kWrongAnswersAllowed; ++i) {
      auto dot = engine::GameObject::Create(kTryName, card);
      engine::RectTransform::Centre(*dot, {56, 56}, {(i - (kWrongAnswersAllowed - 1) / 2.0f) * 80, -300});
      auto* image = dot->AddComponent<engine::Image>();
      image->raycastTarget = false;
      gate->tries_.emplace_back(image);
    }
  }

  auto cancel = engine::GameObject::Create(kCancelName, card);
  engine::RectTransform::Centre(*cancel, {150, 150}, {kCardSize.x / 2 - 40, kCardSize.y / 2 - 40});
  auto& cross = AddImage(*cancel, Icon::Cross);
  auto* cancelButton = cancel->AddComponent<engine::Button>();
  cancelButton->targetGraphic = &cross;
  cancelButton->onClick.AddListener([target] {
    if (target) target->Cancel();
  });

  // Must follow the building: until now the buttons bear the bare prefix as name and have no
  // digits, and the dots have no sprite.
  gate->ShowNumbers();
  engine::Log::Line(gate->locked_ ? kLockedLog : kShownLog);
}

void ParentGate::OpenAddress(std::string url) {
  Ask([url = std::move(url)] { OpenOrTell(url); });
}

void ParentGate::ShowNumbers() {
  const std::vector<int>& shown = quiz_.numbers();
  for (std::size_t i = 0; i < buttons_.size() && i < shown.size(); ++i) {
    engine::GameObject* number = buttons_[i].get();
    if (number == nullptr) continue;
    const std::string digits = std::to_string(shown[i]);
    // The name follows the number, so a button looked up by name must be looked up again after a
    // new draw.
    number->SetName(kNumberPrefix + digits);
    number->GetComponent<engine::Button>()->interactable = !quiz_.IsTaken(static_cast<int>(i));
    if (auto* label = number->FindChild(kNumberLabelName)) label->GetComponent<engine::Text>()->text = digits;
  }
  for (std::size_t i = 0; i < tries_.size(); ++i) {
    // Dots are used up from the right: after one wrong answer 2 - 1 = 1 is left, so dot 0 stays
    // lit and dot 1 turns to the used picture.
    const char* art = static_cast<int>(i) < kWrongAnswersAllowed - quiz_.wrongAnswers() ? kTryLeftSprite : kTryUsedSprite;
    if (tries_[i] && engine::Resources::Exists(art)) tries_[i]->sprite = engine::Resources::LoadSprite(art);
  }
}

void ParentGate::Tap(int position) {
  if (closed_ || locked_) return;
  switch (quiz_.TapAt(position)) {
    case ParentGateQuiz::Tap::Taken:
      return;
    case ParentGateQuiz::Tap::Right:
      ShowNumbers();
      return;
    // The quiz has already drawn new numbers and gone back to none tapped, so this refresh also
    // makes greyed buttons tappable again.
    case ParentGateQuiz::Tap::Wrong:
      engine::Log::Line(kWrongLog);
      ShowNumbers();
      return;
    case ParentGateQuiz::Tap::Failed:
      engine::Log::Line(kWrongLog);
      // Counted before Close, which runs orElse: if that asks again, the new panel must already
      // see the lock.
      EndOpening(true);
      Close(kClosedLog, false);
      return;
    case ParentGateQuiz::Tap::Passed: {
      EndOpening(false);
      // Taken out first because Close clears then_. It runs last, with the panel marked closed, so
      // an action that calls Ask gets a fresh panel.
      std::function<void()> then = std::move(then_);
      Close(kPassedLog, true);
      if (then) then();
      return;
    }
  }
}

void ParentGate::Cancel() {
  if (closed_) return;
  // Put away after a wrong answer counts as a failed opening: reopening is no way round the lock.
  if (!locked_ && quiz_.wrongAnswers() > 0) EndOpening(true);
  Close(kCancelledLog, false);
}

// A pass clears the run; a cancel without a wrong answer does not come here and leaves the count
// as it was. If the third failure in a row comes at 120 s, the gate is locked until 420 s.
void ParentGate::EndOpening(bool failed) {
  if (!failed) {
    failedOpenings_ = 0;
    return;
  }
  if (++failedOpenings_ >= kFailedOpeningsBeforeLock) lockedUntil_ = engine::Time::unscaledTime() + kLockSeconds;
}

// The order matters: closed_ first, so that a tap or cancel coming later is ignored, and orElse
// last, from a local copy, because it may open another panel. Dropping then_ also releases
// whatever the action captured.
void ParentGate::Close(const char* why, bool answered) {
  closed_ = true;
  then_ = nullptr;
  std::function<void()> orElse = std::move(orElse_);
  orElse_ = nullptr;
  engine::Log::Line(why);
  engine::GameObject::Destroy(&gameObject());
  if (!answered && orElse) orElse();
}

}  // namespace shell
