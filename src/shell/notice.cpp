// Drawing the notice.
#include "shell/notice.h"

#include "platform/app_services.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shell/menu_icons.h"
#include "shell/wording.h"

namespace shell {
namespace {

// Over the panels and the parent gate, under nothing: it must be seen whatever is open.
constexpr int kSortingOrder = 3200;
constexpr engine::Vec2 kCardSize{900, 330};
constexpr engine::Vec2 kPictureSize{220, 220};
constexpr float kFromBottom = 130;
constexpr int kFontSize = 44;
constexpr engine::RgbaF kInk{0.16f, 0.20f, 0.35f, 1.0f};

// What one notice shows. The words are held by reference, so they must outlive the Look; LookOf
// passes only constants from wording.
struct Look {
  const char* sprite;  // a shipped picture, or none for the painted one
  icons::Icon painted;
  const wording::Wording& words;
};

Look LookOf(Notice notice) {
  switch (notice) {
    case Notice::NoAdReady: return {"UI/no_ad", icons::Icon::NoInternet, wording::kNoAdReady};
    case Notice::NothingShared: return {nullptr, icons::Icon::NoInternet, wording::kNothingShared};
    case Notice::LinkFailed: return {"UI/no_link", icons::Icon::NoInternet, wording::kLinkFailed};
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new Notice is left out.
  return {nullptr, icons::Icon::NoInternet, wording::kNothingShared};
}

// Anchor and pivot share one point, so "at" is the offset from that point of the parent to the
// same point of the rect, and the size delta is the plain size.
engine::RectTransform& Place(engine::GameObject& object, engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 at) {
  auto& rect = engine::RectTransform::Require(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}

// The notice on screen, which a new one takes the place of; it belongs to the World it shows in.
engine::Ref<engine::GameObject> shown;
const bool kShownGoesWithTheWorld = engine::TrackClassWide(shown);

}  // namespace

void ShowNotice(Notice notice) {
  if (shown) engine::GameObject::Destroy(shown);
  const Look look = LookOf(notice);
  engine::BuildScope scope;
  auto root = engine::GameObject::Create(kNoticeName);
  shown = root;
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // A scene change within the notice's few seconds must not take it down.
  engine::GameObject::DontDestroyOnLoad(root);

  auto card = engine::GameObject::Create("Notice Card", root);
  Place(*card, {0.5f, 0.0f}, kCardSize, {0, kFromBottom});
  auto* back = card->AddComponent<engine::Image>();
  back->sprite = icons::IconSprite(icons::Icon::Panel);
  // Each graphic here lets taps through, so the game under the notice stays usable.
  back->raycastTarget = false;

  auto picture = engine::GameObject::Create(kNoticePictureName, card);
  Place(*picture, {0.0f, 0.5f}, kPictureSize, {40, 0});
  auto* image = picture->AddComponent<engine::Image>();
  // The null test comes first, as NothingShared names no shipped picture.
  image->sprite = look.sprite != nullptr && engine::Resources::Exists(look.sprite) ? engine::Resources::LoadSprite(look.sprite)
                                                                                   : icons::IconSprite(look.painted);
  image->raycastTarget = false;

  auto label = engine::GameObject::Create(kNoticeTextName, card);
  // 900 - 220 - 110 leaves 570 wide: the text runs from 290 to 860 on the card, 30 clear of the
  // picture's right edge at 260.
  Place(*label, {1.0f, 0.5f}, {kCardSize.x - kPictureSize.x - 110, kCardSize.y - 60}, {-40, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = kFontSize;
  text->fontStyle = engine::Text::FontStyle::Bold;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->color = kInk;
  text->raycastTarget = false;
  wording::Translate(*label, look.words);

  // Timed on this root, not on "shown": a notice replaced after 2 seconds cannot end its successor
  // 1 second later.
  engine::GameObject::Destroy(root, kNoticeSeconds);
}

bool OpenOrTell(std::string_view url) {
  if (engine::App::OpenUrl(url)) return true;
  ShowNotice(Notice::LinkFailed);
  return false;
}

}  // namespace shell
