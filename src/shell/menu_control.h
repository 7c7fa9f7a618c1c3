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

  OyunModu OyunModum = OyunModu::Puzzle;  // seeds the stored mode on the very first menu start
  engine::Ref<engine::GameObject> PuzzleModSelect;  // puzzle mode's marker; set only where the mode is chosen
  engine::Ref<engine::GameObject> ClorModSelect;    // colouring mode's marker
  engine::Ref<engine::GameObject> DonmeTrue;   // shown while pieces turn (rotation on)
  engine::Ref<engine::GameObject> DonmeFalse;  // shown while they do not
  engine::Ref<engine::GameObject> ONSesButton;   // shown while sound is on
  engine::Ref<engine::GameObject> OFFSesButton;  // shown while sound is off
  engine::Ref<engine::AudioSource> _ses;         // plays the click of the menu's buttons
  engine::Ref<engine::GameObject> KaydetSorPanel;  // "ask to save" panel
  engine::Ref<engine::GameObject> TrasSorPanel;    // "ask to clear" panel
  engine::Ref<engine::GameObject> ExitPanel;
  int modDeger = 0;  // the stored mode as last read: 0 puzzle, anything else colouring
  std::string AnlikSahneAdi;  // the scene the closing curtain leads to; the latest request wins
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
  void SahneGelsin(const std::string& SahneAdi);
  void SonraGel();           // the load once the curtain has closed; a refused load opens it again
  void Back();
  void SeciliModuBaslat();   // the play button: "Pictures" or "Album" by the stored mode
  void Ileri();              // the next puzzle picture, plain, the first after the last, same difficulty
  void Replay();
  void SonraGelGeri();       // one scene back by build position, without the curtain

  // --- menu settings and choices ---
  void HangiModSecili(int GelenDeger);  // stores the tapped mode, 0 puzzle or 1 colouring
  void ResimSec(int ResimID);           // a puzzle picture tapped: keeps its number on the carrier
  void SeviyeSecme(int OyunKolaylik);   // a difficulty tapped: keeps it on the carrier and opens the puzzle
  void DondurmeAktif(int GelenVeri);    // rotation on (non-zero) or off
  void Mute();   // the "sound off" button: full volume again
  void Sound();  // the "sound on" button: silence
  void AyarlarPanelAcKapat();  // swaps the menu's buttons for the settings' and back
  void ButtonSesVer();         // the click every menu button makes

  // --- leaving the colouring scene: 1 saves ---
  // The photo's save did not reach the store: the colouring screen takes taps again and the
  // save question can be asked again.
  void SaveNotMade();
  void KaydetCevapla(int Cevap);  // answer the save question

  // --- network and links ---
  void NetKonturol();  // the scoreboard button: the board if a probe answers, else the no-internet sign
  void DataOpen();
  void OtherGames();

  // --- language ---
  void DiliUygula();                        // shows the stored language's flag as the chosen one
  void DilDegistir(int DilID);              // stores the tapped language, re-words the shown texts, closes the flags
  void ResimBayraklariAcKapat(bool GelenBool);  // shows or hides the row of flags to choose from
  // Where the flag of a language number sits in BayrakImageList; -1 outside 0..4.
  static int BayrakIndex(int dil);

 private:
  engine::Sequence InternetKonturol();         // NetKonturol's probe and what it shows
  engine::Sequence DigeruygulamalarLinkGel();  // fetches the other apps' address and opens it
  void BayraklariAcKapat(int show) { ResimBayraklariAcKapat(show != 0); }  // the same, callable by name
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
