// Marks to text and back. Single numbers are written in their shortest exact decimal form; the
// points and drips of a stroke, which are most of a stored picture, as base64 of their 32-bit
// floats (little-endian), about a third of the decimal size and still exact.
#include "colouring/stored_marks.h"
#include "platform/cxx_compat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Norvale::Tintcraft::Logic {
namespace {

// Names are written without escaping, so one holding this character would shift each field after
// it; Named refuses such names. Numbers and base64 text never contain it or the comma.
constexpr char kSeparator = '|';
constexpr char kColourSeparator = ',';
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Order within a drip: x, y, targetY, startWidth, targetWidth. EncodeMark and DecodeMark must keep
// to the same order, or stored pictures read back wrong.
constexpr std::size_t kFloatsPerDrip = 5;

// With no precision given, to_chars writes the fewest digits that read back as the same float, and
// does so whatever the locale. The buffer is longer than any float needs in that form.
void AppendNumber(std::string& out, float value) {
  std::array<char, 32> buffer{};
  const auto result = cxx::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendNumber(std::string& out, int value) {
  std::array<char, 16> buffer{};
  const auto result = cxx::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendColour(std::string& out, engine::RgbaF c) {
  AppendNumber(out, c.r);
  out += kColourSeparator;
  AppendNumber(out, c.g);
  out += kColourSeparator;
  AppendNumber(out, c.b);
  out += kColourSeparator;
  AppendNumber(out, c.a);
}

// Bytes are taken by shifting, lowest first, so the text doesn't depend on the machine's byte
// order. For example 1.0f is 0x3F800000, gives the bytes 00 00 80 3F and becomes "AACAPw==". No
// values give an empty text.
void AppendFloats(std::string& out, const std::vector<float>& values) {
  std::string bytes;
  bytes.reserve(values.size() * 4);
  for (const float v : values) {
    const auto bits = cxx::bit_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
  }
  // Three bytes become four characters. A last group of one byte ends in "==", one of two bytes in
  // "=", so the length is always a multiple of four.
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    out += kBase64[(group >> 18) & 63];
    out += kBase64[(group >> 12) & 63];
    out += left > 1 ? kBase64[(group >> 6) & 63] : '=';
    out += left > 2 ? kBase64[group & 63] : '=';
  }
}

// Empty fields are kept, so n separators always give n + 1 fields and a stroke without drips,
// whose line ends in a separator, still has its nine. The views point into text, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// The whole field must be the number: "12x", " 12" and an empty field all fail.
template <typename T>
bool Parse(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto result = cxx::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// from_chars also accepts "inf" and "nan", which must not reach a mark's sizes or positions.
bool ParseFinite(std::string_view text, float& value) { return Parse(text, value) && std::isfinite(value); }

// On failure some channels may already be overwritten; DecodeMark then drops the whole mark.
bool ParseColour(std::string_view text, engine::RgbaF& colour) {
  const auto parts = Split(text, kColourSeparator);
  return parts.size() == 4 && ParseFinite(parts[0], colour.r) && ParseFinite(parts[1], colour.g) &&
         ParseFinite(parts[2], colour.b) && ParseFinite(parts[3], colour.a);
}

// Reverses AppendFloats. Empty text succeeds with no values, which is how a stroke without drips
// reads back. After a failure the contents of values are not to be used.
bool ParseFloats(std::string_view text, std::vector<float>& values) {
  if (text.size() % 4 != 0) return false;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    int pad = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      std::uint32_t digit = 0;
      // Padding counts only as the third or fourth character of the last group. Anything but more
      // padding after it is refused, so "AA=A" fails.
      if (c == '=' && i + 4 == text.size() && j >= 2) {
        ++pad;
      } else {
        const auto at = kBase64.find(c);
        if (at == std::string_view::npos || pad > 0) return false;
        digit = static_cast<std::uint32_t>(at);
      }
      group = (group << 6) | digit;
    }
    // Each '=' stands for one byte that was not there: "Pw==" gives back just 3F.
    bytes += static_cast<char>((group >> 16) & 0xFF);
    if (pad < 2) bytes += static_cast<char>((group >> 8) & 0xFF);
    if (pad < 1) bytes += static_cast<char>(group & 0xFF);
  }
  if (bytes.size() % 4 != 0) return false;
  values.clear();
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t bits = 0;
    // The bytes were stored lowest first, so they are put together from the fourth down to the
    // first.
    for (int k = 3; k >= 0; --k) bits = (bits << 8) | static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
    const float v = cxx::bit_cast<float>(bits);
    if (!std::isfinite(v)) return false;
    values.push_back(v);
  }
  return true;
}

