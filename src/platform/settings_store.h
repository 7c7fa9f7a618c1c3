// The settings store: integers, floats and texts by key, kept across runs.
//
// A key holds one kind of value at a time. Reading a key as another kind gives the absent value;
// writing it as another kind replaces the old value. Keys are case-sensitive and may contain
// spaces. Every Set is on disk (as far as a killed process is concerned) before it returns.
// Until Open succeeds the store lives in memory, which is also what tests use.
//
// When the store cannot be written (a full disk, a read-only folder, a file we may not open),
// the game plays on: what it writes is kept in memory and read back from there, one error line
// says that progress cannot be saved, and every later write tries the file again, taking what
// was kept with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SettingKind : int { Int = 0, Float = 1, Text = 2 };

// Writes and deletes that reach the store together or not at all (see Settings::Commit). A later
// change of a key in the same batch wins.
class SettingsBatch {
 public:
  struct Write {
    std::string key;
    SettingKind kind = SettingKind::Int;
    std::int64_t number = 0;  // the integer, or a float's bit pattern
    std::string text;
    bool remove = false;  // the key is deleted instead
  };

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  const std::vector<Write>& writes() const { return writes_; }

 private:
  std::vector<Write> writes_;
};

class Settings {
 public:
  static int GetInt(std::string_view key, int absent = 0);
  static void SetInt(std::string_view key, int value);
  // Floats come back bit for bit as they were set (negative zero and NaN payloads included).
  static float GetFloat(std::string_view key, float absent = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string absent = "");
  // For numbers the game itself bounds: a stored value it could not have written (NaN, an
  // infinity, anything outside [low, high]) is damage and reads as `absent`, with one error line
  // per key and store ("settings store: '<key>' holds <value>, outside <low> to <high>; read as
  // absent"), so that a damaged store cannot send a loop round for ever.
  static int GetIntIn(std::string_view key, int low, int high, int absent = 0);
  static float GetFloatIn(std::string_view key, float low, float high, float absent = 0.0f);
  static void SetString(std::string_view key, std::string_view value);

  // Every write of the batch in one transaction: after a crash or a full disk the store holds
  // all of them or none. True when they are in the store; false (with the error line above)
  // when they are only kept in memory for now.
  static bool Commit(const SettingsBatch& batch);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are committed one by one already; Save also makes them survive a power loss.
  static void Save();

  // Uses the store file at `file`, creating it if absent. Only a file that is not a store or is
  // corrupt is renamed aside as "<file>.damaged-<time>" (with its "-wal" and "-shm" files) and a
  // fresh store started in its place, with an error line. A damaged "-wal" beside a sound store
  // is copied to "<file>-wal.damaged-<time>" before the store reads what is sound in it. When
  // the file cannot be opened for writing (permissions, a full disk, a read-only folder), it is
  // left as it is, read if it can be, and the store works in memory as above; Open then returns
  // false.
  static bool Open(const std::filesystem::path& file);
  // Drops the current store and starts an empty one in memory.
  static void UseMemory();
  // Closes the file store (one last try to write what is kept in memory); the next call works
  // on a fresh memory store.
  static void Close();

  // Every key as {"kind": "int"|"float"|"text", "value": ...}, keys in byte order.
  static std::string DumpJson();
};

}  // namespace engine
