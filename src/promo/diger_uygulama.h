// One of the maker's other apps, as a record of the list the game server publishes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.h"

struct DigerUygulama {  // "another app"
  DigerUygulama(std::int32_t uygulamaID, std::string uygulamaAdi, std::string resimURL, std::string uygulamaURL,
                std::string paketAdi);

  std::int32_t UygulamaID = 0;  // app number; the banner shows only when the first one is 1
  std::string UygulamaAdi;      // app name, not shown
  std::string ResimURL;         // the banner picture
  std::string UygulamaURL;      // the page a tap on the banner opens
  std::string PaketAdi;         // package name, not used

  // The record an element of the list holds, or none when a member is missing, of another
  // kind, or a number beyond 32 bits.
  static std::optional<DigerUygulama> FromJson(const engine::JsonValue& element);
};
