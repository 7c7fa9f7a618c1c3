// The scoreboard's storage operations, over either backend.
#pragma once

#include <chrono>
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

  // Hands out a player number nobody else holds, for kReservationTime: a new one, or one whose
  // reservation ran out unregistered. None when every number up to kMaxNumber is in use.
  std::optional<std::int64_t> ReserveNumber();
  // False when the number is not reserved (never, or no longer) or is registered already.
  // `secretHash` empty: a player without a secret.
  bool Register(std::int64_t id, const std::string& name, const std::string& app, const std::string& secretHash);
  // The best players, best first.
  std::vector<PlayerRow> Best(std::int64_t limit);
  // How many players rank above this one; none for a name nobody registered.
  std::optional<std::int64_t> Position(const std::string& name);
  std::optional<PlayerRow> Find(std::int64_t id);

  enum class ScoreResult { Added, AlreadyCounted, UnknownPlayer, WrongSecret };
  // Adds points and raises the level (it never goes down). A player registered with a secret
  // needs it; `submission` (0: none) counts a submission sent again once only: the player's
  // installation numbers its submissions upward and sends them in order.
  ScoreResult AddScore(const std::string& name, const std::string& secret, std::int64_t points, std::int64_t level,
                       std::int64_t submission);
  // Whether the database answers.
  bool Healthy();

  // Points a player can hold at most; a sum past it stays there.
  static constexpr std::int64_t kPointsCap = 1'000'000'000'000;
  static constexpr std::chrono::seconds kReservationTime{600};

 private:
  std::unique_ptr<Database> database_;
};

}  // namespace server
