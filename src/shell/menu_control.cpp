// Navigation, the scene-start arrangement, the back key, the menu's settings and the save
// question. The language flags live in menu_control_language.cpp, the network routines in
// menu_control_network.cpp.
#include "shell/menu_control.h"

#include "drawing_board/confirm_dialog.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/ui_events.h"
#include "platform/ads.h"
#include "platform/animation.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "shell/dont_load.h"
#include "shell/parent_gate.h"
#include "shell/shell_links.h"
#include "shell/shell_names.h"

namespace {

constexpr const char* kSonraGelOperation = "SonraGel";

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

void ShowChild(engine::GameObject* parent, int index, bool show) {
  if (parent != nullptr && index < parent->childCount()) parent->GetChild(index)->SetActive(show);
}

DontLoad* Carrier() {
  auto music = engine::GameObject::Find(shell::kMusicObject);
  return music ? music->GetComponent<DontLoad>() : nullptr;
}

}  // namespace

MenuControl::MenuControl() {
  RegisterOperation(kSonraGelOperation, &MenuControl::SonraGel);
  RegisterOperation("Back", &MenuControl::Back);
  RegisterOperation("SeciliModuBaslat", &MenuControl::SeciliModuBaslat);
  RegisterOperation("Ileri", &MenuControl::Ileri);
  RegisterOperation("Replay", &MenuControl::Replay);
  RegisterOperation("SonraGelGeri", &MenuControl::SonraGelGeri);
  RegisterOperation("HangiModSecili", &MenuControl::HangiModSecili);
  RegisterOperation("ResimSec", &MenuControl::ResimSec);
  RegisterOperation("SeviyeSecme", &MenuControl::SeviyeSecme);
  RegisterOperation("DondurmeAktif", &MenuControl::DondurmeAktif);
  RegisterOperation("Mute", &MenuControl::Mute);
  RegisterOperation("Sound", &MenuControl::Sound);
  RegisterOperation("AyarlarPanelAcKapat", &MenuControl::AyarlarPanelAcKapat);
  RegisterOperation("ButtonSesVer", &MenuControl::ButtonSesVer);
  RegisterOperation("KaydetCevapla", &MenuControl::KaydetCevapla);
  RegisterOperation("NetKonturol", &MenuControl::NetKonturol);
  RegisterOperation("DataOpen", &MenuControl::DataOpen);
  RegisterOperation("OtherGames", &MenuControl::OtherGames);
  RegisterOperation("DiliUygula", &MenuControl::DiliUygula);
  RegisterOperation("DilDegistir", &MenuControl::DilDegistir);
  RegisterOperation("ResimBayraklariAcKapat", &MenuControl::BayraklariAcKapat);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void MenuControl::Awake() {
  if (engine::SceneManager::ActiveSceneName() == shell::kMenuScene) DiliUygula();
}

void MenuControl::Start() {
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  const bool coloring = scene == shell::kColoringScene;
  if (coloring || scene == shell::kPuzzleScene) {
    ArrangePlayScene(coloring);
  } else {
    ArrangeOtherScene();
  }
  ArrangeMode();
  ArrangeRotation();
  ArrangeSound();
}

void MenuControl::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

void MenuControl::ArrangePlayScene(bool coloring) {
  engine::GameObject* levelBar = engine::GameObject::FindWithTag(shell::kLevelCanvasTag).get();
  ShowChild(levelBar, 0, false);
  ShowChild(levelBar, 1, false);
  if (!coloring) return;
  // The coloured model in the corner is the scene's own: it follows the picture from the first.
  ShowChild(engine::GameObject::Find(shell::kShapesCanvasObject).get(), 0, true);
}

void MenuControl::ArrangeOtherScene() {
  ShowChild(engine::GameObject::Find(shell::kShapesCanvasObject).get(), 0, false);
  auto levelBar = engine::GameObject::FindWithTag(shell::kLevelCanvasTag);
  ShowChild(levelBar.get(), 0, true);
  ShowChild(levelBar.get(), 1, true);
  // Colouring time first, then puzzle points. Without a level bar the amounts wait for the next
  // menu entry that has one, instead of being thrown away.
  for (const char* key : {kArtiVerilecekExpKey, kVerilecekPuanKey}) {
    const float amount = engine::Settings::GetFloatIn(key, 0.0f, shell::kMostExperience);
    auto* receiver = levelBar ? levelBar->GetComponent<shell::ExperienceReceiver>() : nullptr;
    if (amount <= 0.0f || receiver == nullptr) continue;
    receiver->ButtonExpVer(amount);
    engine::Settings::SetFloat(key, 0.0f);
  }
}

void MenuControl::ArrangeMode() {
  if (!PuzzleModSelect) return;
  if (engine::Settings::GetInt(kModTekSeferKey) == 0) {
    engine::Settings::SetInt(kModKey, OyunModum == OyunModu::Boyama ? 1 : 0);
    engine::Settings::SetInt(kModTekSeferKey, 1);
  }
  modDeger = engine::Settings::GetInt(kModKey);
  Show(ClorModSelect, modDeger != 0);
  Show(PuzzleModSelect, modDeger == 0);
}

void MenuControl::ArrangeRotation() {
  if (!DonmeTrue || !DonmeFalse) return;
  const bool on = engine::Settings::GetInt(kDonmeKey) != 0;
  Show(DonmeTrue, on);
  Show(DonmeFalse, !on);
}

void MenuControl::ArrangeSound() {
  const bool off = engine::Settings::GetInt(kSesDurumKey) != 0;
  if (ONSesButton) {
    Show(ONSesButton, !off);
    Show(OFFSesButton, off);
  }
  if (off) {
    Sound();
  } else {
    Mute();
  }
}

// ---------------------------------------------------------------------------------------------
// Navigation

void MenuControl::SahneGelsin(const std::string& SahneAdi) {
  AnlikSahneAdi = SahneAdi;
  PlayCurtain(shell::kCurtainState);
  // Each request schedules its own load; all of them load the latest name.
  Invoke(kSonraGelOperation, kCurtainSeconds);
}

void MenuControl::SonraGel() {
  if (engine::SceneManager::LoadScene(AnlikSahneAdi)) return;
  // The engine has logged why. The child gets back the scene that is still there, with the
  // save question free to be asked again, instead of a closed curtain for ever.
  PlayCurtain(shell::kCurtainRevealState);
  HoldTaps(false);
  answered_ = false;
}

void MenuControl::PlayCurtain(const char* state) {
  auto curtain = engine::GameObject::Find(shell::kCurtainObject);
  if (auto* animator = curtain ? curtain->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

void MenuControl::HoldTaps(bool hold) {
  auto curtain = engine::GameObject::Find(shell::kCurtainObject);
  if (!curtain) return;
  for (auto* image : curtain->GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = hold;
}

void MenuControl::Back() {
  // The back key closes what is on top and does no more: the parent gate first (it is in front
  // of everything), then an ad or the consent form (an ad only once its close button shows;
  // until then the key is swallowed, so the scene under the ad is never left).
  if (shell::ParentGate::CancelCurrent()) return;
  if (engine::AdsService::HandleBackKey()) return;
  // While the curtain closes on the way to another scene the way is chosen already: the key
  // must not act on the scene being left (in the menu that would quit the game).
  if (IsInvoking(kSonraGelOperation)) return;
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == shell::kMenuScene && CloseTopMenuPanel()) return;
  if (scene == shell::kColoringScene) {
    if (answered_) return;
    // The bin's question on screen: the key is its cross, and the save question does not open
    // under it.
    if (auto trash = engine::GameObject::Find(Norvale::Tintcraft::Logic::UIEvents::kTrashDialogObject)) {
      auto* dialog = trash->GetComponent<Norvale::Tintcraft::Logic::ConfirmDialog>();
      if (dialog != nullptr && dialog->visible) {
        dialog->Hide();
        return;
      }
    }
    Show(TrasSorPanel, false);
    Show(ExitPanel, true);
    Show(KaydetSorPanel, true);
    // The question covers the picture: a stroke held on it (the back key pressed mid-stroke)
    // ends here, its magnifier with it, rather than under the question.
    if (auto* board = engine::GameObject::FindObjectOfType<Norvale::Tintcraft::Logic::GameManager>())
      board->EndHeldPress();
  } else if (scene == shell::kAlbumScene) {
    SahneGelsin(shell::kMenuScene);
  } else if (scene == shell::kPuzzleScene) {
    SahneGelsin(shell::kPicturesScene);
  } else if (scene == shell::kPicturesScene) {
    if (auto levels = engine::GameObject::Find(shell::kLevelsPanelObject)) {
      levels->SetActive(false);
      ShowChild(engine::GameObject::Find(shell::kSceneObjectsObject).get(), 0, true);
    } else {
      SahneGelsin(shell::kMenuScene);
    }
  } else if (scene == shell::kMenuScene) {
    ButtonSesVer();
    engine::App::Quit();
  }
}

bool MenuControl::CloseTopMenuPanel() {
  auto open = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  if (open(SifirlaSorPanel)) {
    SifirlaSorPanel->SetActive(false);
    return true;
  }
  if (open(EbeveynKosesi)) {
    EbeveynKosesi->SetActive(false);
    return true;
  }
  if (open(InternetYokPanel)) {
    InternetYokPanel->SetActive(false);
    return true;
  }
  if (open(skorTaplosuObje)) {
    skorTaplosuObje->SetActive(false);
    Show(MenuButtonObje, true);
    return true;
  }
  if (open(setingsButtonlar)) {
    Show(setingsButtonlar, false);
    Show(MenuButtonlar, true);
    return true;
  }
  return false;
}

void MenuControl::SeciliModuBaslat() { SahneGelsin(modDeger != 0 ? shell::kAlbumScene : shell::kPicturesScene); }

void MenuControl::Ileri() {
  DontLoad* carrier = Carrier();
  if (carrier == nullptr) return;
  // After the last picture the first comes round again, so "next" always leads somewhere.
  carrier->ResimID = carrier->ResimID >= kSonResimID ? 1 : carrier->ResimID + 1;
  carrier->ownColouring = false;  // the next picture comes plain; its own colouring is chosen in the list
  ButtonSesVer();
  engine::SceneManager::LoadScene(shell::kPuzzlePosition);
}

void MenuControl::Replay() {
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneBuildIndex());
  ButtonSesVer();
}

void MenuControl::SonraGelGeri() {
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneBuildIndex() - 1);
}

// ---------------------------------------------------------------------------------------------
// Menu settings and choices

void MenuControl::HangiModSecili(int GelenDeger) {
  engine::Settings::SetInt(kModKey, GelenDeger);
  modDeger = GelenDeger;
  ButtonSesVer();
}

void MenuControl::ResimSec(int ResimID) {
  DontLoad* carrier = Carrier();
  if (carrier == nullptr) return;
  carrier->ResimID = ResimID;
  ButtonSesVer();
}

void MenuControl::SeviyeSecme(int OyunKolaylik) {
  if (DontLoad* carrier = Carrier()) carrier->OyunKolaylik = OyunKolaylik;
  SahneGelsin(shell::kPuzzleScene);
  ButtonSesVer();
}

void MenuControl::DondurmeAktif(int GelenVeri) {
  engine::Settings::SetInt(kDonmeKey, GelenVeri);
  ButtonSesVer();
}

void MenuControl::Mute() {
  engine::Settings::SetInt(kSesDurumKey, 0);
  engine::AudioListener::SetVolume(1.0f);
}

void MenuControl::Sound() {
  engine::AudioListener::SetVolume(0.0f);
  engine::Settings::SetInt(kSesDurumKey, 1);
}

void MenuControl::AyarlarPanelAcKapat() {
  const bool menuShown = MenuButtonlar && MenuButtonlar->activeInHierarchy();
  Show(MenuButtonlar, !menuShown);
  Show(setingsButtonlar, menuShown);
  Show(SkorTalosu, false);
}

void MenuControl::ButtonSesVer() {
  if (_ses) _ses->Play();
}

// ---------------------------------------------------------------------------------------------
// Leaving the colouring scene

void MenuControl::SaveNotMade() {
  HoldTaps(false);
  answered_ = false;
}

void MenuControl::KaydetCevapla(int Cevap) {
  if (answered_) return;
  answered_ = true;
  // Closed before anything else happens: the photo hides and re-shows the panels round the
  // question, and must find it closed.
  Show(KaydetSorPanel, false);
  Show(ExitPanel, false);
  HoldTaps(true);
  if (Cevap != 1) {
    // The draft goes first: the wipe below is not something to keep.
    if (auto canvas = engine::GameObject::Find(shell::kCanvasObject)) canvas->SendMessage(shell::kDropDraftOperation);
    if (auto board = engine::GameObject::Find(shell::kBoardObject)) board->SendMessage(shell::kCleanPictureOperation);
    SahneGelsin(shell::kAlbumScene);
    return;
  }
  auto canvas = engine::GameObject::Find(shell::kCanvasObject);
  bool photographed = false;
  if (canvas) {
    for (const auto& component : canvas->components())
      photographed = photographed || component->HasOperation(shell::kPhotoAndBackOperation);
    // The photo stores the colouring with its album pictures, in one step.
    if (!photographed) canvas->SendMessage(shell::kSaveHistoryOperation);
    canvas->SendMessage(shell::kPhotoAndBackOperation);
  }
  // The photo returns to the album when it is done; without one, go back at once.
  if (!photographed) SahneGelsin(shell::kAlbumScene);
}
