// Small helpers shared by the drawing board and the catalogue screens: the colour and vector
// text forms, the two-digit picture numbers, tag and child lookups, and one-shot sounds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Utility {

class CommonUtil {
 public:
  // "r,g,b,a" in decimal 0..255. Empty text, fewer than four pieces or a bad piece give
  // (0, 0, 0, 0); the last two also write a log line. Pieces after the fourth are ignored.
  static engine::Rgba32 StringRGBA32ToColor(std::string_view text);
  // "r,g,b,a" as floats; (0, 0, 0, 0) for empty or malformed text (with a log line).
  static engine::RgbaF StringRGBAToColor(std::string_view text);
  // "x,y" as floats; (0, 0) for empty or malformed text (with a log line).
  static engine::Vec2 StringToVector2(std::string_view text);

  // Two digits at least: 7 gives "07", 12 gives "12" (and -3 gives "0-3").
  static std::string IntToString(int value);

  // Active objects with the tag, in name order (CompareSceneObjects).
  static std::vector<engine::Ref<engine::GameObject>> FindSceneObjectsOfTag(std::string_view tag);
  // The names in the locale's alphabetical order: negative, zero or positive.
  static int CompareSceneObjects(const engine::GameObject& a, const engine::GameObject& b);

  // Direct children only; nothing for a missing parent.
  static void EnableChildern(engine::GameObject* parent);
  static void DisableChildern(engine::GameObject* parent);
  static engine::GameObject* FindChildByTag(const engine::GameObject* parent, std::string_view tag);
  static std::vector<engine::GameObject*> FindChildrenByTag(const engine::GameObject* parent, std::string_view tag);

  // A throw-away sound object at position that removes itself when the clip ends; nothing for
  // a missing clip or a volume of exactly 0.
  static void PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position, float volume);

  static int TrueFalseBoolToZeroOne(bool value) { return value ? 1 : 0; }
  static bool ZeroOneToTrueFalseBool(int value) { return value == 1; }

  // Resizes the element around its pivot.
  static void SetSize(engine::RectTransform& rect, engine::Vec2 newSize);

  // Opaque, with each of red, green and blue one of 0/255 .. 254/255.
  static engine::RgbaF GetRandomColor();
};

}  // namespace Norvale::Tintcraft::Utility
