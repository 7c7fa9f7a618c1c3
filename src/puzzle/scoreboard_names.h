// The scoreboard's fixed names: the game server's paths and form fields, and the settings-store
// keys of the player and the level.
#pragma once

#include "game_server_protocol.h"

namespace scoreboard {

// Paths below the game server's base address, and the form fields, as the server reads them.
using protocol::kAppField;
using protocol::kBestPath;
using protocol::kCountPath;
using protocol::kIdField;
using protocol::kLevelField;
using protocol::kNameField;
using protocol::kNewPlayerPath;
using protocol::kPointsField;
using protocol::kPositionPath;
using protocol::kRowPath;
using protocol::kScorePath;
using protocol::kSecretField;
using protocol::kSubmissionField;

// Settings-store keys of the registered player.
inline constexpr const char* kPlayerVarmiKey = "PlayerVarmi";
inline constexpr const char* kPlayerIdKey = "PlayerID";
inline constexpr const char* kPlayerNameKey = "PlayerName";
// The secret the server handed out at registration; sent with every score, never shown.
inline constexpr const char* kPlayerAnahtarKey = "PlayerAnahtar";
// Score submissions not yet taken by the server, oldest first, and the number of the last one.
inline constexpr const char* kBekleyenSkorlarKey = "BekleyenSkorlar";
inline constexpr const char* kSkorGonderimNoKey = "SkorGonderimNo";
// A player's name is this prefix and the player's number.
inline constexpr const char* kPlayerNamePrefix = "Player000";

// Settings-store keys of the level bar.
inline constexpr const char* kMevcutExpKey = "MevcutExp";
inline constexpr const char* kHedefExpKey = "HedefExp";
inline constexpr const char* kLevelsKey = "Levels";
inline constexpr const char* kFillAmountKey = "fillAmount";
// Reaching this level takes about 5e9 experience, so a stored level or need beyond it is damage.
inline constexpr int kMostLevels = 100000;
inline constexpr float kMostHedefExp = kMostLevels + 3.0f;

}  // namespace scoreboard
