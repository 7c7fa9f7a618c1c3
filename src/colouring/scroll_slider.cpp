// Paging the album one group at a time.
#include "colouring/scroll_slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "colouring/common_util.h"
#include "colouring/table_shape.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace Norvale::Tintcraft::Logic {

using Utility::CommonUtil;

namespace {

// Pages through a row of groups. The paging methods only move currentGroupIndex; GoToCurrentGroup
// then turns that index into a target position, button states, a label and a lit pointer, and
// SnapToGroup eases the content towards the target on each update while isLerping is set. A drag
// clears isLerping so that easing does not pull against the finger, and its release picks a page
// and starts the easing again. Init has to collect the groups and size the grids before a target
// can be measured.
float MainCameraAspect() {
  const engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->aspect : 0.0f;
}

}  // namespace

ScrollSlider::ScrollSlider() {
  // Named so the automation driver and delayed calls can reach them.
  RegisterOperation("GoToCurrentGroup", &ScrollSlider::GoToCurrentGroup);
  RegisterOperation("GurupTekrarGel", &ScrollSlider::GurupTekrarGel);
  RegisterOperation("NextGroup", &ScrollSlider::NextGroup);
  RegisterOperation("PreviousGroup", &ScrollSlider::PreviousGroup);
  RegisterOperation("OnDragBegin", &ScrollSlider::OnDragBegin);
  RegisterOperation("OnDragEnd", &ScrollSlider::OnDragEnd);
  RegisterOperation("EnableCurrentPointer", &ScrollSlider::EnableCurrentPointer);
  RegisterOperation("DisableCurrentPointer", &ScrollSlider::DisableCurrentPointer);
  RegisterOperation("EnableLerping", &ScrollSlider::EnableLerping);
  RegisterOperation("DisableLerping", &ScrollSlider::DisableLerping);
  RegisterOperation("DisableFarGroups", &ScrollSlider::DisableFarGroups);
}

void ScrollSlider::Start() { Init(); }

void ScrollSlider::Init() {
  pointers = CommonUtil::FindSceneObjectsOfTag(kPointerTag);
  groups = CommonUtil::FindSceneObjectsOfTag(kGroupTag);
  scrollRect = gameObject().GetComponent<engine::ScrollRect>();
  rectTransform = gameObject().GetComponent<engine::RectTransform>();
  initialAspectRatio = MainCameraAspect();
  // The cell sizes go in before the first snap, because the canvas update forced there is what
  // puts them into effect.
  CalculateGridLayoutsValues();
  isLerping = true;
  if (groups.empty()) engine::Log::Line(kNoGroups);
  // The first snap also lays the canvases out, so the group positions read below are real.
  SnapToGroup();
  GoToCurrentGroup();
  // Set after GoToCurrentGroup, which resets the speed to lerpSpeed. At 60 frames a second 256 /
  // 60 is clamped to a factor of 1, so the opening page is reached in one step; the usual 8 / 60
  // covers about 13% of the remaining distance per frame.
  tempLerpSpeed = kStartLerpSpeed;
}

void ScrollSlider::Update() {
  // The grids are sized again only when the aspect changes. A missing camera counts as aspect 0.
  if (const float aspect = MainCameraAspect(); aspect != initialAspectRatio) {
    CalculateGridLayoutsValues();
    initialAspectRatio = aspect;
  }
  if (isLerping) SnapToGroup();
  HandleInput();
}

void ScrollSlider::HandleInput() {
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) {
    NextGroup();
  } else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) {
    PreviousGroup();
  }
}

void ScrollSlider::CalculateGridLayoutsValues() {
  if (engine::GridLayoutGroup* grid = groupsGridLayout.get(); grid != nullptr && rectTransform) {
    const engine::Rect view = rectTransform->rect();
    // With the default ratios a view 1000 wide gets cells 1000 wide and gaps of 300, so
    // neighbouring pages lie 1300 apart.
    grid->spacing = {view.width * groupSpacingRatio, 0.0f};
    grid->cellSize = {view.width * groupWidthRatio, view.height * groupHeightRatio};
  }
  if (engine::GridLayoutGroup* grid = pointersGridLayout.get()) {
    const engine::Rect bar = engine::RectTransform::Require(grid->gameObject()).rect();
    grid->spacing = {bar.width * pointersSpacingRatio, 0.0f};
    grid->cellSize = {bar.width * pointersWidthRatio, bar.height * pointersHeightRatio};
  }
}

