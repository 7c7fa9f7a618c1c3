// Shared helpers of the maker's code: the colour comparisons of the flood fill, and the same
// small text and scene-tree chores as CommonUtil (which does the work for both), plus a sprite
// copy and the button switches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "colouring/common_util.h"
#include "platform/rendering.h"
#include "platform/types.h"
#include "platform/ui.h"

class Ortak {  // the shared helpers
 public:
  using CommonUtil = Norvale::Tintcraft::Utility::CommonUtil;

  // The flood fill's region match: equal sums r + g + b; alpha is not looked at.
  static bool ColorEquals(engine::Rgba32 target, engine::Rgba32 color) {
    return int{target.r} + target.g + target.b == int{color.r} + color.g + color.b;
  }
  // True at the first entry equal in all four channels; false for a missing list.
  static bool ColorEqualsToOneOf(engine::Rgba32 target, const std::vector<engine::Rgba32>* colors) {
    if (colors == nullptr) return false;
    for (const auto& c : *colors)
      if (c == target) return true;
    return false;
  }

  static engine::Rgba32 StringRGBA32ToColor(std::string_view text) { return CommonUtil::StringRGBA32ToColor(text); }
  static engine::Vec2 StringToVector2(std::string_view text) { return CommonUtil::StringToVector2(text); }
  static std::string IntToString(int value) { return CommonUtil::IntToString(value); }
  static std::vector<engine::Ref<engine::GameObject>> FindSceneObjectsOfTag(std::string_view tag) {
    return CommonUtil::FindSceneObjectsOfTag(tag);
  }
  static int CompareSceneObjects(const engine::GameObject& a, const engine::GameObject& b) {
    return CommonUtil::CompareSceneObjects(a, b);
  }
  static void EnableChildern(engine::GameObject* parent) { CommonUtil::EnableChildern(parent); }
  static void DisableChildern(engine::GameObject* parent) { CommonUtil::DisableChildern(parent); }
  static engine::GameObject* FindChildByTag(const engine::GameObject* parent, std::string_view tag) {
    return CommonUtil::FindChildByTag(parent, tag);
  }
  static std::vector<engine::GameObject*> FindChildrenByTag(const engine::GameObject* parent, std::string_view tag) {
    return CommonUtil::FindChildrenByTag(parent, tag);
  }
  static void PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position, float volume) {
    CommonUtil::PlayOneShotClipAt(clip, position, volume);
  }
  static int TrueFalseBoolToZeroOne(bool value) { return CommonUtil::TrueFalseBoolToZeroOne(value); }
  static bool ZeroOneToTrueFalseBool(int value) { return CommonUtil::ZeroOneToTrueFalseBool(value); }
  static void SetSize(engine::RectTransform& rect, engine::Vec2 newSize) { CommonUtil::SetSize(rect, newSize); }
  static engine::RgbaF GetRandomColor() { return CommonUtil::GetRandomColor(); }

  static constexpr const char* kCloneSpriteName = "Clone";
  // A sprite named "Clone" over a private copy of the whole texture, one texture width per
  // world unit; none for a missing sprite.
  static std::shared_ptr<engine::Sprite> CloneSprite(const std::shared_ptr<engine::Sprite>& sprite);
  static void EnableButton(engine::Button* button) {
    if (button != nullptr) button->interactable = true;
  }
  static void DisableButton(engine::Button* button) {
    if (button != nullptr) button->interactable = false;
  }
};
