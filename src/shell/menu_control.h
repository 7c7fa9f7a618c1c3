// The navigation controller on "Scripts" of every play scene: scene changes behind the curtain,
// the back key, the menu's settings (mode, piece rotation, sound), the hand-over of pending
// experience to the level bar, the puzzle choice on the carrier "Music", the save question of the
// colouring scene, the connectivity check in front of the scoreboard, the links, and the
// language flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "colouring/colouring_names.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"

class MenuControl : public engine::ComponentOf<MenuControl> {
 public:
  enum class OyunModu : std::int32_t { Puzzle = 0, Boyama = 1 };  // game mode: puzzle or colouring

  // Settings-store keys.
  static constexpr const char* kModKey = "Mod";
  static constexpr const char* kModTekSeferKey = "ModTekSefer";
  static constexpr const char* kDonmeKey = "DonmeDeger";
  static constexpr const char* kSesDurumKey = "SesDurum";
  static constexpr const char* kVerilecekPuanKey = "VerilecekPuan";
  // Colouring time writes it; the menu hands it to the level bar.
  static constexpr const char* kArtiVerilecekExpKey = Norvale::Tintcraft::Logic::kArtiVerilecekExpKey;

  static constexpr float kCurtainSeconds = 1.0f;
  static constexpr int kSonResimID = 12;  // last picture id: the last puzzle picture "next" reaches

  MenuControl();

  OyunModu OyunModum = OyunModu::Puzzle;  // my game mode: seeds the stored mode on the very first menu start
  engine::Ref<engine::GameObject> PuzzleModSelect;  // puzzle mode's marker; set only where the mode is chosen
  engine::Ref<engine::GameObject> ClorModSelect;    // colouring mode's marker
  engine::Ref<engine::GameObject> DonmeTrue;   // shown while pieces turn (rotation on)
  engine::Ref<engine::GameObject> DonmeFalse;  // shown while they do not
  engine::Ref<engine::GameObject> ONSesButton;   // shown while sound is on
  engine::Ref<engine::GameObject> OFFSesButton;  // shown while sound is off
  engine::Ref<engine::AudioSource> _ses;         // sound: the click
  engine::Ref<engine::GameObject> KaydetSorPanel;  // "ask to save" panel
  engine::Ref<engine::GameObject> TrasSorPanel;    // "ask to clear" panel
  engine::Ref<engine::GameObject> ExitPanel;
  int modDeger = 0;  // mode value: 0 puzzle, anything else colouring
  std::string AnlikSahneAdi;  // current scene name: the scene the curtain leads to
  engine::Ref<engine::GameObject> MenuButtonlar;    // the menu's buttons
  engine::Ref<engine::GameObject> setingsButtonlar;  // the settings' buttons
  engine::Ref<engine::GameObject> SkorTalosu;       // the scoreboard
  engine::Ref<engine::Image> SeciliDilresmi;        // the chosen language's flag
  std::vector<engine::Ref<engine::Image>> BayrakImageList;  // flag images, in the scene's order
  engine::Ref<engine::GameObject> skorTaplosuObje;  // the scoreboard's object
  engine::Ref<engine::GameObject> MenuButtonObje;
  engine::Ref<engine::GameObject> InternetYokPanel;  // "no internet" panel
  engine::Ref<engine::GameObject> EbeveynKosesi;     // the parents' corner
  engine::Ref<engine::GameObject> SifirlaSorPanel;   // its "reset the progress?" question

  // In "Menu", shows the stored language's flag.
  void Awake() override;
  // The scene-start arrangement.
  void Start() override;
  // The platform back key.
  void Update() override;

  // --- navigation ---
  // Plays the curtain and loads the scene a second later; a later request in that second wins.
  void SahneGelsin(const std::string& SahneAdi);  // let the scene come
  void SonraGel();           // come later: the delayed load
  void Back();
  void SeciliModuBaslat();   // start the chosen mode
  void Ileri();              // forward: the next puzzle picture
  void Replay();
  void SonraGelGeri();       // come later, back: one scene back by build position

  // --- menu settings and choices ---
  void HangiModSecili(int GelenDeger);  // which mode is chosen (the incoming value)
  void ResimSec(int ResimID);           // choose the picture
  void SeviyeSecme(int OyunKolaylik);   // choose the level (the game's ease), then play
  void DondurmeAktif(int GelenVeri);    // rotation on (non-zero) or off
  void Mute();   // sound ON
  void Sound();  // sound OFF
  void AyarlarPanelAcKapat();  // settings panel open / close
  void ButtonSesVer();         // give the button sound

  // --- leaving the colouring scene: 1 saves ---
  // The photo's save did not reach the store: the colouring screen takes taps again and the
  // save question can be asked again.
  void SaveNotMade();
  void KaydetCevapla(int Cevap);  // answer the save question

  // --- network and links ---
  void NetKonturol();  // network check
  void DataOpen();
  void OtherGames();

  // --- language ---
  void DiliUygula();                        // apply the language
  void DilDegistir(int DilID);              // change the language
  void ResimBayraklariAcKapat(bool GelenBool);  // flag pictures open / close
  // Where the flag of a language number sits in BayrakImageList; -1 outside 0..4.
  static int BayrakIndex(int dil);  // flag index

 private:
  engine::Sequence InternetKonturol();         // internet check
  engine::Sequence DigeruygulamalarLinkGel();  // let the other apps' link come
  void BayraklariAcKapat(int show) { ResimBayraklariAcKapat(show != 0); }  // flags open / close
  // The back key in "Menu": closes the panel on top; false when only the menu itself is open.
  bool CloseTopMenuPanel();
  void ArrangePlayScene(bool coloring);
  void ArrangeOtherScene();
  void ArrangeMode();
  void ArrangeRotation();
  void ArrangeSound();
  void PlayCurtain(const char* state);
  // While the colouring scene is leaving, the transparent curtain takes every tap, so nothing
  // under it changes the picture that is being kept or dropped.
  void HoldTaps(bool hold);

  // The save question has been answered: the scene is on its way out, and a second answer, or
  // the back key asking again, would contradict the first.
  bool answered_ = false;
};
