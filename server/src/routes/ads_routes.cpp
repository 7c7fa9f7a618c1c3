// "/ads/<unit>.json": the house ads, one small JSON object per ad unit, read once from the
// content folder's data file "ads.json". Each unit names the picture of one of our other apps
// (a path on this server, or an http/https address) and the store page it leads to. A request
// with "?test=1" comes from a test device and gets the same creative marked as a test ad.
// Without a data file the server serves no ads, and the game's loads fail with a 404.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "route_registry.h"
#include "game_server_protocol.h"

namespace server {
namespace {

constexpr const char* kAdsFile = "ads.json";
constexpr const char* kAdRoute = R"(/ads/([A-Za-z0-9_-]+)\.json)";
constexpr const char* kJsonType = "application/json; charset=utf-8";

using namespace protocol;

nlohmann::json ReadUnits(const std::filesystem::path& path, const std::string& publicBase) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read the ads file " + path.string());
  std::stringstream text;
  text << file.rdbuf();
  nlohmann::json units = nlohmann::json::parse(text.str(), nullptr, false);
  const auto fault = [&path](const std::string& what) {
    return std::runtime_error("the ads file " + path.string() + " " + what);
  };
  if (!units.is_object()) throw fault("is not a JSON object of ad units");
  for (auto& [unit, ad] : units.items()) {
    if (!ad.is_object()) throw fault("has a unit \"" + unit + "\" that is not an object");
    for (const char* key : {kAdPictureKey, kAdStoreKey, kAdTitleKey}) {
      if (!ad.value(key, nlohmann::json()).is_string()) throw fault("has a unit \"" + unit + "\" without \"" + key + "\"");
    }
    if (!IsWebAddress(ad[kAdStoreKey].get<std::string>())) throw fault("has a unit \"" + unit + "\" whose store is not an http or https address");
    const std::string picture = ad[kAdPictureKey];
    if (!IsWebAddress(picture)) ad[kAdPictureKey] = publicBase + (picture.starts_with("/") ? "" : "/") + picture;
  }
  return units;
}

void Install(Router& router, const ServerContext& context) {
  const std::filesystem::path path = context.content / kAdsFile;
  if (!std::filesystem::exists(path)) return;
  const nlohmann::json units = ReadUnits(path, context.publicBase);
  router.GetMatching(kAdRoute, [units](const Request& req, Response& res) {
    const auto unit = units.find(req.matches.at(1));
    if (unit == units.end()) return res.Set(404, "no such ad unit", kTextType);
    nlohmann::json ad = *unit;
    ad[kAdTestKey] = req.HasParam(kAdTestParam) && req.Param(kAdTestParam) == "1";
    res.Set(200, ad.dump(), kJsonType);
  });
}

const RouteRegistration kAds("ads", &Install);

}  // namespace
}  // namespace server
