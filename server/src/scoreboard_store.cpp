// The scoreboard's SQL. Each statement is one atomic step, so concurrent requests (threads of
// one server, or several servers on one PostgreSQL) never see half an update: a new number is a
// single UPDATE ... RETURNING, a reclaimed one an UPDATE that re-checks the expiry of the row it
// took, and a registration an INSERT that only succeeds for a number reserved and not taken.
#include "scoreboard_store.h"

#include "form.h"
#include "secrets.h"

namespace server {
namespace {

// Placeholders are cast so PostgreSQL knows their types; SQLite reads the casts as no-ops.
const Query kReserveNew{0,
                        "UPDATE player_numbers SET issued = issued + 1 "
                        "WHERE only_row = 1 AND issued < CAST($1 AS BIGINT) RETURNING issued"};
// The SELECT gives a row only while the reservation is live, and a conflict with an existing
// player drops it, so an empty RETURNING covers both refusals. A new player starts at level 1 with
// 0 points; an empty hash is stored as NULL.
const Query kRegister{1,
                      "INSERT INTO players (id, name, app, level, points, secret_hash) "
                      "SELECT CAST($1 AS BIGINT), CAST($2 AS TEXT), CAST($3 AS TEXT), 1, 0, "
                      "NULLIF(CAST($4 AS TEXT), '') "
                      "WHERE EXISTS (SELECT 1 FROM reservations WHERE number = CAST($1 AS BIGINT) "
                      "AND expires_at >= CAST($5 AS BIGINT)) "
                      "ON CONFLICT DO NOTHING RETURNING id"};
const Query kBest{2,
                  "SELECT id, level, name, points FROM players "
                  "ORDER BY level DESC, points DESC, id LIMIT CAST($1 AS BIGINT)"};
// Counts the players ahead by the same order as kBest: level, then points, then the smaller id. Of
// two players equal in level and points, ids 3 and 7, only id 7 counts the other. An unknown name
// gives no row rather than a count of 0.
const Query kPosition{3,
                      "SELECT (SELECT COUNT(*) FROM players p WHERE p.level > me.level "
                      "OR (p.level = me.level AND (p.points > me.points "
                      "OR (p.points = me.points AND p.id < me.id)))) "
                      "FROM players me WHERE me.name = CAST($1 AS TEXT)"};
const Query kFind{4, "SELECT id, level, name, points FROM players WHERE id = CAST($1 AS BIGINT)"};
// $5 is the submission number. With last_submission at 7, a repeated 7 matches no row and changes
// nothing, while 8 adds the points and becomes the new last_submission. 0 skips that check and
// leaves last_submission as it was. The sum stops at $4, and a lower level than the stored one is
// ignored.
const Query kAddScore{5,
                      "UPDATE players SET "
                      "points = CASE WHEN points + CAST($2 AS BIGINT) > CAST($4 AS BIGINT) "
                      "THEN CAST($4 AS BIGINT) ELSE points + CAST($2 AS BIGINT) END, "
                      "level = CASE WHEN CAST($3 AS BIGINT) > level THEN CAST($3 AS BIGINT) ELSE level END, "
                      "last_submission = CASE WHEN CAST($5 AS BIGINT) > 0 THEN CAST($5 AS BIGINT) "
                      "ELSE last_submission END "
                      "WHERE name = CAST($1 AS TEXT) AND (CAST($5 AS BIGINT) = 0 OR last_submission IS NULL "
                      "OR last_submission < CAST($5 AS BIGINT)) RETURNING id"};
// Two callers may pick the same expired row; the outer expiry check lets only the first have it,
// since by then expires_at has moved past $1. The comparison is strict where kRegister has >=, so
// in its last second a number still belongs to its holder.
const Query kReclaim{6,
                     "UPDATE reservations SET expires_at = CAST($2 AS BIGINT) "
                     "WHERE number = (SELECT r.number FROM reservations r WHERE r.expires_at < CAST($1 AS BIGINT) "
                     "AND NOT EXISTS (SELECT 1 FROM players p WHERE p.id = r.number) "
                     "ORDER BY r.expires_at LIMIT 1) "
                     "AND expires_at < CAST($1 AS BIGINT) RETURNING number"};
const Query kHold{7,
                  "INSERT INTO reservations (number, expires_at) VALUES (CAST($1 AS BIGINT), CAST($2 AS BIGINT)) "
                  "ON CONFLICT DO NOTHING"};
const Query kRelease{8, "DELETE FROM reservations WHERE number = CAST($1 AS BIGINT)"};
// NULL becomes an empty string, so a player without a secret (one row, empty cell) differs from an
// unknown name (no row).
const Query kCredentials{9,
                         "SELECT COALESCE(secret_hash, '') FROM players WHERE name = CAST($1 AS TEXT)"};
const Query kPing{10, "SELECT 1"};

// Listed in the order of their leading numbers, 0 to 10. OpenDatabase is given just this list, so
// a new statement has to be added here too.
const std::vector<Query>& AllQueries() {
  static const std::vector<Query> queries{kReserveNew, kRegister, kBest, kPosition, kFind, kAddScore,
                                          kReclaim,    kHold,     kRelease, kCredentials, kPing};
  return queries;
}

std::int64_t Number(const std::string& text) { return std::stoll(text); }

// The cells come by position: kBest and kFind must both keep selecting id, level, name, points in
// this order.
PlayerRow ReadRow(const std::vector<std::string>& cells) {
  return PlayerRow{Number(cells.at(0)), Number(cells.at(1)), cells.at(2), Number(cells.at(3))};
}

// Wall-clock seconds, because expiries are stored in the database and must still mean the same
// after a restart or to another server; a steady clock would not.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

ScoreboardStore::ScoreboardStore(const std::string& target) : database_(OpenDatabase(target, AllQueries())) {}

// Expired numbers are reused before the counter grows. A call at second 1000 holds its number
// until 1600.
std::optional<std::int64_t> ScoreboardStore::ReserveNumber() {
  const std::int64_t now = Now();
  const std::int64_t until = now + kReservationTime.count();
  const Rows reclaimed = database_->Run(kReclaim, {now, until});
  if (!reclaimed.empty()) return Number(reclaimed.front().at(0));
  const Rows rows = database_->Run(kReserveNew, {kMaxPlayerNumber});
  if (rows.empty()) return std::nullopt;
  const std::int64_t number = Number(rows.front().at(0));
  // kRegister looks for this row, so a new number without it could not be registered.
  database_->Run(kHold, {number, until});
  return number;
}

bool ScoreboardStore::Register(std::int64_t id, const std::string& name, const std::string& app,
                               const std::string& secretHash) {
  // The insert has to come before the release, as it needs the reservation row. Should the release
  // not happen, kReclaim still passes over the number because a player has it.
  if (database_->Run(kRegister, {id, name, app, secretHash, Now()}).empty()) return false;
  // The player row now guards the number; the reservation only cost a row.
  database_->Run(kRelease, {id});
  return true;
}

std::vector<PlayerRow> ScoreboardStore::Best(std::int64_t limit) {
  std::vector<PlayerRow> players;
  for (const auto& cells : database_->Run(kBest, {limit})) players.push_back(ReadRow(cells));
  return players;
}

// The result counts from zero: the best player gets 0.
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

ScoreboardStore::ScoreResult ScoreboardStore::AddScore(const std::string& name, const std::string& secret,
                                                       std::int64_t points, std::int64_t level,
                                                       std::int64_t submission) {
  const Rows credentials = database_->Run(kCredentials, {name});
  if (credentials.empty()) return ScoreResult::UnknownPlayer;
  const std::string& stored = credentials.front().at(0);
  // A secret never changes once given, so checking it apart from the update races with nothing.
  if (!stored.empty() && (secret.empty() || !SameHash(stored, HashSecret(secret)))) return ScoreResult::WrongSecret;
  // The name was found above, so no row here means the submission number was not higher than the
  // last one counted.
  if (!database_->Run(kAddScore, {name, points, level, kPointsCap, submission}).empty()) return ScoreResult::Added;
  return ScoreResult::AlreadyCounted;
}

// A DatabaseError becomes false here, so the caller gets an answer instead of an exception.
bool ScoreboardStore::Healthy() {
  try {
    return !database_->Run(kPing, {}).empty();
  } catch (const DatabaseError&) {
    return false;
  }
}

}  // namespace server
