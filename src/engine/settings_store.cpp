// The settings store on SQLite (see storage/store_db.h), and what it does when the file lets it
// down: a damaged file is set aside; a file that cannot be written is left alone while the game's
// writes are kept in memory and offered to the file again at every later write.
#include "platform/cxx_compat.h"
#include "platform/settings_store.h"

#include <charconv>
#include <type_traits>
#include <cmath>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/storage/store_db.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using storage::Access;
using storage::Change;
using storage::Db;
using storage::Failure;
using storage::Rows;
using storage::Value;

constexpr const char* kMemory = ":memory:";
constexpr const char* kStoreWhat = "settings store";
constexpr const char* kWalWhat = "settings store's write-ahead log";
constexpr const char* kWalSuffix = "-wal";
// A store file is accompanied by these while open; they belong with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm"};
constexpr const char* kKindNames[] = {"int", "float", "text"};

// What the game has written while the file could not take it.
struct Kept {
  Rows rows;                                                     // the store as the game sees it
  std::map<std::string, std::optional<Value>, std::less<>> changes;  // none: deleted
  bool clearAll = false;
};

struct State {
  std::unique_ptr<Db> db;
  std::string file;          // empty for the memory store
  std::optional<Kept> kept;  // set while writes cannot reach the file
  std::set<std::string, std::less<>> outOfRange;  // keys already said to hold damage
};

State& S() {
  static State state;
  return state;
}

State& Ready() {
  State& s = S();
  if (!s.db && !s.kept && s.file.empty()) {
    Failure failure;
    s.db = Db::Open(kMemory, Access::ReadWrite, failure);
    if (!s.db) Log::Error("settings store: cannot start a memory store (" + failure.reason + ")");
  }
  return s;
}

std::string Where(const State& s) { return s.file.empty() ? std::string("in memory") : "'" + s.file + "'"; }

// Said once each time saving stops working; the game itself goes on as before.
void StartKeeping(State& s, const std::string& reason) {
  Kept kept;
  if (s.db) {
    Failure ignored;
    if (auto rows = s.db->ReadAll(ignored)) kept.rows = std::move(*rows);
  }
  s.kept = std::move(kept);
  Log::Error("progress cannot be saved: the settings store " + Where(s) + " cannot be written (" + reason +
             "); the game goes on and tries again at every save");
}

void Keep(Kept& kept, bool clearAll, const std::vector<Change>& changes) {
  if (clearAll) {
    kept.rows.clear();
    kept.changes.clear();
    kept.clearAll = true;
  }
  for (const Change& change : changes) {
    if (change.value) {
      kept.rows.insert_or_assign(change.key, *change.value);
    } else {
      kept.rows.erase(change.key);
    }
    kept.changes.insert_or_assign(change.key, change.value);
  }
}

// Offers what is kept to the file, reopening it for writing when it was not open so.
bool TryFile(State& s) {
  if (s.file.empty()) return false;
  Failure failure;
  if (!s.db || !s.db->writable()) {
    auto db = Db::Open(s.file, Access::ReadWrite, failure);
    if (!db) return false;
    s.db = std::move(db);
  }
  std::vector<Change> changes;
  for (const auto& [key, value] : s.kept->changes) changes.push_back({key, value});
  if (!s.db->Write(s.kept->clearAll, changes, failure)) return false;
  s.kept.reset();
  Log::Line("settings store " + Where(s) + ": progress is saved again");
  return true;
}

bool Apply(bool clearAll, const std::vector<Change>& changes) {
  State& s = Ready();
  if (!s.kept) {
    if (!s.db) return false;
    Failure failure;
    if (s.db->Write(clearAll, changes, failure)) return true;
    StartKeeping(s, failure.reason);
  }
  Keep(*s.kept, clearAll, changes);
  return TryFile(s);
}

std::optional<Value> Read(std::string_view key) {
  State& s = Ready();
  if (s.kept) {
    const auto it = s.kept->rows.find(key);
    return it == s.kept->rows.end() ? std::nullopt : std::optional<Value>(it->second);
  }
  if (!s.db) return std::nullopt;
  Failure failure;
  auto value = s.db->Get(key, failure);
  if (failure.rc != SQLITE_OK) {
    Log::Error("settings store: cannot read '" + std::string(key) + "' (" + failure.reason + ")");
  }
  return value;
}

