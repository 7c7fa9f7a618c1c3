// Building the other-apps banner and the share button of "Menu".
#include "scenes/promo_builders.h"

#include <string>

#include "pictures_out/paylas.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "promo/sistem_s.h"
#include "scenes/menu_builders.h"
#include "shell/menu_icons.h"
#include "shell/wording.h"

namespace scenes::promo {
namespace {

using shell::icons::Icon;

constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};  // the level bar has the top right
// The other apps' pictures are three times as wide as high.
constexpr engine::Vec2 kBannerSize{492, 178};
// Measured from the top left corner with y counting upwards, so -36 moves the banner down into the
// screen.
constexpr engine::Vec2 kBannerPlace{36, -36};
// Taken off on each side: 492 x 178 leaves 468 x 154 for the picture, close to the three to one of
// the apps' pictures, with the card showing as a border.
constexpr float kPictureInset = 12;
constexpr engine::Vec2 kShareSize{150, 150};
constexpr engine::Vec2 kSharePlace{840, 60};  // from the middle: the strip right of the colouring tile
constexpr const char* kShareSprite = "UI/share";

}  // namespace

// The card takes the taps and the picture inside it lets them through. SistemS holds both, the
// banner's object and the image.
void BuildOtherAppBanner(const engine::Ref<engine::GameObject>& menuButtons, MenuControl& menuControl) {
  auto banner = engine::GameObject::Create(kBannerName, menuButtons);
  menu::Place(*banner, kTopLeft, kBannerSize, kBannerPlace);
  auto& card = menu::AddImage(*banner, shell::icons::IconSprite(Icon::Tile));
  auto* button = banner->AddComponent<engine::Button>();
  button->targetGraphic = &card;

  auto picture = engine::GameObject::Create(kBannerPictureName, banner);
  auto& inset = menu::Stretch(*picture);
  inset.SetOffsetMin({kPictureInset, kPictureInset});
  inset.SetOffsetMax({-kPictureInset, -kPictureInset});
  auto* image = picture->AddComponent<engine::RawImage>();
  image->raycastTarget = false;

  // Created without a parent, so it stays active when the banner is switched off below. On the
  // banner itself, the component would be hidden along with it.
  auto carrier = engine::GameObject::Create(kOtherAppsName);
  auto* sistem = carrier->AddComponent<SistemS>();
  sistem->OtherAppObje = banner;
  sistem->OtherAppImage = image;
  engine::Ref<SistemS> target = sistem;
  button->onClick.AddListener([target] {
    if (target) target->LinkeTikla();
  });
  // A second listener beside the one that follows the link; the two do not depend on each other.
  button->onClick.AddListener(menu::Calls(menuControl, &MenuControl::ButtonSesVer));
  banner->SetActive(false);
}

engine::Ref<engine::GameObject> BuildShareButton(const engine::Ref<engine::GameObject>& menuButtons, MenuControl& menuControl) {
  auto carrier = engine::GameObject::Create(kSharingName);
  engine::Ref<Paylas> paylas = carrier->AddComponent<Paylas>();
  auto share = menu::IconButton(menuButtons, kShareName, Icon::Tile, kShareSize, kSharePlace, false,
                                [paylas] {
                                  if (paylas) paylas->PaylasButton();
                                });
  share->GetComponent<engine::Button>()->onClick.AddListener(menu::Calls(menuControl, &MenuControl::ButtonSesVer));
  if (engine::Resources::Exists(kShareSprite)) {
    auto icon = engine::GameObject::Create(std::string(kShareName) + " Icon", share);
    menu::Place(*icon, {0.5f, 0.5f}, kShareSize * 0.7f, {0, 4});
    menu::AddImage(*icon, engine::Resources::LoadSprite(kShareSprite)).raycastTarget = false;
  }
  // No wider than the strip between the colouring tile and the screen's edge.
  menu::Label(share, std::string(kShareName) + " Label", shell::wording::kShare, 34, {220, 50}, {0, -105});
  share->SetActive(Paylas::PaylasimAcik());  // a parent may have switched sharing off
  return share;
}

}  // namespace scenes::promo
