// The other-apps banner: download, cache, apply, picture and tap.
#include "promo/sistem_s.h"

#include <utility>

#include "platform/app_services.h"
#include "platform/http.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "shell/other_games_link.h"
#include "shell/parent_gate.h"

namespace {

// The first app's picture named by a list as written in the cache.
std::string FirstPicture(const engine::JsonValue& list) { return list[0][shell::kResimURLKey].asString(); }

}  // namespace

SistemS::SistemS() {
  RegisterOperation("VerileriOku", &SistemS::VerileriOku);
  RegisterOperation("LinkeTikla", &SistemS::LinkeTikla);
}

std::string SistemS::CachePath() { return engine::App::DataDir().string() + kCacheFile; }
std::string SistemS::PicturePath() { return engine::App::DataDir().string() + kPictureFile; }

void SistemS::Awake() {
  if (engine::App::IsNetworkReachable()) {
    StartSequence(SiteGelsin());
  } else {
    ApplyCache();
  }
}

engine::Sequence SistemS::SiteGelsin() {
  auto request = shell::RequestOtherGames();
  co_await request;
  // An error page is no list, whatever its body says: caching it would keep it for good.
  if (request->result() != engine::HttpRequest::Result::Success) {
    engine::Log::Line(kListNotFetchedLog + request->error());
    ApplyCache();
    co_return;
  }
  itemData = engine::ParseJson(request->text());
  if (itemData.isError()) co_return;  // not a list: the banner stays as the scene made it
  // The first list ever received stays; a damaged one is no list and makes way for this one.
  if (auto cached = ReadCache()) {
    cachedPictureUrl_ = FirstPicture(*cached);
  } else if (!engine::App::FileExists(CachePath())) {
    engine::App::WriteFile(CachePath(), engine::WriteJson(itemData));
    cachedPictureUrl_ = FirstPicture(itemData);
  }
  VerileriOku();
}

std::optional<engine::JsonValue> SistemS::ReadCache() {
  const std::string cache = CachePath();
  if (!engine::App::FileExists(cache)) return std::nullopt;
  // A file that cannot be read has said why, and goes aside like one that is not JSON.
  const auto text = engine::App::ReadFile(cache);
  engine::JsonValue cached = engine::ParseJson(text.value_or(std::string{}));
  if (!cached.isError()) return cached;
  engine::App::SetAsideDamaged(cache, kCacheWhat, kCacheUnreadable);
  return std::nullopt;
}

void SistemS::ApplyCache() {
  auto cached = ReadCache();
  if (!cached) return;
  itemData = std::move(*cached);
  fromCache_ = true;
  VerileriOku();
}

void SistemS::VerileriOku() {
  // A record that does not fit stops the reading and leaves the banner as it is; the records
  // read before it stay.
  for (std::size_t i = 0; i < itemData.size() && itemData.isArray(); ++i) {
    auto record = DigerUygulama::FromJson(itemData[i]);
    if (!record) return;
    database.push_back(std::move(*record));
  }
  if (database.empty()) return;
  Uygulamam = database.front();
  if (Uygulamam->UygulamaID != 1) {
    if (OtherAppObje) OtherAppObje->SetActive(false);
    return;
  }
  if (OtherAppObje) OtherAppObje->SetActive(true);
  if (fromCache_) {
    ShowCachedPicture();
  } else {
    StartSequence(ResimIndir());
  }
}

engine::Sequence SistemS::ResimIndir() {
  const std::string url = Uygulamam->ResimURL;
  auto request = engine::Http::GetImage(url);
  co_await request;
  if (request->result() != engine::HttpRequest::Result::Success) {
    engine::Log::Line(request->error());
    co_return;
  }
  // Decoded through the image gate; a refused picture has logged why.
  const auto& picture = request->texture();
  if (!picture) co_return;
  if (OtherAppImage) OtherAppImage->texture = picture;
  if (url == cachedPictureUrl_) engine::App::WriteFile(PicturePath(), engine::EncodePng(*picture));
}

void SistemS::ShowCachedPicture() {
  if (!engine::App::FileExists(PicturePath())) return;
  auto picture = engine::LoadImageFile(PicturePath());
  if (picture && OtherAppImage) OtherAppImage->texture = picture.texture;
}

void SistemS::LinkeTikla() {
  if (Uygulamam) shell::ParentGate::OpenAddress(Uygulamam->UygulamaURL);
}