void ScrollSlider::GoToCurrentGroup() {
  if (groups.empty()) return;
  const int n = GroupCount();
  tempLerpSpeed = lerpSpeed;
  DisableFarGroups(currentGroupIndex);

  // The buttons stop at both ends even when loop is set; arrow keys and swipes call the paging
  // methods directly and can still wrap round.
  if (n <= 1) {
    DisableNextButton();
    DisablePreviousButton();
  } else if (currentGroupIndex == 0) {
    DisablePreviousButton();
    EnableNextButton();
  } else if (currentGroupIndex == n - 1) {
    DisableNextButton();
    EnablePreviousButton();
  } else {
    EnableNextButton();
    EnablePreviousButton();
  }

  if (currentGroupText) currentGroupText->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(n);
  // Leftover scroll inertia would otherwise keep moving the content while it is being eased.
  if (scrollRect) scrollRect->StopMovement();

  // An index the album set beyond its groups has no place to go to; the rest still applies.
  if (currentGroupIndex >= 0 && currentGroupIndex < n && groups[static_cast<std::size_t>(currentGroupIndex)]) {
    if (const auto* group = groups[static_cast<std::size_t>(currentGroupIndex)]->GetComponent<engine::RectTransform>())
      CalcualteGroupAnchoredPosition(*group);
  }
  // Easing starts from where the content is now. After a drag the stored position is stale, and
  // starting from it would make the page jump.
  if (scrollContent) {
    const engine::Vec2 now = scrollContent->anchoredPosition();
    tempAnchoredPostion = {now.x, now.y, 0.0f};
  }

  EnableCurrentPointer();
  isLerping = true;
  // The message goes out on every call, also when the index has not changed, so a receiver must
  // cope with repeats.
  if (callBackHolder && !changeGroupCallBack.empty()) callBackHolder->SendMessage(changeGroupCallBack, currentGroupIndex);
}

void ScrollSlider::GurupTekrarGel() { GoToCurrentGroup(); }

// Measures both points in the scroll view's own space, so the result does not depend on how far
// the content is scrolled at the moment. In a view 1000 wide, a group 1800 to the right of the
// content's origin gives -1800 + 500 = -1300.
void ScrollSlider::CalcualteGroupAnchoredPosition(const engine::RectTransform& group) {
  if (!scrollRect || !scrollContent || !rectTransform) return;
  const engine::Transform& view = scrollRect->transform();
  const engine::Vec3 c = view.InverseTransformPoint(scrollContent->transform().position());
  const engine::Vec3 g = view.InverseTransformPoint(group.transform().position());
  groupAnchoredPosition = {c.x - g.x + rectTransform->rect().width * 0.5f, c.y - g.y, 0.0f};
}

