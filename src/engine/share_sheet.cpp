// The desktop share sheet: the clipboard and a copied notice while a window is open, the log in
// a headless run.
#include "platform/share_sheet.h"

#include <SDL.h>

#include "engine/log_text.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/browser.h"
#endif
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {
namespace {

// Over every panel; it takes no taps.
constexpr int kNoticeSortingOrder = 3100;
constexpr Vec2 kNoticeSize{220, 220};
constexpr float kNoticeFromBottom = 160;

void ShowCopiedNotice() {
  if (!Resources::Exists(ShareSheet::kCopiedNoticeSprite)) return;
  auto notice = GameObject::Create(ShareSheet::kCopiedNoticeName);
  notice->AddComponent<Canvas>()->sortingOrder = kNoticeSortingOrder;
  auto picture = GameObject::Create(std::string(ShareSheet::kCopiedNoticeName) + " Picture", notice);
  auto& rect = RectTransform::Require(*picture);
  rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta(kNoticeSize);
  rect.SetAnchoredPosition({0, kNoticeFromBottom});
  auto* image = picture->AddComponent<Image>();
  image->sprite = Resources::LoadSprite(ShareSheet::kCopiedNoticeSprite);
  image->raycastTarget = false;
  GameObject::Destroy(notice, ShareSheet::kCopiedNoticeSeconds);
}

}  // namespace

std::string_view ToString(ShareResult result) {
  switch (result) {
    case ShareResult::Shared: return "shared";
    case ShareResult::NotShared: return "not shared";
    case ShareResult::Unknown: break;
  }
  return "unknown";
}

void ShareSheet::Share(const std::string& subject, const std::string& text, const Completion& completion) {
  // The clipboard belongs to the window system, which only an open window has started.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Line(std::string(kSharingLog) + "subject '" + Printable(subject) + "', text '" + Printable(text) + "'");
    if (completion) completion(ShareResult::Shared, kLogApp);
    return;
  }
#ifdef __EMSCRIPTEN__
  // The browser's own sheet where it has one; whether the player went on with it is not told.
  if (web::Share(subject, text)) {
    if (completion) completion(ShareResult::Unknown, kBrowserApp);
    return;
  }
#endif
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Error(std::string("cannot put the share on the clipboard: ") + SDL_GetError());
    if (completion) completion(ShareResult::NotShared, kClipboardApp);
    return;
  }
  ShowCopiedNotice();
  if (completion) completion(ShareResult::Shared, kClipboardApp);
}

}  // namespace engine
