// What the game and its game server say to each other: the paths the game asks for, the form
// fields it sends and the members of the answers it reads. The game and the server both include
// this header, so a name cannot change on one side of the wire only. It includes nothing of
// either side.
#pragma once

#include <array>
#include <cctype>
#include <string_view>

namespace protocol {

// The scoreboard. Answers are fields each followed by ";".
inline constexpr const char* kCountPath = "/Sorgular/ToplamPlayerSayi.php";
inline constexpr const char* kNewPlayerPath = "/Sorgular/NewPlayer.php";
inline constexpr const char* kBestPath = "/Sorgular/Toplist.php";
inline constexpr const char* kPositionPath = "/Sorgular/SiraniKonturolEt.php";
inline constexpr const char* kRowPath = "/Sorgular/ToplistSorgula.php";
inline constexpr const char* kScorePath = "/Sorgular/SkorGir.php";

inline constexpr const char* kIdField = "ID";
inline constexpr const char* kNameField = "KarakterAdi";   // the player's name
inline constexpr const char* kAppField = "UygulamaAdi";    // the app's name
inline constexpr const char* kPointsField = "ArtacakMiktar";  // points to add
inline constexpr const char* kLevelField = "Level";
// Beyond the first protocol, read only by this game and server: the registration answer's
// second field is the player's secret, which every score submission then carries, together
// with the submission's number (counting up from 1 per installation) so that a submission sent
// again after a lost answer counts once.
inline constexpr const char* kSecretField = "Anahtar";
inline constexpr const char* kSubmissionField = "GonderimNo";

// The maker's other apps: a JSON list of app records.
inline constexpr const char* kOtherGamesPath = "/OtherGames.txt";
// The other mobile platform's counterpart; nothing in this build asks for it.
inline constexpr const char* kOtherGamesIOSPath = "/OtherGamesIOS.txt";
inline constexpr const char* kUygulamaIDKey = "UygulamaID";    // the app's number
inline constexpr const char* kUygulamaAdiKey = "UygulamaAdi";  // the app's name
inline constexpr const char* kResimURLKey = "ResimURL";        // its picture's address
inline constexpr const char* kUygulamaURLKey = "UygulamaURL";  // its store page
inline constexpr const char* kPaketAdiKey = "PaketAdi";        // its package name

// House ads: "<kAdPathPrefix><unit><kAdPathSuffix>", with kAdTestQuery from a test device; the
// answer is one JSON object with these members.
inline constexpr const char* kAdPathPrefix = "/ads/";
inline constexpr const char* kAdPathSuffix = ".json";
inline constexpr const char* kAdTestParam = "test";
inline constexpr const char* kAdTestQuery = "?test=1";
inline constexpr const char* kAdPictureKey = "picture";
inline constexpr const char* kAdStoreKey = "store";
inline constexpr const char* kAdTitleKey = "title";
inline constexpr const char* kAdTestKey = "test";

// The connectivity probe: a tiny picture that answers while the server runs.
inline constexpr const char* kProbePath = "/probe.png";

// Whether an address is one the game opens: http or https in any case, something after the
// scheme, and no blank or control character anywhere. The server refuses to serve any other
// address in its lists, so what it hands out is what the game accepts.
inline bool IsWebAddress(std::string_view url) {
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  constexpr std::array<std::string_view, 2> kSchemes = {"http://", "https://"};
  for (std::string_view scheme : kSchemes) {
    if (url.size() <= scheme.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace protocol
