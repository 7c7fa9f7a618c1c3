// The maker's other-apps resource on the game server, read as a link: what the menu's "More
// games" opens and what the share button sends. The same resource, read as the list of apps,
// feeds the banner (promo/); its record keys are named here, once, for both readings.
#pragma once

#include <string>
#include <string_view>

#include "game_server_protocol.h"
#include "platform/http.h"

namespace shell {

using protocol::kOtherGamesIOSPath;
using protocol::kOtherGamesPath;

// Members of one app record in the list.
using protocol::kPaketAdiKey;
using protocol::kResimURLKey;
using protocol::kUygulamaAdiKey;
using protocol::kUygulamaIDKey;
using protocol::kUygulamaURLKey;

inline constexpr const char* kLinkNotFetchedLog = "other-apps link not fetched: ";
inline constexpr const char* kNoLinkLog = "the other-apps answer holds no web address";

// A GET of that resource on the game server of the configuration.
engine::HttpRequestHandle RequestOtherGames(std::string_view path = kOtherGamesPath);

// The link a finished request gives: the body as it came when it is one http or https address
// (a line break after it included), or the first record's "UygulamaURL" when the body is the
// list of apps. A failed request (no answer, or an error status whatever its body says) gives
// nothing and an ordinary log line with the reason; any other body gives nothing and the error
// line kNoLinkLog, so a page of JSON or a "javascript:" text is never opened or shared.
std::string OtherGamesLink(const engine::HttpRequest& request);

// The address a link names: the link without the one line break a text file ends with.
std::string_view AddressOf(std::string_view link);

}  // namespace shell
