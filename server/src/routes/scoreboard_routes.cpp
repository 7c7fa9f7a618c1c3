// The scoreboard under "/Sorgular/": player count (which reserves the number it implies),
// registration, the best players, a player's position and row, and score submission. Answers
// are fields each followed by ";"; refusals carry no ";" so a client never reads one as data.
#include <functional>

#include "../form.h"
#include "../server_log.h"
#include "../route_registry.h"
#include "game_server_protocol.h"

namespace server {
namespace {

using namespace protocol;

constexpr std::int64_t kBestCount = 100;
constexpr const char* kDone = "OK;";

void Answer(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, kTextType);
}
void BadRequest(httplib::Response& res) { Answer(res, 400, "bad request"); }
void UnknownPlayer(httplib::Response& res) { Answer(res, 404, "unknown player"); }

std::string Field(std::int64_t value) { return std::to_string(value) + ";"; }
std::string Field(const std::string& value) { return value + ";"; }

// A form body must say it is one; an empty body is an empty form whatever it says.
bool IsFormBody(const httplib::Request& req) {
  if (req.body.empty()) return true;
  const std::string type = req.get_header_value("Content-Type");
  return type.starts_with("application/x-www-form-urlencoded");
}

using FormHandler = std::function<void(const Form&, httplib::Response&)>;

// Reads the form strictly and hands it on; a store failure answers 500 and is logged.
httplib::Server::Handler WithForm(std::vector<std::string_view> allowed, FormHandler handler) {
  return [allowed = std::move(allowed), handler = std::move(handler)](const httplib::Request& req,
                                                                       httplib::Response& res) {
    const std::optional<Form> form = IsFormBody(req) ? ParseForm(req.body, allowed) : std::nullopt;
    if (!form) return BadRequest(res);
    try {
      handler(*form, res);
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

void Install(httplib::Server& http, const ServerContext& context) {
  ScoreboardStore& store = context.store;

  // The count is the number before the one reserved here, so the client's "count + 1" is a
  // number no other installation is ever given.
  http.Post(kCountPath, WithForm({}, [&store](const Form&, httplib::Response& res) {
              Answer(res, 200, Field(store.ReserveNumber() - 1));
            }));

  http.Post(kNewPlayerPath, WithForm({kIdField, kNameField, kAppField}, [&store](const Form& form, httplib::Response& res) {
              const std::string* idText = Get(form, kIdField);
              const std::string* name = Get(form, kNameField);
              const std::string* app = Get(form, kAppField);
              if (!idText || !name || !app || app->empty()) return BadRequest(res);
              const auto id = ParseCount(*idText, kMaxPlayerNumber);
              // Only the generated name of this very number is accepted.
              if (!id || *id == 0 || *name != PlayerName(*id)) return BadRequest(res);
              if (!store.Register(*id, *name, *app)) return Answer(res, 409, "number not handed out or taken");
              Answer(res, 200, kDone);
            }));

  http.Post(kBestPath, WithForm({}, [&store](const Form&, httplib::Response& res) {
              std::string body;
              for (const PlayerRow& row : store.Best(kBestCount)) {
                body += Field(row.id) + Field(row.level) + Field(row.name) + Field(row.points);
              }
              Answer(res, 200, body);
            }));

  http.Post(kPositionPath, WithForm({kNameField}, [&store](const Form& form, httplib::Response& res) {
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

  http.Post(kRowPath, WithForm({kIdField}, [&store](const Form& form, httplib::Response& res) {
              const std::string* idText = Get(form, kIdField);
              const auto id = idText ? ParseCount(*idText, kMaxPlayerNumber) : std::nullopt;
              if (!id) return BadRequest(res);
              const auto row = store.Find(*id);
              if (!row) return UnknownPlayer(res);
              Answer(res, 200, Field(row->level) + Field(row->name));
            }));

  http.Post(kScorePath, WithForm({kPointsField, kNameField, kLevelField}, [&store](const Form& form, httplib::Response& res) {
              const std::string* pointsText = Get(form, kPointsField);
              const std::string* name = Get(form, kNameField);
              const std::string* levelText = Get(form, kLevelField);
              if (!pointsText || !name || !levelText) return BadRequest(res);
              const auto points = ParseCount(*pointsText, kMaxPointsPerSubmission);
              const auto level = ParseCount(*levelText, kMaxLevel);
              if (!points || !level || *level == 0) return BadRequest(res);
              // A game that never opened the board has no name yet: nothing to record.
              if (name->empty()) return Answer(res, 200, kDone);
              if (!PlayerNumber(*name)) return BadRequest(res);
              if (!store.AddScore(*name, *points, *level)) return UnknownPlayer(res);
              Answer(res, 200, kDone);
            }));
}

const RouteRegistration kScoreboard("scoreboard", &Install);

}  // namespace
}  // namespace server
