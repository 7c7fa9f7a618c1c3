// A short notice over the game: a picture a child understands and a line for a grown-up, shown
// for a few seconds where something asked for did not happen (no ad ready for the help, nothing
// shared while offline, a page that could not be opened). It takes no taps; a newer notice
// replaces the one on screen.
#pragma once

#include <string_view>

namespace shell {

enum class Notice {
  NoAdReady,     // the help's ad is not there yet
  NothingShared, // offline: nothing went out
  LinkFailed,    // the page could not be opened on this device
};

inline constexpr const char* kNoticeName = "Notice";
inline constexpr const char* kNoticePictureName = "Notice Picture";
inline constexpr const char* kNoticeTextName = "Notice Text";
inline constexpr float kNoticeSeconds = 3.0f;

void ShowNotice(Notice notice);

// Opens a web address; when this device cannot (no browser to hand it to), says so on screen.
// Only for addresses a grown-up has already let through the parent gate.
bool OpenOrTell(std::string_view url);

}  // namespace shell
