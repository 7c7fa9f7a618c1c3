// The marks of a picture as the store keeps them: pen strokes, stamps and part fills, each one
// line of text, beside the flood fills (which keep their own keys). A stroke keeps the points it
// was drawn through and the drips it let fall, so that it is drawn again as it was drawn
// (its drips as they end).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/types.h"

namespace Norvale::Tintcraft::Logic {

// What a stroke or a stamp was made with, kept on its object: the finished stroke no longer has
// its Line, and the store needs the tool and content by name to draw it again.
class MarkRecord : public engine::ComponentOf<MarkRecord> {
 public:
  std::string tool;     // the tool's object name ("CrayonTool")
  std::string content;  // the content's object name (a colour or a stamp)
  float width = 0.0f;   // stroke width, as given to the line
  bool dot = false;     // a tap: drawn as a round dot
  std::vector<engine::Vec3> points;  // the stroke's kept points, before smoothing
};

// A drip as it ends: where it hangs from, how far it runs and how wide it ends. A drip still
// running is kept as it will end, so a picture whose drips run on is not a changed picture.
struct StoredDrip {
  float x = 0, y = 0;  // its top
  float targetY = 0;   // its lower end
  float startWidth = 0, targetWidth = 0;
  friend bool operator==(const StoredDrip&, const StoredDrip&) = default;
};

struct StoredMark {
  enum class Kind : char { Stroke = 'L', Stamp = 'S', Part = 'C' };
  Kind kind = Kind::Stroke;
  int fillsBefore = 0;  // flood fills before it in the history
  int order = 0;        // its draw order
  std::string tool;     // stroke, stamp
  std::string content;  // stroke, stamp
  std::string part;     // part fill: the part's name
  engine::RgbaF colour{};  // stamp: its tint; part fill: the part's colour
  float width = 0;      // stroke
  bool dot = false;     // stroke
  engine::Vec2 position{};  // stamp
  float scale = 1;      // stamp
  std::vector<engine::Vec2> points;  // stroke
  std::vector<StoredDrip> drips;     // stroke

  friend bool operator==(const StoredMark&, const StoredMark&) = default;
};

// One line of text per mark; floats are kept bit for bit, so a mark read back draws exactly
// the pixels it drew. Names holding the separator are not stored (none of the game's do).
std::string EncodeMark(const StoredMark& mark);
// None for text that is not a mark (damaged, or from a later version).
std::optional<StoredMark> DecodeMark(std::string_view text);

}  // namespace Norvale::Tintcraft::Logic
