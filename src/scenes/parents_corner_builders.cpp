// Building the parents' corner and its way in.
#include "scenes/parents_corner_builders.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/gdpr_script.h"
#include "pictures_out/paylas.h"
#include "platform/ads.h"
#include "platform/config.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "puzzle/progress_reset.h"
#include "scenes/menu_builders.h"
#include "shell/menu_icons.h"
#include "shell/parent_gate.h"
#include "shell/sound.h"
#include "shell/wording.h"

namespace scenes::parents {
namespace {

using engine::GameObject;
using engine::Ref;
using shell::icons::Icon;
namespace wording = shell::wording;

// The same tint as menu::kQuestionDim but denser, 0.55 against 0.45. The corner and the reset
// question both lay it down, so an open question darkens the corner a second time.
constexpr engine::RgbaF kDim{0.10f, 0.12f, 0.25f, 0.55f};
constexpr engine::Vec2 kCardSize{1640, 850};
// A little up, so that the level star of the bottom right corner stays clear of it.
constexpr engine::Vec2 kCardPlace{0, 15};
constexpr engine::Vec2 kTileSize{200, 200};
constexpr engine::Vec2 kLabelSize{300, 96};
constexpr int kLabelFont = 34;
// Row heights are measured from the card's centre, y up. A switch tile spans 250 to 50 and its
// label goes on down to -46, while the link tiles start at -85, so 39 units stay free between the
// rows. The link labels end at -381, inside the card's lower edge at -425. Check these sums when
// changing a tile, label or card size.
constexpr float kSwitchRow = 150;
constexpr float kLinkRow = -185;
// Both spacings must stay above the label width of 300, or neighbouring labels overlap. Five
// switches put the outer centres at 620 either side and their labels' edges at 770, within the
// card's half width of 820.
constexpr float kSwitchSpacing = 310;
constexpr float kLinkSpacing = 330;
constexpr const char* kOffSprite = "UI/no";
constexpr const char* kMusicCarrierName = "Parents Music Source";

// Falls back to the painted icon when the shipped picture is not among the resources, so a tile
// has a picture either way.
std::shared_ptr<engine::Sprite> Art(const char* shipped, Icon painted) {
  return engine::Resources::Exists(shipped) ? engine::Resources::LoadSprite(shipped) : shell::icons::IconSprite(painted);
}

// A card with a picture, a label under it and, for a switch, the "off" mark.
Ref<GameObject> Tile(const Ref<GameObject>& parent, const char* name, const std::shared_ptr<engine::Sprite>& picture,
                     const wording::Wording& words, engine::Vec2 at, std::function<void()> onClick) {
  // The button itself shows only the plain tile; the picture and the label are children of it, so
  // they move and hide with it.
  auto tile = menu::IconButton(parent, name, Icon::Tile, kTileSize, at, false, std::move(onClick));
  auto icon = GameObject::Create(std::string(name) + " Icon", tile);
  menu::Place(*icon, {0.5f, 0.5f}, kTileSize * 0.68f, {0, 4});
  // The picture covers the middle of the button, so it must not take the taps.
  menu::AddImage(*icon, picture).raycastTarget = false;
  // The label hangs directly under the tile: its centre is 100 + 48 = 148 below the tile's centre,
  // which puts its upper edge on the tile's lower edge.
  menu::Label(tile, std::string(name) + " Label", words, kLabelFont, kLabelSize, {0, -kTileSize.y / 2 - kLabelSize.y / 2});
  return tile;
}

// Shows each switch's "off" mark while its state is off; the states are read afresh every
// frame, so a change made anywhere (the consent form, the settings panel) shows at once.
class ParentsCornerView : public engine::ComponentOf<ParentsCornerView> {
 public:
  // One switch as the view sees it: isOn is asked again each time, and no copy of the state is
  // kept here that could fall out of step with the stored one.
  struct Switch {
    Ref<GameObject> offMark;
    std::function<bool()> isOn;
  };
  std::vector<Switch> switches;

