// Configuration that differs between builds: product name, server and web addresses, ad units,
// HTTP limits. Compiled-in defaults, overridable from a `key = value` file or the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct Config {
  std::string productName = "PicturePlay";
  std::string gameServerBase = "http://127.0.0.1:8765";
  std::string connectivityProbe = "http://127.0.0.1:8765/probe.png";
  std::string privacyPolicyUrl = "https://pictureplay.example.org/privacy";
  std::string makerWebSiteUrl = "https://pictureplay.example.org/";
  std::string storePageUrl = "https://pictureplay.example.org/store";
  std::string interstitialAdUnit = "house-interstitial-1";
  std::string rewardedAdUnit = "house-rewarded-1";
  std::string testDeviceId = "test-device-0";
  // Test ads (a "Test ad" badge, the server asked for its test creatives) are for a developer's
  // own runs: only with this switched on is testDeviceId given to the ads service at all.
  bool adTestMode = false;
  // Pointer reading as on a phone, fingers first: "auto" (when there is a touch screen), "yes", "no".
  std::string mobile = "auto";
  // Currency the house ads report their (zero) earnings in.
  std::string adCurrencyCode = "EUR";
  // Where the player is, for consent: "EEA" (asked for) or "outside" (not asked for).
  std::string consentRegion = "EEA";
  // HTTP limits; `long` because that is what the transfer library takes.
  long httpConnectTimeoutSeconds = 10;
  long httpRequestTimeoutSeconds = 30;
  long httpBodyCapBytes = 8L * 1024 * 1024;
  // Whether a grown-up must answer a question before anything leaves the game (a browser, a
  // share, an ad's click); the stored setting, when there is one, decides over this.
  bool parentGate = true;

  friend bool operator==(const Config&, const Config&) = default;
};

// The file's keys, which are the field names above, in declaration order.
std::vector<std::string_view> ConfigKeys();

// Sets one field by its key from text. Returns the fault ("unknown key 'x'", "bad number 'y'
// for 'z'") without location, so the file reader and the command line report alike.
std::optional<std::string> ApplyConfigValue(Config& config, std::string_view key,
                                            std::string_view value);

// Reads `key = value` lines over the defaults; `#` starts a comment line, blank lines are
// skipped, and a value is the rest of its line, trimmed (so it may hold '#' and '='). On a fault
// returns one line "<file>:<line>: <fault>"; a missing file is a fault too.
std::variant<Config, std::string> LoadConfig(const std::filesystem::path& file);

// The configuration in force (the defaults until set).
const Config& CurrentConfig();
void SetCurrentConfig(Config config);

}  // namespace engine
