// JSON on nlohmann::json: its event parser fills our own value tree directly (keeping key
// order and capping the depth), and its scalar writer formats strings and numbers.
#include "platform/json.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace engine {
namespace {

// Turns JSON text into a JsonValue tree and back. ParseJson feeds nlohmann's events to a
// JsonTreeReader, which keeps a stack of open containers, puts each value straight into its final
// place, and then hands out the root or an Error value. Reading the wrong kind, a missing key or
// an index past the end gives null or the caller's fallback. WriteJson walks a tree recursively,
// so the depth limit here also bounds that recursion for parsed trees.
constexpr std::size_t kMaxDepth = 512;

// One shared null lets operator[] return a reference even on a miss, so a chain such as
// v["a"][3]["b"] ends in null when a step is absent.
const JsonValue& NullValue() {
  static const JsonValue null;
  return null;
}

const std::vector<JsonValue::Member>& NoMembers() {
  static const std::vector<JsonValue::Member> none;
  return none;
}

}  // namespace

// Receives the parser's events and builds the tree. Open containers are always the last element
// of their parent, so the pointers on the stack stay valid while siblings are only added after
// a container closes.
class JsonTreeReader {
 public:
  using json = nlohmann::json;

  bool null() { return Put(JsonValue()); }
  bool boolean(bool value) { return Put(JsonValue(value)); }
  bool number_integer(json::number_integer_t value) { return Put(JsonValue(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(JsonValue(value)); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(JsonValue(value)); }
  // The text arrives by mutable reference, so it can be moved out instead of copied.
  bool string(json::string_t& value) { return Put(JsonValue(std::move(value))); }
  bool binary(json::binary_t&) { return Put(JsonValue()); }  // JSON text has no binary values
  bool start_object(std::size_t) { return Open(JsonValue::Object()); }
  // The name waits in key_ until Place uses it. A nested container takes its name as it opens,
  // before the keys inside it overwrite key_.
  bool key(json::string_t& name) {
    key_ = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonValue::Array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return false;
  }

  // A recorded error discards whatever part of the tree was built. The root is moved out, so this
  // is for one call after parsing.
  JsonValue Take() { return error_.empty() ? std::move(root_) : JsonValue::Error(error_); }
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

 private:
  // Puts a finished value where the parser is; returns where it went.
  JsonValue* Place(JsonValue value) {
    // With nothing open, this is the top-level value. open_ holds only arrays and objects, so
    // below, a parent that is not an array is an object whose key is waiting in key_.
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    JsonValue& parent = *open_.back();
    if (parent.kind_ == JsonValue::Kind::Array) {
      parent.elements_.push_back(std::move(value));
      return &parent.elements_.back();
    }
    // Repeated keys are kept; lookup takes the last, and this keeps reading linear.
    parent.members_.emplace_back(std::move(key_), std::move(value));
    return &parent.members_.back().second;
  }
  bool Put(JsonValue value) {
    Place(std::move(value));
    return true;
  }
  bool Open(JsonValue container) {
    // Checked before the push: the 512th nested container sees 511 open and is accepted, the 513th
    // sees 512 and stops the parse.
    if (open_.size() >= kMaxDepth) {
      Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
      return false;
    }
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    // Only the pointer goes; the container already sits inside its parent.
    open_.pop_back();
    return true;
  }

  JsonValue root_;
  std::vector<JsonValue*> open_;
  std::string key_;
  std::string error_;
};

JsonValue::JsonValue(bool value) : kind_(Kind::Bool), bool_(value) {}
JsonValue::JsonValue(double value) : kind_(Kind::Float), float_(value) {}
JsonValue::JsonValue(std::string value) : kind_(Kind::String), text_(std::move(value)) {}

JsonValue JsonValue::Array() {
  JsonValue v;
  v.kind_ = Kind::Array;
  return v;
}

JsonValue JsonValue::Object() {
  JsonValue v;
  v.kind_ = Kind::Object;
  return v;
}

// The message shares text_ with strings and the kind keeps them apart: asString gives its fallback
// for an Error, and errorMessage is empty for every other kind.
JsonValue JsonValue::Error(std::string message) {
  JsonValue v;
  v.kind_ = Kind::Error;
  v.text_ = std::move(message);
  return v;
}

const std::string& JsonValue::errorMessage() const {
  static const std::string none;
  return kind_ == Kind::Error ? text_ : none;
}

std::size_t JsonValue::size() const {
  if (kind_ == Kind::Array) return elements_.size();
  if (kind_ == Kind::Object) return members_.size();
  return 0;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  if (kind_ != Kind::Array || index >= elements_.size()) return NullValue();
  return elements_[index];
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  if (kind_ != Kind::Object) return NullValue();
  // Searched from the back so that the last of repeated keys wins: {"a":1,"a":2} gives 2, although
  // size() and members() still show both entries.
  for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
    if (it->first == key) return it->second;
  }
  return NullValue();
}

bool JsonValue::contains(std::string_view key) const {
  if (kind_ != Kind::Object) return false;
  for (const auto& m : members_) {
    if (m.first == key) return true;
  }
  return false;
}

const std::vector<JsonValue::Member>& JsonValue::members() const {
  return kind_ == Kind::Object ? members_ : NoMembers();
}

// A Float is not converted: 2.0 yields the fallback here, while asFloat does accept an Integer.
std::int64_t JsonValue::asInt(std::int64_t fallback) const { return kind_ == Kind::Integer ? integer_ : fallback; }

double JsonValue::asFloat(double fallback) const {
  if (kind_ == Kind::Float) return float_;
  if (kind_ == Kind::Integer) return static_cast<double>(integer_);
  return fallback;
}

bool JsonValue::asBool(bool fallback) const { return kind_ == Kind::Bool ? bool_ : fallback; }

std::string JsonValue::asString(std::string fallback) const {
  return kind_ == Kind::String ? text_ : std::move(fallback);
}

JsonValue& JsonValue::Add(JsonValue element) & {
  if (kind_ == Kind::Array) elements_.push_back(std::move(element));
  return *this;
}

// Replaces the value lookup would find, the last one under this key, and leaves it in its
// position; a new key goes to the end. Does nothing unless this is an object.
JsonValue& JsonValue::Set(std::string key, JsonValue value) & {
  if (kind_ != Kind::Object) return *this;
  for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
    if (it->first == key) {
      it->second = std::move(value);
      return *this;
    }
  }
  members_.emplace_back(std::move(key), std::move(value));
  return *this;
}