void ScrollSlider::SnapToGroup() {
  if (groups.empty()) return;
  engine::Canvas::ForceUpdateCanvases();
  // The clamp keeps a long frame from overshooting the target.
  const float t = std::clamp(tempLerpSpeed * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
  tempAnchoredPostion.x += (groupAnchoredPosition.x - tempAnchoredPostion.x) * t;
  tempAnchoredPostion.y = 0.0f;
  if (scrollContent) scrollContent->SetAnchoredPosition({tempAnchoredPostion.x, 0.0f});
  const engine::Vec2 eased{tempAnchoredPostion.x, 0.0f};
  const engine::Vec2 target{groupAnchoredPosition.x, groupAnchoredPosition.y};
  if (engine::Vec2::Distance(eased, target) <= kSnapDistance) {
    // The last few units are closed at once: a page left short of its place would sit off the
    // middle of the album's frame for as long as it is shown, its picture over the frame's edge.
    tempAnchoredPostion.x = groupAnchoredPosition.x;
    if (scrollContent) scrollContent->SetAnchoredPosition({tempAnchoredPostion.x, 0.0f});
    isLerping = false;
  }
}

// At the last group with loop off the index stays put, but the call below still brings the page
// back into place after a swipe.
void ScrollSlider::NextGroup() {
  if (groups.empty()) return;
  if (currentGroupIndex + 1 < GroupCount()) {
    // The pointer is dimmed before the index moves, since the look is applied to whichever pointer
    // currentGroupIndex names.
    DisableCurrentPointer();
    ++currentGroupIndex;
  } else if (loop) {
    DisableCurrentPointer();
    currentGroupIndex = 0;
  }
  GoToCurrentGroup();
}

void ScrollSlider::PreviousGroup() {
  if (groups.empty()) return;
  if (currentGroupIndex >= 1) {
    DisableCurrentPointer();
    --currentGroupIndex;
  } else if (loop) {
    DisableCurrentPointer();
    currentGroupIndex = GroupCount() - 1;
  }
  GoToCurrentGroup();
}

void ScrollSlider::OnDragBegin() { isLerping = false; }

void ScrollSlider::OnDragEnd() {
  if (groups.empty()) return;
  const float velocity = scrollRect ? scrollRect->velocity().x : 0.0f;
  // Content moving left has a negative velocity and brings in the next group: -400 pages forward,
  // while -200 falls through to the nearest group.
  if (velocity < -kSwipeVelocity) {
    NextGroup();
    return;
  }
  if (velocity > kSwipeVelocity) {
    PreviousGroup();
    return;
  }
  // A slow release settles on the group nearest the middle of the view.
  const float middle = (rectTransform ? rectTransform->transform() : transform()).position().x;
  int nearest = -1;
  float best = 0.0f;
  for (int i = 0; i < GroupCount(); ++i) {
    const engine::GameObject* group = groups[static_cast<std::size_t>(i)].get();
    if (group == nullptr) continue;
    const float distance = std::fabs(group->transform().position().x - middle);
    // The strict comparison lets the lower index win a tie, and nearest < 0 admits the first group
    // found at whatever distance.
    if (nearest < 0 || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  if (nearest < 0) return;
  DisableCurrentPointer();
  const auto* page = groups[static_cast<std::size_t>(nearest)]->GetComponent<Group>();
  // A page carrying a Group component supplies its own Index; otherwise its place in the list is
  // used.
  currentGroupIndex = page != nullptr ? page->Index : nearest;
  GoToCurrentGroup();
}

void ScrollSlider::SetCurrentPointerLook(float alpha, const std::shared_ptr<engine::Sprite>& sprite) {
  // There may be fewer pointers than groups, so an index without a pointer is ignored.
  if (pointers.empty() || currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
  const engine::GameObject* pointer = pointers[static_cast<std::size_t>(currentGroupIndex)].get();
  engine::Image* image = pointer != nullptr ? pointer->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr) return;
  image->color.a = alpha;
  image->sprite = sprite;
}

void ScrollSlider::EnableCurrentPointer() { SetCurrentPointerLook(kPointerOnAlpha, pointerEnabled); }
void ScrollSlider::DisableCurrentPointer() { SetCurrentPointerLook(kPointerOffAlpha, pointerDisabled); }

void ScrollSlider::SetInteractable(const engine::Ref<engine::GameObject>& buttonObject, bool interactable) {
  if (!buttonObject) return;
  if (auto* button = buttonObject->GetComponent<engine::Button>()) button->interactable = interactable;
}

void ScrollSlider::EnableNextButton() { SetInteractable(nextButton, true); }
void ScrollSlider::DisableNextButton() { SetInteractable(nextButton, false); }
void ScrollSlider::EnablePreviousButton() { SetInteractable(previousButton, true); }
void ScrollSlider::DisablePreviousButton() { SetInteractable(previousButton, false); }

void ScrollSlider::EnableLerping() { isLerping = true; }
void ScrollSlider::DisableLerping() { isLerping = false; }

void ScrollSlider::DisableFarGroups(int groupIndex) {
  const int n = GroupCount();
  // An index past the end leaves the groups as they are.
  if (n < 1 || groupIndex >= n) return;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* group = groups[static_cast<std::size_t>(i)].get();
    // Keeps the page and its direct neighbours filled, so index 4 keeps 3, 4 and 5. The distance
    // does not wrap: at index 0 the last of ten groups is emptied.
    if (std::abs(i - groupIndex) <= 1) {
      CommonUtil::EnableChildern(group);
    } else {
      CommonUtil::DisableChildern(group);
    }
  }
}

}  // namespace Norvale::Tintcraft::Logic