std::optional<Value> ReadKind(std::string_view key, SettingKind kind) {
  auto value = Read(key);
  if (value && value->kind != kind) return std::nullopt;
  return value;
}

Value Number(SettingKind kind, std::int64_t number) { return Value{kind, number, {}}; }

std::int64_t FloatBits(float value) { return cxx::bit_cast<std::uint32_t>(value); }
float BitsFloat(std::int64_t bits) { return cxx::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

fs::path WithSuffix(fs::path p, const std::string& suffix) {
  p += suffix;
  return p;
}

// SQLite reads a log only up to its first bad frame and drops the rest when it next writes, so a
// damaged log is copied aside before the store is opened; the store itself is sound.
void KeepDamagedLog(const fs::path& file) {
  const fs::path wal = WithSuffix(file, kWalSuffix);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || !fs::is_regular_file(wal, ec)) return;
  if (const auto damage = storage::WalDamage(wal)) App::SetAsideDamaged(wal, kWalWhat, *damage, {}, App::Aside::Keep);
}

}  // namespace

void SettingsBatch::SetInt(std::string_view key, int value) {
  writes_.push_back({std::string(key), SettingKind::Int, value, {}});
}

void SettingsBatch::SetFloat(std::string_view key, float value) {
  writes_.push_back({std::string(key), SettingKind::Float, FloatBits(value), {}});
}

void SettingsBatch::SetString(std::string_view key, std::string_view value) {
  writes_.push_back({std::string(key), SettingKind::Text, 0, std::string(value)});
}

void SettingsBatch::DeleteKey(std::string_view key) {
  writes_.push_back({std::string(key), SettingKind::Int, 0, {}, true});
}

int Settings::GetInt(std::string_view key, int absent) {
  const auto v = ReadKind(key, SettingKind::Int);
  return v ? static_cast<int>(v->number) : absent;
}

namespace {

// The shortest text that reads back as the same number, so the line shows what is stored:
// plain digits for the sizes the game uses, the exponent form beyond.
template <class Number>
std::string Shown(Number value) {
  char text[64];
  char* end = text;
  if constexpr (std::is_floating_point_v<Number>) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const bool plain = value > -1e9 && value < 1e9;
    end = plain ? cxx::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr
                : cxx::to_chars(text, text + sizeof text, value).ptr;
  } else {
    end = cxx::to_chars(text, text + sizeof text, value).ptr;
  }
  return std::string(text, end);
}

template <class Number, class Bound>
bool Inside(std::string_view key, Number value, Bound low, Bound high) {
  if (value >= low && value <= high) return true;  // NaN fails both
  State& s = Ready();
  if (s.outOfRange.emplace(key).second) {
    Log::Error("settings store: '" + std::string(key) + "' holds " + Shown(value) + ", outside " + Shown(low) +
               " to " + Shown(high) + "; read as absent");
  }
  return false;
}

}  // namespace

int Settings::GetIntIn(std::string_view key, int low, int high, int absent) {
  const auto v = ReadKind(key, SettingKind::Int);
  if (!v) return absent;
  // The raw number: a stored 2^32 + 1 must not pass as 1.
  return Inside(key, v->number, std::int64_t{low}, std::int64_t{high}) ? static_cast<int>(v->number) : absent;
}

float Settings::GetFloatIn(std::string_view key, float low, float high, float absent) {
  const float value = GetFloat(key, absent);
  return Inside(key, value, low, high) ? value : absent;
}

void Settings::SetInt(std::string_view key, int value) {
  Apply(false, {{std::string(key), Number(SettingKind::Int, value)}});
}

float Settings::GetFloat(std::string_view key, float absent) {
  const auto v = ReadKind(key, SettingKind::Float);
  return v ? BitsFloat(v->number) : absent;
}

void Settings::SetFloat(std::string_view key, float value) {
  Apply(false, {{std::string(key), Number(SettingKind::Float, FloatBits(value))}});
}

