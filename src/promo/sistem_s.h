// The other-apps banner of "Menu": the list of the maker's apps from the game server, cached on
// the first download, the first app's picture on the banner, and a tap that opens that app's
// page behind the parent gate. Offline, or when the server cannot be reached, the banner comes
// from the cache, with the copy of its picture kept beside it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "promo/diger_uygulama.h"

class SistemS : public engine::ComponentOf<SistemS> {
 public:
  // In the persistent-data folder: the first list ever received, and its first app's picture.
  static constexpr const char* kCacheFile = "/OtherGames.json";
  static constexpr const char* kPictureFile = "/OtherGames.png";
  static constexpr const char* kListNotFetchedLog = "other-apps list not fetched: ";
  // A cache that does not read as JSON is set aside (see App::SetAsideDamaged), and the next
  // list that downloads takes its place.
  static constexpr const char* kCacheWhat = "the cached other-apps list";
  static constexpr const char* kCacheUnreadable = "it is not JSON";

  SistemS();

  std::vector<DigerUygulama> database;       // the records in list order, only appended to
  engine::JsonValue itemData;                // the list as parsed
  std::optional<DigerUygulama> Uygulamam;    // "my app": the first record, once applied
  engine::Ref<engine::GameObject> OtherAppObje;   // the banner
  engine::Ref<engine::RawImage> OtherAppImage;    // its picture

  // Online: fetch the list. Offline: the cache.
  void Awake() override;

  // Applies itemData to database and the banner.
  void VerileriOku();
  // The banner's button.
  void LinkeTikla();

  static std::string CachePath();
  static std::string PicturePath();

 private:
  engine::Sequence SiteGelsin();  // the list from the server; the cache when it does not answer
  engine::Sequence ResimIndir();  // the first app's banner picture, kept beside the cached list
  void ApplyCache();
  // The cached list, or none when there is none or it was damaged (and is now set aside).
  static std::optional<engine::JsonValue> ReadCache();
  void ShowCachedPicture();

  bool fromCache_ = false;
  std::string cachedPictureUrl_;  // the picture of the cached list's first app
};
