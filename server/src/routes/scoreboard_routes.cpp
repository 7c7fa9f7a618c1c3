// The scoreboard under "/Sorgular/": player count (which reserves the number it implies),
// registration, the best players, a player's position and row, and score submission. Answers
// are fields each followed by ";"; refusals carry no ";" so a client never reads one as data.
#include <algorithm>
#include <functional>

#include "form.h"
#include "server_log.h"
#include "route_registry.h"
#include "secrets.h"
#include "game_server_protocol.h"

namespace server {
namespace {

using namespace protocol;

constexpr std::int64_t kBestCount = 100;
constexpr const char* kDone = "OK;";

void Answer(Response& res, int status, const std::string& body) { res.Set(status, body, kTextType); }
void BadRequest(Response& res) { Answer(res, 400, "bad request"); }
void UnknownPlayer(Response& res) { Answer(res, 404, "unknown player"); }
void TooMany(Response& res) {
  Answer(res, 429, "too many requests");
  res.headers.emplace_back("Retry-After", "60");
}

std::string Field(std::int64_t value) { return std::to_string(value) + ";"; }
std::string Field(const std::string& value) { return value + ";"; }

// A form body must say it is one; an empty body is an empty form whatever it says.
bool IsFormBody(const Request& req) {
  if (req.body.empty()) return true;
  return req.contentType.starts_with("application/x-www-form-urlencoded");
}

using FormHandler = std::function<void(const Request&, const Form&, Response&)>;

// Reads the form strictly and hands it on; a store failure answers 500 and is logged. With a
// limiter, an address past its rate is refused before anything is read or stored.
Handler WithForm(std::vector<std::string_view> allowed, FormHandler handler, RateLimiter* limiter = nullptr) {
  return [allowed = std::move(allowed), handler = std::move(handler), limiter](const Request& req, Response& res) {
    if (limiter && !limiter->Allow(req.remoteAddress)) return TooMany(res);
    const std::optional<Form> form = IsFormBody(req) ? ParseForm(req.body, allowed) : std::nullopt;
    if (!form) return BadRequest(res);
    try {
      handler(req, *form, res);
    } catch (const DatabaseError& error) {
      LogError(error.what());
      Answer(res, 500, "server error");
    }
  };
}

const std::string* Get(const Form& form, std::string_view key) {
  const auto found = form.find(key);
  return found == form.end() ? nullptr : &found->second;
}

void Install(Router& router, const ServerContext& context) {
  ScoreboardStore& store = context.store;

  // The count is the number before the one reserved here, so the client's "count + 1" is a
  // number no other installation holds while it registers.
  router.Post(kCountPath, WithForm({}, [&store](const Request&, const Form&, Response& res) {
                const auto number = store.ReserveNumber();
                if (!number) return Answer(res, 503, "no player numbers left");
                Answer(res, 200, Field(*number - 1));
              }, &context.registrations));

  // The answer's second field is the player's secret; a game that reads only the first field
  // (or nothing) is unaffected.
  router.Post(kNewPlayerPath, WithForm({kIdField, kNameField, kAppField}, [&store](const Request&, const Form& form, Response& res) {
                const std::string* idText = Get(form, kIdField);
                const std::string* name = Get(form, kNameField);
                const std::string* app = Get(form, kAppField);
                if (!idText || !name || !app || app->empty()) return BadRequest(res);
                const auto id = ParseCount(*idText, kMaxPlayerNumber);
                // Only the generated name of this very number is accepted.
                if (!id || *id == 0 || *name != PlayerName(*id)) return BadRequest(res);
                const std::string secret = NewSecret();
                if (!store.Register(*id, *name, *app, HashSecret(secret))) {
                  return Answer(res, 409, "number not reserved or taken");
                }
                Answer(res, 200, std::string(kDone) + Field(secret));
              }, &context.registrations));

  router.Post(kBestPath, WithForm({}, [&store](const Request&, const Form&, Response& res) {
                std::string body;
                for (const PlayerRow& row : store.Best(kBestCount)) {
                  body += Field(row.id) + Field(row.level) + Field(row.name) + Field(row.points);
                }
                Answer(res, 200, body);
              }));

  router.Post(kPositionPath, WithForm({kNameField}, [&store](const Request&, const Form& form, Response& res) {
                const std::string* field = Get(form, kNameField);
                if (!field) return BadRequest(res);
                // The game sends the name with one ";" after it.
                std::string_view name = *field;
                if (name.ends_with(';')) name.remove_suffix(1);
                if (!PlayerNumber(name)) return BadRequest(res);
                const auto position = store.Position(std::string(name));
                if (!position) return UnknownPlayer(res);
                Answer(res, 200, Field(*position));
              }));

  router.Post(kRowPath, WithForm({kIdField}, [&store](const Request&, const Form& form, Response& res) {
                const std::string* idText = Get(form, kIdField);
                const auto id = idText ? ParseCount(*idText, kMaxPlayerNumber) : std::nullopt;
                if (!id) return BadRequest(res);
                const auto row = store.Find(*id);
                if (!row) return UnknownPlayer(res);
                Answer(res, 200, Field(row->level) + Field(row->name));
              }));

  router.Post(kScorePath, WithForm({kPointsField, kNameField, kLevelField, kSecretField, kSubmissionField},
                                   [&store](const Request&, const Form& form, Response& res) {
                const std::string* pointsText = Get(form, kPointsField);
                const std::string* name = Get(form, kNameField);
                const std::string* levelText = Get(form, kLevelField);
                if (!pointsText || !name || !levelText) return BadRequest(res);
                const auto points = ParseCount(*pointsText, kMaxPointsPerSubmission);
                const auto level = ParseCount(*levelText, kMaxLevel);
                if (!points || !level || *level == 0) return BadRequest(res);
                std::int64_t submission = 0;
                if (const std::string* number = Get(form, kSubmissionField)) {
                  const auto parsed = ParseCount(*number, kMaxSubmissionNumber);
                  if (!parsed || *parsed == 0) return BadRequest(res);
                  submission = *parsed;
                }
                // A game that never opened the board has no name yet: nothing to record.
                if (name->empty()) return Answer(res, 200, kDone);
                if (!PlayerNumber(*name)) return BadRequest(res);
                const std::string* secret = Get(form, kSecretField);
                // More than one finished puzzle gives never comes from one game hand-over.
                const std::int64_t counted = std::min(*points, kPointsCountedPerSubmission);
                switch (store.AddScore(*name, secret ? *secret : std::string(), counted, *level, submission)) {
                  case ScoreboardStore::ScoreResult::Added:
                  case ScoreboardStore::ScoreResult::AlreadyCounted:
                    return Answer(res, 200, kDone);
                  case ScoreboardStore::ScoreResult::UnknownPlayer:
                    return UnknownPlayer(res);
                  case ScoreboardStore::ScoreResult::WrongSecret:
                    return Answer(res, 403, "wrong secret");
                }
              }, &context.scores));
}

const RouteRegistration kScoreboard("scoreboard", &Install);

}  // namespace
}  // namespace server
