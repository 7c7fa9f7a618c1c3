// The scoreboard's SQL. Each statement is one atomic step, so concurrent requests (threads of
// one server, or several servers on one PostgreSQL) never see half an update: the number
// reservation is a single UPDATE ... RETURNING, the registration an INSERT that only succeeds
// for a number handed out and not yet taken.
#include "scoreboard_store.h"

namespace server {
namespace {

// Placeholders are cast so PostgreSQL knows their types; SQLite reads the casts as no-ops.
const Query kReserve{0, "UPDATE player_numbers SET issued = issued + 1 WHERE only_row = 1 RETURNING issued"};
const Query kRegister{1,
                      "INSERT INTO players (id, name, app, level, points) "
                      "SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS TEXT), 1, 0 "
                      "WHERE CAST($1 AS BIGINT) BETWEEN 1 AND (SELECT issued FROM player_numbers WHERE only_row = 1) "
                      "ON CONFLICT DO NOTHING RETURNING id"};
const Query kBest{2,
                  "SELECT id, level, name, points FROM players "
                  "ORDER BY level DESC, points DESC, id LIMIT CAST($1 AS BIGINT)"};
const Query kPosition{3,
                      "SELECT (SELECT COUNT(*) FROM players p WHERE p.level > me.level "
                      "OR (p.level = me.level AND (p.points > me.points "
                      "OR (p.points = me.points AND p.id < me.id)))) "
                      "FROM players me WHERE me.name = CAST($1 AS TEXT)"};
const Query kFind{4, "SELECT id, level, name, points FROM players WHERE id = CAST($1 AS BIGINT)"};
const Query kAddScore{5,
                      "UPDATE players SET "
                      "points = CASE WHEN points + CAST($2 AS BIGINT) > CAST($4 AS BIGINT) "
                      "THEN CAST($4 AS BIGINT) ELSE points + CAST($2 AS BIGINT) END, "
                      "level = CASE WHEN CAST($3 AS BIGINT) > level THEN CAST($3 AS BIGINT) ELSE level END "
                      "WHERE name = CAST($1 AS TEXT) RETURNING id"};

const std::vector<Query>& AllQueries() {
  static const std::vector<Query> queries{kReserve, kRegister, kBest, kPosition, kFind, kAddScore};
  return queries;
}

std::int64_t Number(const std::string& text) { return std::stoll(text); }

PlayerRow ReadRow(const std::vector<std::string>& cells) {
  return PlayerRow{Number(cells.at(0)), Number(cells.at(1)), cells.at(2), Number(cells.at(3))};
}

}  // namespace

ScoreboardStore::ScoreboardStore(const std::string& target) : database_(OpenDatabase(target, AllQueries())) {}

std::int64_t ScoreboardStore::ReserveNumber() {
  const Rows rows = database_->Run(kReserve, {});
  if (rows.empty()) throw DatabaseError("the player-number row is missing");
  return Number(rows.front().at(0));
}

bool ScoreboardStore::Register(std::int64_t id, const std::string& name, const std::string& app) {
  return !database_->Run(kRegister, {id, name, app}).empty();
}

std::vector<PlayerRow> ScoreboardStore::Best(std::int64_t limit) {
  std::vector<PlayerRow> players;
  for (const auto& cells : database_->Run(kBest, {limit})) players.push_back(ReadRow(cells));
  return players;
}

std::optional<std::int64_t> ScoreboardStore::Position(const std::string& name) {
  const Rows rows = database_->Run(kPosition, {name});
  if (rows.empty()) return std::nullopt;
  return Number(rows.front().at(0));
}

std::optional<PlayerRow> ScoreboardStore::Find(std::int64_t id) {
  const Rows rows = database_->Run(kFind, {id});
  if (rows.empty()) return std::nullopt;
  return ReadRow(rows.front());
}

bool ScoreboardStore::AddScore(const std::string& name, std::int64_t points, std::int64_t level) {
  return !database_->Run(kAddScore, {name, points, level, kPointsCap}).empty();
}

}  // namespace server
