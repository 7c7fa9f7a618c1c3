// JSON values: parsed from text, built in code, and written back as compact text with object
// keys in the order they were read or added.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object, Error };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;  // null
  JsonValue(std::nullptr_t) {}
  JsonValue(bool value);
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  JsonValue(T value) : JsonValue(FromInteger(value)) {}
  JsonValue(double value);
  JsonValue(const char* value) : JsonValue(std::string(value)) {}
  JsonValue(std::string_view value) : JsonValue(std::string(value)) {}
  JsonValue(std::string value);

  static JsonValue Array();
  static JsonValue Object();
  // What ParseJson returns for text that does not parse.
  static JsonValue Error(std::string message);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isInteger() const { return kind_ == Kind::Integer; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Float; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool isError() const { return kind_ == Kind::Error; }
  // The parser's message for an error value; empty otherwise.
  const std::string& errorMessage() const;

  // Elements of an array or members of an object; 0 for everything else.
  std::size_t size() const;
  // An element out of range, or any index into a non-array, reads as null.
  const JsonValue& operator[](std::size_t index) const;
  // A missing key, or any key into a non-object, reads as null. With repeated keys the last
  // one counts, as in the usual readers.
  const JsonValue& operator[](std::string_view key) const;
  bool contains(std::string_view key) const;
  // Members in document (or insertion) order; empty for a non-object.
  const std::vector<Member>& members() const;

  // The value when the kind fits, else the fallback. Integers read as floats too, but a float
  // never reads as an integer.
  std::int64_t asInt(std::int64_t fallback = 0) const;
  double asFloat(double fallback = 0.0) const;
  bool asBool(bool fallback = false) const;
  std::string asString(std::string fallback = {}) const;

  // Building: append to an array, or set a member of an object (an existing key keeps its
  // place). Ignored on other kinds.
  JsonValue& Add(JsonValue element) &;
  JsonValue&& Add(JsonValue element) && { return std::move(Add(std::move(element))); }
  JsonValue& Set(std::string key, JsonValue value) &;
  JsonValue&& Set(std::string key, JsonValue value) && { return std::move(Set(std::move(key), std::move(value))); }

  bool operator==(const JsonValue& other) const;

 private:
  friend class JsonTreeReader;
  template <std::integral T>
  static JsonValue FromInteger(T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max())) return JsonValue(static_cast<double>(value));
    }
    JsonValue v;
    v.kind_ = Kind::Integer;
    v.integer_ = static_cast<std::int64_t>(value);
    return v;
  }

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  std::int64_t integer_ = 0;
  double float_ = 0.0;
  std::string text_;  // the string, or the error message
  std::vector<JsonValue> elements_;
  std::vector<Member> members_;
};

// Never throws. Text that does not parse (or nests deeper than 512 levels) gives an error value
// with the parser's message. Nothing is logged: the caller knows what the text was.
JsonValue ParseJson(std::string_view text);

// Compact text: no white space between tokens, object keys in their stored order, so
// a list of records comes out as [{"ID":1,"BittiA":false}]. An error value writes as null.
std::string WriteJson(const JsonValue& value);

}  // namespace engine
