// The album's pager: lays the groups out one viewport wide, eases the content onto the current
// group, turns swipes and arrow keys into the next or previous group, and keeps the pointers,
// the buttons, the "3/10" label and the populated groups in step with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

class ScrollSlider : public engine::ComponentOf<ScrollSlider> {
 public:
  static constexpr const char* kGroupTag = "Group";
  static constexpr const char* kPointerTag = "Pointer";
  static constexpr const char* kNoGroups = "No groups found";
  static constexpr const char* kDefaultCallBack = "OnChangeGroup";
  // A release faster than this (content units per second) pages instead of snapping.
  static constexpr float kSwipeVelocity = 350.0f;
  // Close enough to the group to stop easing.
  static constexpr float kSnapDistance = 5.0f;
  // Easing speed from start until the first paging: the content jumps onto the group.
  static constexpr float kStartLerpSpeed = 256.0f;
  static constexpr float kPointerOnAlpha = 1.0f;
  static constexpr float kPointerOffAlpha = 0.3f;

  engine::Ref<engine::GridLayoutGroup> groupsGridLayout;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> scrollContent;
  engine::Ref<engine::GridLayoutGroup> pointersGridLayout;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::GameObject> previousButton;
  engine::Ref<engine::Text> currentGroupText;
  std::shared_ptr<engine::Sprite> pointerEnabled;
  std::shared_ptr<engine::Sprite> pointerDisabled;
  float lerpSpeed = 8.0f;
  float groupWidthRatio = 1.0f;
  float groupHeightRatio = 1.0f;
  float groupSpacingRatio = 0.3f;
  float pointersWidthRatio = 0.036f;
  float pointersHeightRatio = 1.0f;
  float pointersSpacingRatio = 0.002f;
  bool loop = true;
  std::vector<engine::Ref<engine::GameObject>> groups;
  std::vector<engine::Ref<engine::GameObject>> pointers;
  engine::Ref<engine::GameObject> callBackHolder;
  std::string changeGroupCallBack = kDefaultCallBack;
  int currentGroupIndex = 0;
  engine::Vec3 tempAnchoredPostion{};
  engine::Vec3 groupAnchoredPosition{};
  bool isLerping = false;
  float initialAspectRatio = 0.0f;
  float tempLerpSpeed = 0.0f;

  ScrollSlider();

  void Start() override;
  void Update() override;

  void Init();
  void CalculateGridLayoutsValues();
  void GoToCurrentGroup();
  void GurupTekrarGel();  // let the group come again: back to the current page
  void CalcualteGroupAnchoredPosition(const engine::RectTransform& group);
  void SnapToGroup();
  void HandleInput();
  void NextGroup();
  void PreviousGroup();
  // Bound to the scroll view's drag begin and drag end.
  void OnDragBegin();
  void OnDragEnd();
  void EnableCurrentPointer();
  void DisableCurrentPointer();
  void EnableNextButton();
  void DisableNextButton();
  void EnablePreviousButton();
  void DisablePreviousButton();
  void EnableLerping();
  void DisableLerping();
  void DisableFarGroups(int groupIndex);

 private:
  void SetCurrentPointerLook(float alpha, const std::shared_ptr<engine::Sprite>& sprite);
  static void SetInteractable(const engine::Ref<engine::GameObject>& buttonObject, bool interactable);
  int GroupCount() const { return static_cast<int>(groups.size()); }
};

}  // namespace Norvale::Tintcraft::Logic
