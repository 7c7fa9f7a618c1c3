// Fuzz target for what the game server answers and the game reads as JSON: the other-apps list
// (as the banner applies it, and as its cache is read back) and an ad answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ads/house_ads.h"
#include "fuzz_folder.h"
#include "platform/json.h"
#include "promo/diger_uygulama.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::EmptyFolder();
  const std::string body(reinterpret_cast<const char*>(data), size);
  const engine::JsonValue list = engine::ParseJson(body);
  for (std::size_t i = 0; i < list.size() && list.isArray(); ++i)
    if (!DigerUygulama::FromJson(list[i])) break;
  if (!list.isError()) (void)engine::ParseJson(engine::WriteJson(list));  // the cache's round trip
  engine::house_ads::AdAnswer answer;
  (void)engine::house_ads::ParseAdAnswer(body, "http://127.0.0.1:9", answer);
  return 0;
}
