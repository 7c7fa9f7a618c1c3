// The settings store: integers, floats and texts by key, kept across runs.
//
// A key holds one kind of value at a time. Reading a key as another kind gives the absent value;
// writing it as another kind replaces the old value. Keys are case-sensitive and may contain
// spaces. Every Set is on disk (as far as a killed process is concerned) before it returns.
// Until Open succeeds the store lives in memory, which is also what tests use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static int GetInt(std::string_view key, int absent = 0);
  static void SetInt(std::string_view key, int value);
  // Floats come back bit for bit as they were set (negative zero and NaN payloads included).
  static float GetFloat(std::string_view key, float absent = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string absent = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes are committed one by one already; Save also makes them survive a power loss.
  static void Save();

  // Uses the store file at `file`, creating it if absent. A damaged file is renamed aside as
  // "<file>.damaged-<time>" and a fresh store started in its place, with an error line. Returns
  // false (with an error line) only when no file store could be opened, in which case the
  // settings are kept in memory.
  static bool Open(const std::filesystem::path& file);
  // Drops the current store and starts an empty one in memory.
  static void UseMemory();
  // Closes the file store; the next call works on a fresh memory store.
  static void Close();

  // Every key as {"kind": "int"|"float"|"text", "value": ...}, keys in byte order.
  static std::string DumpJson();
};

}  // namespace engine