// Strict about kind and order: Integer 1 differs from Float 1.0, and two objects with the same
// members in a different order are unequal.
bool JsonValue::operator==(const JsonValue& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::Null: return true;
    case Kind::Bool: return bool_ == other.bool_;
    case Kind::Integer: return integer_ == other.integer_;
    case Kind::Float: return float_ == other.float_;
    case Kind::String:
    case Kind::Error: return text_ == other.text_;
    case Kind::Array: return elements_ == other.elements_;
    case Kind::Object: return members_ == other.members_;
  }
  return false;
}

JsonValue ParseJson(std::string_view text) {
  JsonTreeReader reader;
  try {
    // The returned flag is not needed, because a stopped parse has already left its message in the
    // reader.
    nlohmann::json::sax_parse(text, &reader);
  } catch (const std::exception& e) {
    reader.Fail(e.what());
  }
  return reader.Take();
}

namespace {

// nlohmann formats the scalars (escapes, shortest round-trip floats); invalid UTF-8 in a
// string is replaced rather than thrown.
void WriteScalar(std::string& out, const nlohmann::json& scalar) {
  out += scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteTo(std::string& out, const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null:
    case JsonValue::Kind::Error: out += "null"; return;
    case JsonValue::Kind::Bool: out += value.asBool() ? "true" : "false"; return;
    case JsonValue::Kind::Integer: out += std::to_string(value.asInt()); return;
    // nlohmann writes 1.0 as "1.0", so it reads back as a Float, and writes NaN or infinity as
    // null.
    case JsonValue::Kind::Float: WriteScalar(out, value.asFloat()); return;
    case JsonValue::Kind::String: WriteScalar(out, value.asString()); return;
    case JsonValue::Kind::Array:
      out += '[';
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ',';
        WriteTo(out, value[i]);
      }
      out += ']';
      return;
    case JsonValue::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.members()) {
        if (!first) out += ',';
        first = false;
        WriteScalar(out, key);
        out += ':';
        WriteTo(out, member);
      }
      out += '}';
      return;
    }
  }
}

}  // namespace

std::string WriteJson(const JsonValue& value) {
  std::string out;
  WriteTo(out, value);
  return out;
}

}  // namespace engine
