// The scoreboard's storage operations, over either backend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database.h"

namespace server {

struct PlayerRow {
  std::int64_t id = 0;
  std::int64_t level = 0;
  std::string name;
  std::int64_t points = 0;
};

class ScoreboardStore {
 public:
  // Opens the database named on the command line (SQLite file or postgresql:// string).
  explicit ScoreboardStore(const std::string& target);

  // Hands out the next player number, once: the caller answers with the number before it.
  std::int64_t ReserveNumber();
  // False when the number was never handed out or is registered already.
  bool Register(std::int64_t id, const std::string& name, const std::string& app);
  // The best players, best first.
  std::vector<PlayerRow> Best(std::int64_t limit);
  // How many players rank above this one; none for a name nobody registered.
  std::optional<std::int64_t> Position(const std::string& name);
  std::optional<PlayerRow> Find(std::int64_t id);
  // Adds points and raises the level (it never goes down); false for an unknown name.
  bool AddScore(const std::string& name, std::int64_t points, std::int64_t level);

  // Points a player can hold at most; a sum past it stays there.
  static constexpr std::int64_t kPointsCap = 1'000'000'000'000;

 private:
  std::unique_ptr<Database> database_;
};

}  // namespace server
