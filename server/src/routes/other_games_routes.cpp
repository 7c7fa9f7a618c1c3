// "/OtherGames.txt": the maker's other apps as a JSON list, read once from the content
// folder's data file, and the pictures it names under "/pictures/". Picture addresses in the
// data file may be relative ("pictures/x.png"); they are completed with the server's public
// address. Every address in the list must be http or https, since the game opens them.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "route_registry.h"
#include "game_server_protocol.h"

namespace server {
namespace {

using namespace protocol;

constexpr const char* kOtherGamesFile = "other_games.json";
constexpr const char* kPicturesMount = "/pictures";
constexpr const char* kPicturesFolder = "pictures";

std::string ReadList(const ServerContext& context) {
  const std::filesystem::path path = context.content / kOtherGamesFile;
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the other-apps list " + path.string());
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
  const auto fault = [&path](const std::string& what) {
    return std::runtime_error("the other-apps list " + path.string() + " " + what);
  };
  if (!list.is_array()) throw fault("is not a JSON list");
  for (auto& app : list) {
    if (!app.is_object() || !app.value(kUygulamaIDKey, nlohmann::json()).is_number_integer()) {
      throw fault(std::string("has an entry without an integer \"") + kUygulamaIDKey + "\"");
    }
    for (const char* key : {kUygulamaAdiKey, kResimURLKey, kUygulamaURLKey, kPaketAdiKey}) {
      if (!app.value(key, nlohmann::json()).is_string()) throw fault(std::string("has an entry without \"") + key + "\"");
    }
    std::string picture = app[kResimURLKey];
    if (!IsWebAddress(picture)) picture = context.publicBase + "/" + picture;
    app[kResimURLKey] = picture;
    if (!IsWebAddress(app[kUygulamaURLKey].get<std::string>())) {
      throw fault(std::string("has a \"") + kUygulamaURLKey + "\" that is not an http or https address");
    }
  }
  return list.dump();
}

void Install(Router& router, const ServerContext& context) {
  const std::string list = ReadList(context);
  router.Get(kOtherGamesPath, [list](const Request&, Response& res) { res.Set(200, list, kTextType); });
  const std::filesystem::path pictures = context.content / kPicturesFolder;
  // The mount serves files below the folder only; ".." in a path is refused by it.
  if (std::filesystem::is_directory(pictures)) router.Mount(kPicturesMount, pictures);
}

const RouteRegistration kOtherGames("other_games", &Install);

}  // namespace
}  // namespace server
