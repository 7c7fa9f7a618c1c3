// The scoreboard's fixed names: the game server's paths and form fields, the settings-store
// keys of the player and the level, and how an answer splits into fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scoreboard {

// Paths below the game server's base address.
inline constexpr const char* kCountPath = "/Sorgular/ToplamPlayerSayi.php";
inline constexpr const char* kNewPlayerPath = "/Sorgular/NewPlayer.php";
inline constexpr const char* kBestPath = "/Sorgular/Toplist.php";
inline constexpr const char* kPositionPath = "/Sorgular/SiraniKonturolEt.php";
inline constexpr const char* kRowPath = "/Sorgular/ToplistSorgula.php";
inline constexpr const char* kScorePath = "/Sorgular/SkorGir.php";

// Form fields.
inline constexpr const char* kIdField = "ID";
inline constexpr const char* kNameField = "KarakterAdi";
inline constexpr const char* kAppField = "UygulamaAdi";
inline constexpr const char* kPointsField = "ArtacakMiktar";
inline constexpr const char* kLevelField = "Level";

// Settings-store keys of the registered player.
inline constexpr const char* kPlayerVarmiKey = "PlayerVarmi";
inline constexpr const char* kPlayerIdKey = "PlayerID";
inline constexpr const char* kPlayerNameKey = "PlayerName";
// A player's name is this prefix and the player's number.
inline constexpr const char* kPlayerNamePrefix = "Player000";

// Settings-store keys of the level bar.
inline constexpr const char* kMevcutExpKey = "MevcutExp";
inline constexpr const char* kHedefExpKey = "HedefExp";
inline constexpr const char* kLevelsKey = "Levels";
inline constexpr const char* kFillAmountKey = "fillAmount";

// The answer split at every ";", empty fields kept: "7;" gives "7" and "".
std::vector<std::string> SplitFields(std::string_view answer);

// A whole decimal integer (an optional minus, digits, nothing else), or none.
std::optional<int> ParseInt(std::string_view text);

}  // namespace scoreboard
