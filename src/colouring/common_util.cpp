// The text forms are read piece by piece, each piece trimmed, so that stored values written by
// hand (" 255, +0,0,255") read the same as those the game writes.
#include "colouring/common_util.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <optional>

#include "platform/cxx_compat.h"
#include "platform/log.h"
#include "platform/timing.h"

namespace Norvale::Tintcraft::Utility {
namespace {

// The pieces are views into the given text and must not outlive it. Empty pieces are kept: "1,,2"
// gives three, and an empty text gives one.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const auto comma = text.find(',');
    pieces.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return pieces;
    text.remove_prefix(comma + 1);
  }
}

std::string_view Trimmed(std::string_view piece) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
  while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so one leading plus is dropped here. Blanks after
  // it are not trimmed, so "+ 5" is not a number.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  return piece;
}

template <class Number>
std::optional<Number> ParsePiece(std::string_view piece) {
  piece = Trimmed(piece);
  Number value{};
  const auto [end, error] = cxx::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The whole piece must be used up: "12px" fails, and so does "1.5" when read as an int. A number
  // too large for the type fails through the error code.
  if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// The first `count` pieces as numbers, or none (with a log line naming what was wrong).
template <class Number>
std::optional<std::vector<Number>> ParseList(std::string_view text, std::size_t count, std::string_view what) {
  const auto pieces = SplitAtCommas(text);
  // Too few pieces is an error, but extra ones are ignored: "1,2,3" read as a vector gives 1 and
  // 2.
  if (pieces.size() < count) {
    engine::Log::Error("cannot read " + std::string(what) + " '" + std::string(text) + "': expected " +
                       std::to_string(count) + " comma-separated numbers, found " + std::to_string(pieces.size()));
    return std::nullopt;
  }
  std::vector<Number> values;
  for (std::size_t i = 0; i < count; ++i) {
    const auto value = ParsePiece<Number>(pieces[i]);
    if (!value) {
      engine::Log::Error("cannot read " + std::string(what) + " '" + std::string(text) + "': piece " +
                         std::to_string(i + 1) + " ('" + std::string(pieces[i]) + "') is not a number");
      return std::nullopt;
    }
    values.push_back(*value);
  }
  return values;
}

}  // namespace

engine::Rgba32 CommonUtil::StringRGBA32ToColor(std::string_view text) {
  // An empty text counts as unset and gives the default colour silently; an unreadable one gives
  // the same default but leaves a log line.
  if (text.empty()) return {};
  const auto channels = ParseList<int>(text, 4, "colour");
  if (!channels) return {};
  // The range is checked while the channels are still ints, because the cast to a byte below would
  // turn 256 into 0.
  for (std::size_t i = 0; i < channels->size(); ++i) {
    if ((*channels)[i] < 0 || (*channels)[i] > 255) {
      engine::Log::Error("cannot read colour '" + std::string(text) + "': piece " + std::to_string(i + 1) +
                         " is outside 0..255");
      return {};
    }
  }
  const auto c = [&](std::size_t i) { return static_cast<std::uint8_t>((*channels)[i]); };
  return {c(0), c(1), c(2), c(3)};
}

engine::RgbaF CommonUtil::StringRGBAToColor(std::string_view text) {
  if (text.empty()) return {};
  // Channels are taken as written, with no range check, so values outside 0..1 reach the caller.
  const auto channels = ParseList<float>(text, 4, "colour");
  if (!channels) return {};
  return {(*channels)[0], (*channels)[1], (*channels)[2], (*channels)[3]};
}

engine::Vec2 CommonUtil::StringToVector2(std::string_view text) {
  if (text.empty()) return {};
  const auto xy = ParseList<float>(text, 2, "vector");
  if (!xy) return {};
  return {(*xy)[0], (*xy)[1]};
}

std::string CommonUtil::IntToString(int value) {
  // Pads a single digit to two places: 7 becomes "07", while 12 stays "12".
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

std::vector<engine::Ref<engine::GameObject>> CommonUtil::FindSceneObjectsOfTag(std::string_view tag) {
  auto found = engine::GameObject::FindGameObjectsWithTag(tag);
  // The sort is stable, so objects with equal names keep the order in which the search found them.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return CompareSceneObjects(*a, *b) < 0;
  });
  return found;
}

int CommonUtil::CompareSceneObjects(const engine::GameObject& a, const engine::GameObject& b) {
  // Names compare as text under the global locale in force at the call, not by the numbers in
  // them: in the classic locale "Shape10" comes before "Shape2".
  const auto& collate = std::use_facet<std::collate<char>>(std::locale());
  const std::string& x = a.name();
  const std::string& y = b.name();
  return collate.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size());
}

void CommonUtil::EnableChildern(engine::GameObject* parent) {
  if (parent == nullptr) return;
  // Switches the direct children only; deeper objects keep their own active setting.
  for (const auto& child : parent->children()) child->SetActive(true);
}

void CommonUtil::DisableChildern(engine::GameObject* parent) {
  if (parent == nullptr) return;
  for (const auto& child : parent->children()) child->SetActive(false);
}

engine::GameObject* CommonUtil::FindChildByTag(const engine::GameObject* parent, std::string_view tag) {
  // An empty tag finds nothing, rather than being compared with the children's tags.
  if (parent == nullptr || tag.empty()) return nullptr;
  // The first match in child order wins, and children already destroyed but still listed are
  // passed over. The plain pointer returned does not keep the child alive.
  for (const auto& child : parent->children())
    if (!child->IsDestroyed() && child->CompareTag(tag)) return child.get();
  return nullptr;
}

std::vector<engine::GameObject*> CommonUtil::FindChildrenByTag(const engine::GameObject* parent, std::string_view tag) {
  std::vector<engine::GameObject*> found;
  if (parent == nullptr || tag.empty()) return found;
  // Applies the same tests as FindChildByTag but collects every match, in child order and from the
  // direct children only.
  for (const auto& child : parent->children())
    if (!child->IsDestroyed() && child->CompareTag(tag)) found.push_back(child.get());
  return found;
}

void CommonUtil::PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position, float volume) {
  if (!clip || volume == 0.0f) return;
  engine::AudioSource::PlayClipAtPoint(clip, position, volume);
}

void CommonUtil::SetSize(engine::RectTransform& rect, engine::Vec2 newSize) {
  // The growth is worked out before either offset moves, because setting them changes the rect
  // being measured.
  const engine::Vec2 d = newSize - rect.rect().size();
  const engine::Vec2 p = rect.pivot();
  // The growth is shared out by the pivot, so the pivot point stays in place. Widening from 100 to
  // 140 with a pivot of 0.25 moves the left edge out by 10 and the right edge by 30.
  rect.SetOffsetMin(rect.offsetMin() - engine::Vec2{d.x * p.x, d.y * p.y});
  rect.SetOffsetMax(rect.offsetMax() + engine::Vec2{d.x * (1.0f - p.x), d.y * (1.0f - p.y)});
}

engine::RgbaF CommonUtil::GetRandomColor() {
  // Each channel is its own draw of a whole number, scaled to a fraction; alpha is not drawn, so
  // the colour is fully opaque.
  const auto channel = [] { return static_cast<float>(engine::Random::Range(0, 255)) / 255.0f; };
  const float r = channel();
  const float g = channel();
  const float b = channel();
  return {r, g, b, 1.0f};
}

}  // namespace Norvale::Tintcraft::Utility