std::string Settings::GetString(std::string_view key, std::string absent) {
  auto v = ReadKind(key, SettingKind::Text);
  return v ? std::move(v->text) : std::move(absent);
}

void Settings::SetString(std::string_view key, std::string_view value) {
  Apply(false, {{std::string(key), Value{SettingKind::Text, 0, std::string(value)}}});
}

bool Settings::Commit(const SettingsBatch& batch) {
  std::vector<Change> changes;
  for (const auto& w : batch.writes()) {
    if (w.remove) {
      changes.push_back({w.key, std::nullopt});
    } else {
      changes.push_back({w.key, Value{w.kind, w.number, w.text}});
    }
  }
  return Apply(false, changes);
}

bool Settings::HasKey(std::string_view key) { return Read(key).has_value(); }

void Settings::DeleteKey(std::string_view key) { Apply(false, {{std::string(key), std::nullopt}}); }

void Settings::DeleteAll() { Apply(true, {}); }

void Settings::Save() {
  State& s = Ready();
  if (s.kept) {
    TryFile(s);
    return;
  }
  if (!s.db) return;
  // A checkpoint syncs the log and copies it into the store file.
  Failure failure;
  if (!s.db->Checkpoint(failure)) Log::Error("settings store: cannot save (" + failure.reason + ")");
}

bool Settings::Open(const fs::path& file) {
  S() = State{};
  State& s = S();
  s.file = file.string();
  KeepDamagedLog(file);
  // SQLite takes an empty file for a fresh store without a word; but we never leave one behind
  // (the first open writes the store's header), so whatever was kept in it has been lost.
  std::error_code sized;
  if (fs::is_regular_file(file, sized) && fs::file_size(file, sized) == 0 && !sized)
    Log::Error("settings store '" + s.file + "' is an empty file: nothing stored before is left; starting a fresh store");
  Failure failure;
  auto db = Db::Open(s.file, Access::ReadWrite, failure);
  if (!db && storage::IsCorruption(failure.rc) && fs::is_regular_file(file)) {
    // A fresh store starts in its place; when the file cannot move it is read where it lies.
    if (App::SetAsideDamaged(file, kStoreWhat, failure.reason, kCompanions)) db = Db::Open(s.file, Access::ReadWrite, failure);
  }
  if (db) {
    if (const int rewritten = db->floatsRewritten())
      Log::Line("settings store: " + std::to_string(rewritten) + " floats of an earlier version rewritten as REAL");
    s.db = std::move(db);
    return true;
  }
  // Left where it is: read what can be read, and keep the game's writes until the file takes them.
  for (Access access : {Access::ReadOnly, Access::Immutable}) {
    Failure ignored;
    s.db = Db::Open(s.file, access, ignored);
    if (s.db) break;
  }
  StartKeeping(s, failure.reason);
  return false;
}

void Settings::UseMemory() {
  S() = State{};
  Ready();
}

void Settings::Close() {
  State& s = S();
  if (s.kept && !s.kept->changes.empty() && !TryFile(s)) {
    Log::Error("settings store " + Where(s) + ": what this run changed could not be saved");
  }
  S() = State{};
}

std::string Settings::DumpJson() {
  nlohmann::json out = nlohmann::json::object();
  State& s = Ready();
  std::optional<Rows> rows;
  if (s.kept) {
    rows = s.kept->rows;
  } else if (s.db) {
    Failure failure;
    rows = s.db->ReadAll(failure);
  }
  if (!rows) return out.dump();
  for (const auto& [key, v] : *rows) {
    nlohmann::json value;
    switch (v.kind) {
      case SettingKind::Int: value = v.number; break;
      case SettingKind::Float: value = BitsFloat(v.number); break;
      case SettingKind::Text: value = v.text; break;
    }
    out[key] = {{"kind", kKindNames[static_cast<int>(v.kind)]}, {"value", std::move(value)}};
  }
  // Keys and texts are arbitrary bytes; invalid UTF-8 is replaced rather than thrown over.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Every test starts with an empty store in memory.
[[maybe_unused]] const bool kResetForEachTest = (ResetForEachTest(&Settings::UseMemory), true);

}  // namespace engine