bool Named(std::string_view name) { return !name.empty() && name.find(kSeparator) == std::string_view::npos; }

}  // namespace

// Kind, fillsBefore and order come first, then the fields of the kind. A part named "Leaf" with
// two fills before it, order 5 and colour (1, 0.5, 0, 1) gives "C|2|5|Leaf|1,0.5,0,1". A name that
// Named refuses gives an empty string, which DecodeMark does not accept as a mark.
std::string EncodeMark(const StoredMark& mark) {
  std::string out;
  out += static_cast<char>(mark.kind);
  out += kSeparator;
  AppendNumber(out, mark.fillsBefore);
  out += kSeparator;
  AppendNumber(out, mark.order);
  out += kSeparator;
  switch (mark.kind) {
    case StoredMark::Kind::Stroke: {
      if (!Named(mark.tool) || !Named(mark.content)) return {};
      out += mark.tool + kSeparator + mark.content + kSeparator;
      AppendNumber(out, mark.width);
      out += kSeparator;
      out += mark.dot ? '1' : '0';
      out += kSeparator;
      std::vector<float> values;
      values.reserve(mark.points.size() * 2);
      for (const auto& p : mark.points) values.insert(values.end(), {p.x, p.y});
      AppendFloats(out, values);
      out += kSeparator;
      values.clear();
      for (const auto& d : mark.drips)
        values.insert(values.end(), {d.x, d.y, d.targetY, d.startWidth, d.targetWidth});
      AppendFloats(out, values);
      break;
    }
    case StoredMark::Kind::Stamp:
      if (!Named(mark.tool) || !Named(mark.content)) return {};
      out += mark.tool + kSeparator + mark.content + kSeparator;
      AppendColour(out, mark.colour);
      out += kSeparator;
      AppendNumber(out, mark.position.x);
      out += kSeparator;
      AppendNumber(out, mark.position.y);
      out += kSeparator;
      AppendNumber(out, mark.scale);
      break;
    case StoredMark::Kind::Part:
      if (!Named(mark.part)) return {};
      out += mark.part + kSeparator;
      AppendColour(out, mark.colour);
      break;
  }
  return out;
}

// Strict on purpose of exactness: each kind has a fixed number of fields, and one bad field
// refuses the whole mark rather than giving half of it.
std::optional<StoredMark> DecodeMark(std::string_view text) {
  const auto f = Split(text, kSeparator);
  // The length check on the first field comes before the switch reads its only character.
  if (f.size() < 3 || f[0].size() != 1) return std::nullopt;
  StoredMark mark;
  // A count of fills can't be negative, but a draw order may be.
  if (!Parse(f[1], mark.fillsBefore) || mark.fillsBefore < 0 || !Parse(f[2], mark.order)) return std::nullopt;
  switch (f[0][0]) {
    case 'L': {
      mark.kind = StoredMark::Kind::Stroke;
      std::vector<float> points, drips;
      // The field count is tested first because the later tests index up to f[8]. Points must come
      // in pairs with at least one pair, and drips in fives, possibly none.
      if (f.size() != 9 || !Named(f[3]) || !Named(f[4]) || !ParseFinite(f[5], mark.width) ||
          (f[6] != "0" && f[6] != "1") || !ParseFloats(f[7], points) || !ParseFloats(f[8], drips) ||
          points.size() % 2 != 0 || points.empty() || drips.size() % kFloatsPerDrip != 0)
        return std::nullopt;
      // The names are copied out of the views here, so the mark does not depend on text
      // afterwards.
      mark.tool = f[3];
      mark.content = f[4];
      mark.dot = f[6] == "1";
      for (std::size_t i = 0; i < points.size(); i += 2) mark.points.push_back({points[i], points[i + 1]});
      for (std::size_t i = 0; i < drips.size(); i += kFloatsPerDrip)
        mark.drips.push_back({drips[i], drips[i + 1], drips[i + 2], drips[i + 3], drips[i + 4]});
      return mark;
    }
    case 'S':
      mark.kind = StoredMark::Kind::Stamp;
      if (f.size() != 9 || !Named(f[3]) || !Named(f[4]) || !ParseColour(f[5], mark.colour) ||
          !ParseFinite(f[6], mark.position.x) || !ParseFinite(f[7], mark.position.y) || !ParseFinite(f[8], mark.scale))
        return std::nullopt;
      mark.tool = f[3];
      mark.content = f[4];
      return mark;
    case 'C':
      mark.kind = StoredMark::Kind::Part;
      if (f.size() != 5 || !Named(f[3]) || !ParseColour(f[4], mark.colour)) return std::nullopt;
      mark.part = f[3];
      return mark;
    default:
      return std::nullopt;
  }
}

}  // namespace Norvale::Tintcraft::Logic