  void LateUpdate() override {
    for (const Switch& s : switches)
      if (s.offMark) s.offMark->SetActive(!s.isOn());
  }
};

// Gives a tile its "off" mark and registers it with the view. isOn is called once here, so the
// mark is right before the view's first pass, and then on each pass, so it should be cheap and
// free of side effects.
void AddSwitch(ParentsCornerView& view, const Ref<GameObject>& tile, std::function<bool()> isOn) {
  auto mark = GameObject::Create(tile->name() + kOffMarkSuffix, tile);
  // Sits at the tile's top right corner, shifted 10 units up and to the right, so most of the
  // picture stays visible.
  menu::Place(*mark, {1, 1}, {84, 84}, {10, 10});
  menu::AddImage(*mark, Art(kOffSprite, Icon::Cross)).raycastTarget = false;
  mark->SetActive(!isOn());
  view.switches.push_back({mark, std::move(isOn)});
}

// The x of one column in a row centred on 0. Five columns at 310 give -620, -310, 0, 310 and 620;
// four at 330 give -495, -165, 165 and 495. Dividing by 2.0f keeps the half step that an even
// count needs.
float Column(int index, int count, float spacing) { return (index - (count - 1) / 2.0f) * spacing; }

// Builds the question as a child of the corner rather than of the card, so that its backdrop
// stretches over the whole panel. It comes back hidden; the reset tile shows it, and either answer
// hides it again.
Ref<GameObject> BuildResetQuestion(const Ref<GameObject>& corner) {
  auto backdrop = GameObject::Create(kResetQuestionName, corner);
  menu::Stretch(*backdrop);
  menu::AddImage(*backdrop, nullptr).color = kDim;
  auto card = GameObject::Create("Reset Question Card", backdrop);
  // Tall enough that the tick and the cross stand clear of its rounded lower edge.
  menu::Place(*card, {0.5f, 0.5f}, {1200, 700}, {0, 0});
  menu::AddImage(*card, shell::icons::IconSprite(Icon::Panel));
  auto bin = GameObject::Create("Reset Question Picture", card);
  menu::Place(*bin, {0.5f, 0.5f}, {150, 150}, {0, 220});
  menu::AddImage(*bin, Art("UI/trash", Icon::Cross)).raycastTarget = false;
  menu::Label(card, "Reset Question Text", wording::kResetQuestion, 44, {1060, 220}, {0, 30});
  Ref<GameObject> hide = backdrop;
  // Only the tick clears the progress; the cross just closes the question. The question closes
  // after the reset has run.
  menu::IconButton(card, kResetYesName, Icon::Tick, {170, 170}, {-200, -190}, false, [hide] {
    puzzle::IlerlemeyiSifirla();
    if (hide) hide->SetActive(false);
  });
  menu::IconButton(card, kResetNoName, Icon::Cross, {170, 170}, {200, -190}, false, [hide] {
    if (hide) hide->SetActive(false);
  });
  backdrop->SetActive(false);
  return backdrop;
}

}  // namespace

// Builds the music carrier, the panel with its two rows and the reset question, then hands the
// panel and the question to the controller. The tap listeners outlive this call, so they capture
// Refs and test them before use instead of holding the raw reference or pointer.
Ref<GameObject> BuildParentsCorner(const Ref<GameObject>& canvas, MenuControl& menu, const Ref<GameObject>& share) {
  // The music switch is the sound component's own, on an object that is always there, so that
  // the stored choice applies from the menu's first frame, not only once the corner opens.
  auto music = GameObject::Create(kMusicCarrierName);
  // The web site and store tiles below also work through this component, so it serves three tiles.
  Ref<Sound> musicSwitch = music->AddComponent<Sound>();

  auto corner = GameObject::Create(kCornerName, canvas);
  menu::Stretch(*corner);
  menu::AddImage(*corner, nullptr).color = kDim;  // takes the taps meant for the menu below
  auto card = GameObject::Create("Parents Card", corner);
  menu::Place(*card, {0.5f, 0.5f}, kCardSize, kCardPlace);
  menu::AddImage(*card, shell::icons::IconSprite(Icon::Panel));
  menu::Label(card, "Parents Title", wording::kForParents, 84, {1200, 120}, {0, kCardSize.y / 2 - 90});
  Ref<GameObject> hide = corner;
  menu::IconButton(card, kCloseName, Icon::Back, {140, 140}, {-kCardSize.x / 2 + 110, kCardSize.y / 2 - 100}, true,
                   [hide] {
                     if (hide) hide->SetActive(false);
                   });
  // Must exist before the first AddSwitch, which fills its list. The raw pointer is used only
  // during this build.
  auto* view = corner->AddComponent<ParentsCornerView>();
  Ref<MenuControl> control = &menu;

  // --- switches ---
  auto sound = Tile(card, kSoundName, shell::icons::IconSprite(Icon::SoundOn), wording::kSound,
                    {Column(0, 5, kSwitchSpacing), kSwitchRow}, [control] {
                      MenuControl* m = control.get();
                      if (m == nullptr) return;
                      // The stored value runs opposite to the switch: 0 means the sound is on. It
                      // is read once, before the controller is called, so that the two settings
                      // buttons below follow the same decision.
                      const bool turnOn = engine::Settings::GetInt(MenuControl::kSesDurumKey) != 0;
                      turnOn ? m->Mute() : m->Sound();
                      // The settings panel's own button says the same.
                      if (m->ONSesButton) m->ONSesButton->SetActive(turnOn);
                      if (m->OFFSesButton) m->OFFSesButton->SetActive(!turnOn);
                      engine::Settings::Save();
                      m->ButtonSesVer();
                    });
  AddSwitch(*view, sound, [] { return engine::Settings::GetInt(MenuControl::kSesDurumKey) == 0; });

  auto musicTile = Tile(card, kMusicName, Art("UI/music", Icon::SoundOn), wording::kMusic,
                        {Column(1, 5, kSwitchSpacing), kSwitchRow}, [musicSwitch] {
                          if (!musicSwitch) return;
                          musicSwitch->SesKapatAc();
                          engine::Settings::Save();
                        });
  // As with the sound, a stored 0 reads as on.
  AddSwitch(*view, musicTile, [] { return engine::Settings::GetInt(Sound::kSesKey) == 0; });

  // Unlike the other switches, a tap here does not flip anything itself. The mark follows what the
  // consent platform reports, so it changes only if the form's answer changes that. Without a
  // GDPRScript in the scene the tap does nothing.
  auto ads = Tile(card, kAdsName, Art("UI/ads", Icon::Privacy), wording::kAds, {Column(2, 5, kSwitchSpacing), kSwitchRow},
                  [] {
                    // The consent form asks the question again; its answer is the choice.
                    if (auto* script = GameObject::FindObjectOfType<GDPRScript>()) script->RizaFormunuAc();
                  });
  AddSwitch(*view, ads, [] { return engine::ConsentPlatform::CanRequestAds(); });

  auto gate = Tile(card, kGateName, Art("UI/lock", Icon::Privacy), wording::kParentGate,
                   {Column(3, 5, kSwitchSpacing), kSwitchRow}, [] { shell::ParentGate::SetOn(!shell::ParentGate::IsOn()); });
  AddSwitch(*view, gate, [] { return shell::ParentGate::IsOn(); });

  auto sharing = Tile(card, kSharingName, Art("UI/share", Icon::MoreGames), wording::kSharing,
                      {Column(4, 5, kSwitchSpacing), kSwitchRow}, [share] {
                        // The new state is worked out before it is stored, and the same value then
                        // drives the menu's share button. If that button is gone, the choice is
                        // stored all the same.
                        const bool on = !Paylas::PaylasimAcik();
                        Paylas::PaylasimAcKapat(on);
                        if (share) share->SetActive(on);
                      });
  AddSwitch(*view, sharing, [] { return Paylas::PaylasimAcik(); });

  // --- links and the reset ---
  Tile(card, kWebSiteName, Art("UI/web", Icon::MoreGames), wording::kWebSite, {Column(0, 4, kLinkSpacing), kLinkRow},
       [musicSwitch] {
         if (musicSwitch) musicSwitch->DataButtons();
       });
  Tile(card, kStoreName, Art("UI/store", Icon::MoreGames), wording::kStorePage, {Column(1, 4, kLinkSpacing), kLinkRow},
       [musicSwitch] {
         if (musicSwitch) musicSwitch->OtherGames();
       });
  Tile(card, kPrivacyName, shell::icons::IconSprite(Icon::Privacy), wording::kPrivacy,
       {Column(2, 4, kLinkSpacing), kLinkRow}, [control] {
         if (control) control->DataOpen();
       });
  // Built before the reset tile, whose listener captures it.
  auto question = BuildResetQuestion(corner);
  Tile(card, kResetName, Art("UI/trash", Icon::Cross), wording::kResetProgress, {Column(3, 4, kLinkSpacing), kLinkRow},
       [question] {
         if (question) question->SetActive(true);
       });

  menu.EbeveynKosesi = corner;
  menu.SifirlaSorPanel = question;
  shell::ParentGate::TrustWhileShown(corner);
  // Hidden only once everything is in place. The question was hidden separately, so opening the
  // corner does not bring it up too.
  corner->SetActive(false);
  return corner;
}

// Needs the corner that BuildParentsCorner returns, so call that first. The tile is no switch and
// gets no "off" mark.
void BuildParentsButton(const Ref<GameObject>& settings, const Ref<GameObject>& corner) {
  // Bottom left: the level bar keeps the bottom right corner.
  Tile(settings, kOpenName, Art("UI/lock", Icon::Privacy), wording::kParents, {-790, -320}, [corner] {
    // The inner listener holds its own copy of the Ref, because the gate may call it after the
    // tap's listener has returned.
    shell::ParentGate::Ask([corner] {
      if (corner) corner->SetActive(true);
    });
  });
}

}  // namespace scenes::parents
