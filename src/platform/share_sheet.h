// The system share sheet: a subject and a text handed to whatever the platform offers for
// sending them, and a result when the user is done. A phone build puts its own sheet behind
// this. On the desktop, while the window is open, the text goes onto the clipboard and a small
// picture shows for a moment that it was copied; a run without a window (headless) writes the
// share into the log instead. The completion is called before Share returns, on the main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ShareResult { Unknown, Shared, NotShared };

// "unknown", "shared", "not shared": the names the log shows.
std::string_view ToString(ShareResult result);

class ShareSheet {
 public:
  // The app the user picked, as the completion names it.
  static constexpr const char* kClipboardApp = "clipboard";
  static constexpr const char* kLogApp = "log";
  // The browser build, handing the share to the browser's own sheet.
  static constexpr const char* kBrowserApp = "browser";
  // Headless: kSharingLog + "subject '...', text '...'", control characters written as \xNN so
  // the share stays on one line.
  static constexpr const char* kSharingLog = "sharing: ";
  // The picture of the copied notice, and how long it shows.
  static constexpr const char* kCopiedNoticeSprite = "UI/copied";
  static constexpr const char* kCopiedNoticeName = "CopiedNotice";
  static constexpr float kCopiedNoticeSeconds = 1.5f;

  using Completion = std::function<void(ShareResult result, const std::string& chosenApp)>;
  static void Share(const std::string& subject, const std::string& text, const Completion& completion);
};

}  // namespace engine
