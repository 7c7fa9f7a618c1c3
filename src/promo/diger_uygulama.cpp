// Reading an app record from the list.
#include "promo/diger_uygulama.h"

#include <limits>
#include <utility>

#include "shell/other_games_link.h"

// Builds one app record from one element of the list, all or nothing. FromJson checks the number
// first and then the four texts, and calls the constructor only when all five fit; the constructor
// moves the strings into the fields.
DigerUygulama::DigerUygulama(std::int32_t uygulamaID, std::string uygulamaAdi, std::string resimURL,
                             std::string uygulamaURL, std::string paketAdi)
    : UygulamaID(uygulamaID),
      UygulamaAdi(std::move(uygulamaAdi)),
      ResimURL(std::move(resimURL)),
      UygulamaURL(std::move(uygulamaURL)),
      PaketAdi(std::move(paketAdi)) {}

std::optional<DigerUygulama> DigerUygulama::FromJson(const engine::JsonValue& element) {
  const engine::JsonValue& id = element[shell::kUygulamaIDKey];
  // isInteger comes first, so asInt is not asked of another kind of value. The range is tested
  // before the cast below: 2147483648 gives no record instead of a narrowed number.
  if (!id.isInteger() || id.asInt() < std::numeric_limits<std::int32_t>::min() ||
      id.asInt() > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  const char* const texts[] = {shell::kUygulamaAdiKey, shell::kResimURLKey, shell::kUygulamaURLKey,
                               shell::kPaketAdiKey};
  for (const char* key : texts) {
    if (!element[key].isString()) return std::nullopt;
  }
  return DigerUygulama(static_cast<std::int32_t>(id.asInt()), element[shell::kUygulamaAdiKey].asString(),
                       element[shell::kResimURLKey].asString(), element[shell::kUygulamaURLKey].asString(),
                       element[shell::kPaketAdiKey].asString());
}
