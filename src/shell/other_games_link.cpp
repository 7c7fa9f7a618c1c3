// Reading the other-apps resource as a link.
#include "shell/other_games_link.h"

#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/json.h"
#include "platform/log.h"

namespace shell {

// Fetches the other-apps resource and reads a link out of the finished answer, trying the body as
// a bare address first and as a JSON list second. The caller must wait for the request before
// handing it to OtherGamesLink.
engine::HttpRequestHandle RequestOtherGames(std::string_view path) {
  return engine::Http::Get(engine::CurrentConfig().gameServerBase + std::string(path));
}

std::string_view AddressOf(std::string_view link) {
  // The line feed goes first because it stands last in a "\r\n" ending; in the other order the
  // carriage return would stay.
  if (link.ends_with('\n')) link.remove_suffix(1);
  if (link.ends_with('\r')) link.remove_suffix(1);
  return link;
}

std::string OtherGamesLink(const engine::HttpRequest& request) {
  if (request.result() != engine::HttpRequest::Result::Success) {
    engine::Log::Line(kLinkNotFetchedLog + request.error());
    return {};
  }
  const std::string& body = request.text();
  if (engine::App::IsWebAddress(AddressOf(body))) return body;
  const engine::JsonValue list = engine::ParseJson(body);
  const engine::JsonValue& url = list[0][kUygulamaURLKey];
  if (list.isArray() && url.isString() && engine::App::IsWebAddress(url.asString())) return url.asString();
  engine::Log::Error(kNoLinkLog);
  return {};
}

}  // namespace shell
