// The ad overlay and the consent panel of the house-ads service, built from UI widgets.
#include "engine/ads/house_overlays.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ads_backend.h"
#include "engine/ads/house_ads.h"
#include "platform/config.h"
#include "platform/timing.h"
#include "platform/ui.h"

namespace engine::house_ads {
namespace {

// Builds the two overlays as widget trees under their own root canvas and runs them through one
// component each, HouseAdScreen and ConsentScreen. The ad screen counts time in Update and posts
// its events to the main thread on a strong pointer to the ad, so they still arrive after the
// widgets are destroyed. The consent screen hands its single answer straight to the callback. A
// static slot remembers the last overlay of each kind; together with the screen's `over` flag it
// tells the showing checks and the back key what is up.
constexpr RgbaF kBackdrop{0.05f, 0.07f, 0.16f, 0.94f};
constexpr RgbaF kCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RgbaF kInk{0.12f, 0.15f, 0.28f, 1.0f};
constexpr RgbaF kRing{0.98f, 0.75f, 0.18f, 1.0f};
constexpr RgbaF kYes{0.20f, 0.62f, 0.36f, 1.0f};
constexpr RgbaF kNo{0.26f, 0.42f, 0.72f, 1.0f};
constexpr const char* kCloseGlyph = "\u2715";
constexpr float kCloseSize = 190;
// Side of the generated texture; the image scales it to the size of the button or ring.
constexpr int kDiscPixels = 128;

// The anchor serves as pivot too, so `position` is the distance between matching points of object
// and parent. Anchor {1, 1} with {-40, -40} puts the object's top right corner 40 units in from
// the parent's.
RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position) {
  auto& rect = RectTransform::Require(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// With the anchors on opposite corners and both offsets zero, the object fills its parent and
// follows its size.
void Stretch(GameObject& object) {
  auto& rect = RectTransform::Require(object);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
}

// A white disc with a soft edge, tinted per use: buttons and the countdown ring.
std::shared_ptr<Sprite> Disc() {
  // Made on first use and then shared by every button and ring, so colour belongs on the Image and
  // not in these pixels.
  static const std::shared_ptr<Sprite> disc = [] {
    auto texture = std::make_shared<Texture>(kDiscPixels, kDiscPixels, "house-ads-disc");
    std::vector<Rgba32> pixels(static_cast<std::size_t>(kDiscPixels * kDiscPixels));
    // Half of 127, or 63.5, lies between the two middle pixels and keeps the disc symmetric.
    const float centre = (kDiscPixels - 1) * 0.5f;
    for (int y = 0; y < kDiscPixels; ++y) {
      for (int x = 0; x < kDiscPixels; ++x) {
        const float d = std::hypot(x - centre, y - centre);
        // The radius is 64 and the edge fades over one pixel: a distance of 63 or less gives alpha
        // 1, 63.5 gives 0.5, and 64 or more gives 0, which clears the corners.
        const float alpha = std::clamp(kDiscPixels * 0.5f - d, 0.0f, 1.0f);
        pixels[static_cast<std::size_t>(y * kDiscPixels + x)] = {255, 255, 255, static_cast<std::uint8_t>(alpha * 255)};
      }
    }
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return Sprite::Create(texture, {0, 0, static_cast<float>(kDiscPixels), static_cast<float>(kDiscPixels)});
  }();
  return disc;
}

Text& AddText(GameObject& object, const std::string& words, int size, RgbaF colour) {
  auto* text = object.AddComponent<Text>();
  text->text = words;
  text->fontSize = size;
  text->fontStyle = Text::FontStyle::Bold;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = colour;
  // Labels lie over buttons; as a raycast target the text would catch taps meant for the graphic
  // below.
  text->raycastTarget = false;
  return *text;
}

// A root canvas over everything, kept across scene changes, whose backdrop takes every tap.
Ref<GameObject> OverlayRoot(const std::string& name, RgbaF backdrop) {
  auto root = GameObject::Create(name);
  root->AddComponent<Canvas>()->sortingOrder = kOverlaySortingOrder;
  GameObject::DontDestroyOnLoad(root);
  // The backdrop is made before the other children, so that the picture and buttons added later
  // lie above it and get their taps.
  auto back = GameObject::Create(name + " Backdrop", root);
  Stretch(*back);
  back->AddComponent<Image>()->color = backdrop;
  return root;
}

// The disc is both the button's face and its target graphic. The returned reference belongs to the
// new object and is valid only as long as that object lives.
Button& RoundButton(const Ref<GameObject>& parent, const std::string& name, Vec2 anchor, Vec2 position, RgbaF colour,
                    const std::string& glyph, RgbaF glyphColour) {
  auto object = GameObject::Create(name, parent);
  Place(*object, anchor, {kCloseSize, kCloseSize}, position);
  auto* image = object->AddComponent<Image>();
  image->sprite = Disc();
  image->color = colour;
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  auto label = GameObject::Create(name + " Glyph", object);
  Stretch(*label);
  AddText(*label, glyph, 120, glyphColour);
  return *button;
}

// Runs an ad event a frame later on an ad kept alive for it.
void Raise(const std::shared_ptr<FullScreenAd>& ad, std::function<void(FullScreenAd&)> fire) {
  // The event's handler is looked up when the task runs, not when it is posted, so one set or
  // cleared in between is respected.
  detail::PostToMainThread([ad, fire = std::move(fire)] { fire(*ad); });
}

// The slot for the overlay opened last. Closing does not clear it, so readers must check both the
// Ref and the screen's `over` flag.
Ref<GameObject>& ShownAd() {
  static Ref<GameObject> shown;
  return shown;
}

Ref<GameObject>& ShownConsent() {
  static Ref<GameObject> shown;
  return shown;
}

// ---------------------------------------------------------------------------------------------
// The ad overlay

class HouseAdScreen : public ComponentOf<HouseAdScreen> {
 public:
  std::shared_ptr<FullScreenAd> ad;
  AdFormat format = AdFormat::Interstitial;
  std::string store;
  std::function<void(const AdReward&)> onReward;
  Ref<GameObject> closeButton;
  // Set for rewarded ads only; an interstitial leaves it empty, and Update returns before reaching
  // it.
  Ref<Text> countdown;
  float elapsed = 0;
  // Set once by Close and never reset. Update, Click and Close all do nothing afterwards.
  bool over = false;

  void Update() override {
    // Without this, another frame after the end would pay the reward again.
    if (over) return;
    elapsed += Time::deltaTime();
    if (format == AdFormat::Interstitial) {
      // The activeSelf test limits the switch to the one frame in which the button is still
      // hidden.
      if (elapsed >= kInterstitialCloseAfter && closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
      return;
    }
    // Rounded up, so the number shows 10 at the start and 1 during the last second. The small
    // allowance absorbs error in the summed frame times: at 6.99995 seconds, 3.00005 would round
    // up to 4, but less 0.0001 it gives 3. A long frame can make the result negative, hence the
    // max with 0.
    const int left = static_cast<int>(std::ceil(kRewardedSeconds - elapsed - 1e-4f));
    if (Text* number = countdown.get()) number->text = std::to_string(std::max(left, 0));
    // Uses the same allowance as the number, so the ad ends in the frame in which the countdown
    // reaches 0.
    if (elapsed + 1e-4f >= kRewardedSeconds) {
      // Watched to the end: the ad has earned its (zero) value and pays the reward.
      const std::string currency = CurrentConfig().adCurrencyCode;
      // Payment, reward and closing are posted in this order; Close must come last, as it also
      // destroys this component.
      Raise(ad, [currency](FullScreenAd& a) {
        if (a.OnAdPaid) a.OnAdPaid(AdPaidValue{0, currency});
      });
      if (onReward) {
        // Copied so that the posted task does not reach into a screen that Close has destroyed by
        // then.
        auto reward = onReward;
        detail::PostToMainThread([reward] { reward(AdReward{1, "Help"}); });
      }
      // A rewarded ad closes itself here. Leaving earlier by the button or the back key goes
      // straight to Close, so no reward is paid.
      Close();
    }
  }

  void Close() {
    if (over) return;
    // Set before anything else, so a tap and the end of the countdown in the same frame raise the
    // closed event only once.
    over = true;
    Raise(ad, [](FullScreenAd& a) {
      if (a.OnAdFullScreenContentClosed) a.OnAdFullScreenContentClosed();
    });
    GameObject::Destroy(&gameObject());
  }

  // A click leaves the overlay open and its time running, so an ad can be clicked more than once.
  // With no click-through handler set, the event is raised but no link is passed on.
  void Click() {
    if (over) return;
    Raise(ad, [](FullScreenAd& a) {
      if (a.OnAdClicked) a.OnAdClicked();
    });
    // Never straight to the browser: the game decides who may follow the link.
    if (const auto& through = AdsService::clickThrough()) through(store);
  }
};

}  // namespace

// Builds the whole tree before the opened and impression events are posted, so their handlers find
// a finished overlay. The picture must not be null, as its width and height are read here.
void OpenAdOverlay(std::shared_ptr<FullScreenAd> ad, const AdOverlayContent& content,
                   std::function<void(const AdReward&)> onReward) {
  BuildScope hold;
  auto root = OverlayRoot(kAdOverlayName, kBackdrop);
  auto* screen = root->AddComponent<HouseAdScreen>();
  screen->ad = ad;
  screen->format = content.format;
  screen->store = content.store;
  screen->onReward = std::move(onReward);
  // The listeners hold this Ref and look the screen up at each tap; a plain pointer would dangle
  // once the object is destroyed.
  Ref<HouseAdScreen> self = screen;

  auto picture = GameObject::Create(kAdPictureName, root);
  Place(*picture, {0.5f, 0.5f}, {1500, 860}, {0, -20});
  auto* image = picture->AddComponent<Image>();
  image->sprite = Sprite::Create(content.picture, {0, 0, static_cast<float>(content.picture->width()),
                                                   static_cast<float>(content.picture->height())});
  // The picture keeps its shape inside the 1500 by 860 box: a square one is drawn 860 by 860.
  image->preserveAspect = true;
  auto* click = picture->AddComponent<Button>();
  click->transition = Selectable::Transition::None;
  click->onClick.AddListener([self] {
    if (HouseAdScreen* s = self.get()) s->Click();
  });

  Button& close = RoundButton(root, kAdCloseName, {1, 1}, {-40, -40}, kCard, kCloseGlyph, kInk);
  close.onClick.AddListener([self] {
    if (HouseAdScreen* s = self.get()) s->Close();
  });
  // Kept for Update, which reveals the button, and for OverlayBackKey, which closes the ad only
  // while the button is active. For a rewarded ad it is active from the start.
  screen->closeButton = &close.gameObject();
  if (content.format == AdFormat::Interstitial) {
    close.gameObject().SetActive(false);  // comes after a few seconds
  } else {
    auto ring = GameObject::Create(kAdCountdownName, root);
    Place(*ring, {0, 1}, {kCloseSize, kCloseSize}, {40, -40});
    auto* disc = ring->AddComponent<Image>();
    disc->sprite = Disc();
    disc->color = kRing;
    disc->raycastTarget = false;
    auto number = GameObject::Create(std::string(kAdCountdownName) + " Number", ring);
    Stretch(*number);
    // Starts at "10", the same number that Update works out for the first moments, so the text
    // does not jump.
    screen->countdown = &AddText(*number, std::to_string(static_cast<int>(kRewardedSeconds)), 110, kInk);
  }
  if (content.test) {
    auto badge = GameObject::Create(kAdTestBadgeName, root);
    Place(*badge, {0.5f, 0}, {600, 90}, {0, 20});
    AddText(*badge, "Test ad", 60, kRing);
  }
  ShownAd() = root;
  // Opened is posted ahead of the impression, and both run after this function has returned.
  Raise(ad, [](FullScreenAd& a) {
    if (a.OnAdFullScreenContentOpened) a.OnAdFullScreenContentOpened();
  });
  Raise(ad, [](FullScreenAd& a) {
    if (a.OnAdImpressionRecorded) a.OnAdImpressionRecorded();
  });
}

bool AdOverlayShowing() {
  const GameObject* shown = ShownAd().get();
  const HouseAdScreen* screen = shown != nullptr ? shown->GetComponent<HouseAdScreen>() : nullptr;
  // The flag decides, not the object: a closed overlay counts as gone at once, even if its object
  // has yet to disappear.
  return screen != nullptr && !screen->over;
}

// ---------------------------------------------------------------------------------------------
// The consent panel

namespace {

// Plain pointers to string literals, which live as long as the program, so the table can be
// constexpr and rows can be handed out by reference.
struct ConsentWords {
  const char* code;
  const char* title;
  const char* body;
  const char* yes;
  const char* no;
};

// For the parent, who has just passed the gate: what the ads are, what they do not use, and the
// choice between them and none at all.
constexpr ConsentWords kConsentWords[] = {
    {"en", "For parents: ads",
     "Between games this app can show short ads for our own other apps. The ads use no information "
     "from this device. With no ads, the puzzle's help comes straight away. You can change this "
     "later in the parents' corner.",
     "Show our ads", "No ads"},
    {"es", "Para padres: anuncios",
     "Entre partidas, la app puede mostrar anuncios breves de nuestras otras apps. Los anuncios no "
     "usan ningún dato de este dispositivo. Sin anuncios, la ayuda del puzle llega enseguida. Puede "
     "cambiarlo en el rincón de los padres.",
     "Mostrar anuncios", "Sin anuncios"},
    {"fr", "Pour les parents : publicités",
     "Entre les parties, l'application peut montrer de courtes publicités pour nos autres "
     "applications. Elles n'utilisent aucune donnée de cet appareil. Sans publicité, l'aide du "
     "puzzle vient tout de suite. Vous pourrez changer d'avis dans le coin des parents.",
     "Montrer les pubs", "Pas de pub"},
    {"el", "Για γονείς: διαφημίσεις",
     "Ανάμεσα στα παιχνίδια η εφαρμογή μπορεί να δείχνει σύντομες διαφημίσεις για τις άλλες "
     "εφαρμογές μας. Οι διαφημίσεις δεν χρησιμοποιούν κανένα στοιχείο αυτής της συσκευής. Χωρίς "
     "διαφημίσεις, η βοήθεια στο παζλ έρχεται αμέσως. Μπορείτε να το αλλάξετε στη γωνιά των γονέων.",
     "Με διαφημίσεις", "Χωρίς διαφημίσεις"},
    {"tr", "Ebeveynler için: reklamlar",
     "Oyunlar arasında uygulama kendi diğer uygulamalarımızın kısa reklamlarını gösterebilir. "
     "Reklamlar bu cihazdan hiçbir bilgi kullanmaz. Reklamsız seçilirse yapboz yardımı hemen gelir. "
     "Bunu daha sonra ebeveyn köşesinden değiştirebilirsiniz.",
     "Reklam göster", "Reklam yok"},
};

// The code must match a row exactly: "fr" finds French, while "fr-CA" or an empty code gets the
// first row. English must therefore stay first in the table.
const ConsentWords& WordsFor(const std::string& code) {
  for (const auto& words : kConsentWords)
    if (code == words.code) return words;
  return kConsentWords[0];
}

// Takes one answer and then goes away; a second tap or a back key after the first is ignored.
class ConsentScreen : public ComponentOf<ConsentScreen> {
 public:
  std::function<void(int)> answered;
  bool over = false;
  void Answer(int answer) {
    if (over) return;
    over = true;
    // Called directly, not posted. `over` is already true, so ConsentPanelShowing is false inside
    // the callback, and the object is destroyed only after it returns.
    if (answered) answered(answer);
    GameObject::Destroy(&gameObject());
  }
};

// `x` is measured from the middle of the card's lower edge. At -310 and 310, the 560 wide buttons
// cover -590 to -30 and 30 to 590, leaving 60 units between them and 110 to each side of the 1400
// wide card.
Button& ChoiceButton(const Ref<GameObject>& parent, const std::string& name, float x, RgbaF colour,
                     const std::string& glyph, const std::string& words) {
  auto object = GameObject::Create(name, parent);
  Place(*object, {0.5f, 0}, {560, 210}, {x, 60});
  auto* image = object->AddComponent<Image>();
  image->color = colour;
  auto* button = object->AddComponent<Button>();
  button->targetGraphic = image;
  auto mark = GameObject::Create(name + " Glyph", object);
  Place(*mark, {0, 0.5f}, {150, 150}, {20, 0});
  AddText(*mark, glyph, 110, kCard);
  auto label = GameObject::Create(name + " Label", object);
  Place(*label, {1, 0.5f}, {390, 200}, {-10, 0});
  AddText(*label, words, 48, kCard);
  return *button;
}

}  // namespace

void OpenConsentPanel(std::function<void(int answer)> answered) {
  BuildScope hold;
  auto root = OverlayRoot(kConsentPanelName, {0.05f, 0.07f, 0.16f, 0.75f});
  auto* screen = root->AddComponent<ConsentScreen>();
  screen->answered = std::move(answered);
  Ref<ConsentScreen> self = screen;
  // Chosen once, on opening; a language change while the panel is up does not alter it.
  const ConsentWords& words = WordsFor(ConsentPlatform::formLanguage());

  auto card = GameObject::Create("Consent Card", root);
  Place(*card, {0.5f, 0.5f}, {1400, 880}, {0, 0});
  card->AddComponent<Image>()->color = kCard;
  auto title = GameObject::Create("Consent Title", card);
  Place(*title, {0.5f, 1}, {1300, 130}, {0, -30});
  AddText(*title, words.title, 76, kInk);
  auto body = GameObject::Create("Consent Text", card);
  // The text runs from 180 to 580 below the card's top. The buttons reach 270 up from the bottom
  // of the 880 high card, so they begin at 610, and a taller text box would soon run into them.
  Place(*body, {0.5f, 1}, {1240, 400}, {0, -180});
  Text& text = AddText(*body, words.body, 44, kInk);
  // AddText makes everything bold, which would be heavy for a whole paragraph.
  text.fontStyle = Text::FontStyle::Normal;

  Button& yes = ChoiceButton(card, kConsentYesName, -310, kYes, "\u2713", words.yes);
  yes.onClick.AddListener([self] {
    if (ConsentScreen* s = self.get()) s->Answer(kConsentAgreed);
  });
  Button& no = ChoiceButton(card, kConsentNoName, 310, kNo, kCloseGlyph, words.no);
  no.onClick.AddListener([self] {
    if (ConsentScreen* s = self.get()) s->Answer(kConsentDeclined);
  });
  // From here on ConsentPanelShowing is true, which keeps HouseConsentForm from opening a second
  // panel.
  ShownConsent() = root;
}

bool ConsentPanelShowing() {
  const GameObject* shown = ShownConsent().get();
  const ConsentScreen* screen = shown != nullptr ? shown->GetComponent<ConsentScreen>() : nullptr;
  return screen != nullptr && !screen->over;
}

bool OverlayBackKey() {
  if (GameObject* shown = ShownAd().get(); shown != nullptr && AdOverlayShowing()) {
    auto* screen = shown->GetComponent<HouseAdScreen>();
    // While an interstitial's button is still hidden the key does nothing, yet true is returned so
    // that the game does not act on it either.
    if (screen->closeButton && screen->closeButton->activeSelf()) screen->Close();
    return true;
  }
  if (GameObject* shown = ShownConsent().get(); shown != nullptr && ConsentPanelShowing()) {
    // Zero makes HouseConsentForm finish without storing anything.
    shown->GetComponent<ConsentScreen>()->Answer(0);
    return true;
  }
  // With no overlay up, the key is left to the caller.
  return false;
}

}  // namespace engine::house_ads
