// The configuration file reader and the configuration in force.
#include "platform/config.h"

#include <charconv>
#include <fstream>
#include <map>
#include <utility>

#include "game_server_protocol.h"

namespace engine {
namespace {

using Field = std::variant<std::string Config::*, long Config::*, bool Config::*>;

// One table serves the reader, the command line and the list of keys. Every number is a time
// or a size, so it must be at least 1; its largest keeps it meaningful and keeps seconds turned
// into milliseconds far from overflowing. A text's largest is its length in bytes: a name or an
// address is laid out, wrapped and sent as it is, so a value of a million letters must stop here.
// An address must be one the game may open or fetch (http or https).
struct FieldInfo {
  std::string_view key;
  Field field;
  long largest = 0;
  bool address = false;
};

constexpr long kLargestTimeoutSeconds = 24L * 60 * 60;
constexpr long kLargestBodyCapBytes = 1L << 30;
constexpr long kLongestName = 100;
constexpr long kLongestAddress = 2000;
constexpr long kLongestId = 200;
constexpr long kLongestWord = 16;
// How much of a refused value a fault shows.
constexpr std::size_t kShownValue = 60;

constexpr FieldInfo kFields[] = {
    {"productName", &Config::productName, kLongestName},
    {"gameServerBase", &Config::gameServerBase, kLongestAddress, true},
    {"connectivityProbe", &Config::connectivityProbe, kLongestAddress, true},
    {"privacyPolicyUrl", &Config::privacyPolicyUrl, kLongestAddress, true},
    {"makerWebSiteUrl", &Config::makerWebSiteUrl, kLongestAddress, true},
    {"storePageUrl", &Config::storePageUrl, kLongestAddress, true},
    {"interstitialAdUnit", &Config::interstitialAdUnit, kLongestId},
    {"rewardedAdUnit", &Config::rewardedAdUnit, kLongestId},
    {"testDeviceId", &Config::testDeviceId, kLongestId},
    {"adTestMode", &Config::adTestMode},
    {"mobile", &Config::mobile, kLongestWord},
    {"adCurrencyCode", &Config::adCurrencyCode, kLongestWord},
    {"consentRegion", &Config::consentRegion, kLongestWord},
    {"httpConnectTimeoutSeconds", &Config::httpConnectTimeoutSeconds, kLargestTimeoutSeconds},
    {"httpRequestTimeoutSeconds", &Config::httpRequestTimeoutSeconds, kLargestTimeoutSeconds},
    {"httpBodyCapBytes", &Config::httpBodyCapBytes, kLargestBodyCapBytes},
    {"parentGate", &Config::parentGate},
};

// Switches read as the words people write in such files.
constexpr std::pair<std::string_view, bool> kSwitchWords[] = {
    {"on", true}, {"off", false}, {"true", true}, {"false", false}, {"yes", true}, {"no", false}, {"1", true}, {"0", false},
};

// The carriage return is here because getline removes only the line feed. In a file with CRLF line
// ends, "on" would otherwise arrive as "on\r" and match no switch word.
constexpr std::string_view kBlank = " \t\r";

// Returns a view into the caller's text, so it lives no longer than that text. For " a b " first
// is 1 and the last non-blank is 3, giving length 3 and "a b"; blank text gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

// The start of a value for a fault line: a refused value may be a megabyte long.
std::string Shown(std::string_view value) {
  if (value.size() <= kShownValue) return std::string(value);
  return std::string(value.substr(0, kShownValue)) + "... (" + std::to_string(value.size()) + " bytes)";
}

Config& Current() {
  static Config config;
  return config;
}

}  // namespace

// The views point at string literals in the table, so they stay valid for the whole run.
std::vector<std::string_view> ConfigKeys() {
  std::vector<std::string_view> keys;
  for (const auto& field : kFields) keys.push_back(field.key);
  return keys;
}

std::optional<std::string> ApplyConfigValue(Config& config, std::string_view key,
                                            std::string_view value) {
  for (const auto& [name, field, largest, address] : kFields) {
    if (name != key) continue;
    if (auto text = std::get_if<std::string Config::*>(&field)) {
      if (value.size() > static_cast<std::size_t>(largest)) {
        return "'" + std::string(key) + "' is " + std::to_string(value.size()) + " bytes long (at most " +
               std::to_string(largest) + ")";
      }
      if (address && !protocol::IsWebAddress(value)) {
        return "'" + std::string(key) + "' must be an http:// or https:// address, not '" + Shown(value) + "'";
      }
      config.*(*text) = std::string(value);
      return std::nullopt;
    }
    if (auto flag = std::get_if<bool Config::*>(&field)) {
      for (const auto& [word, on] : kSwitchWords) {
        if (word == value) {
          config.*(*flag) = on;
          return std::nullopt;
        }
      }
      return "bad switch '" + Shown(value) + "' for '" + std::string(key) + "' (on or off)";
    }
    long number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size() || number <= 0 || number > largest) {
      return "bad number '" + Shown(value) + "' for '" + std::string(key) + "' (1 to " +
             std::to_string(largest) + ")";
    }
    config.*std::get<long Config::*>(field) = number;
    return std::nullopt;
  }
  return "unknown key '" + Shown(key) + "'";
}

std::variant<Config, std::string> LoadConfig(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file);
  if (!in) return name + ": cannot read the configuration file";
  Config config;
  std::map<std::string, int, std::less<>> seenOn;
  std::string raw;
  for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    auto fault = [&](const std::string& what) {
      return name + ":" + std::to_string(lineNo) + ": " + what;
    };
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return fault("missing '=' in '" + Shown(line) + "'");
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) return fault("missing key before '='");
    if (auto first = seenOn.find(key); first != seenOn.end()) {
      return fault("duplicate key '" + Shown(key) + "' (first on line " +
                   std::to_string(first->second) + ")");
    }
    if (auto error = ApplyConfigValue(config, key, Trim(line.substr(eq + 1)))) {
      return fault(*error);
    }
    seenOn.emplace(key, lineNo);
  }
  if (in.bad()) return name + ": cannot read the configuration file";
  return config;
}

const Config& CurrentConfig() { return Current(); }

// Assigns into the one shared object, so references obtained from CurrentConfig see the new
// values, while views into its old strings may dangle.
void SetCurrentConfig(Config config) { Current() = std::move(config); }

}  // namespace engine
