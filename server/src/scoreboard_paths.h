// The scoreboard's paths, as the game asks for them.
#pragma once

namespace server {

inline constexpr const char* kCountPath = "/Sorgular/ToplamPlayerSayi.php";
inline constexpr const char* kNewPlayerPath = "/Sorgular/NewPlayer.php";
inline constexpr const char* kBestPath = "/Sorgular/Toplist.php";
inline constexpr const char* kPositionPath = "/Sorgular/SiraniKonturolEt.php";
inline constexpr const char* kRowPath = "/Sorgular/ToplistSorgula.php";
inline constexpr const char* kScorePath = "/Sorgular/SkorGir.php";

}  // namespace server
