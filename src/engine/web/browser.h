// What the page does for the engine in the browser build: the saved data kept in the browser's
// own database (IndexedDB), links in a new tab, a file handed to the player as a download, and
// the browser's share sheet. Only the browser build has these (engine/web/ is built there alone).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::web {

// Mounts the browser's database at folder, reads what it kept there, then calls ready (on a
// later turn of the page's loop: nothing may read the folder before).
void WhenStorageReady(const std::string& folder, std::function<void()> ready);
// Writes the folder back to the database; calls while one write is under way make one more
// after it, so the last change is always kept.
void KeepStorage();

// Whether the page is used by fingers (a phone or tablet), not by a mouse: a laptop's browser
// may well report a touch device it is seldom used with.
bool IsTouchScreen();

// The page's own address up to its path ("http://192.168.1.5:8765"), or empty when the page is
// not served over http or https.
std::string PageOrigin();

void OpenInNewTab(const std::string& url);
void Download(const std::string& fileName, std::string_view bytes, const char* mimeType);
// False when the browser has no share sheet.
bool Share(const std::string& subject, const std::string& text);

}  // namespace engine::web
