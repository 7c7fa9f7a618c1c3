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
  enum class OyunModu : std::int32_t { Puzzle = 0, Boyama = 1 };

  // Settings-store keys.
  static constexpr const char* kModKey = "Mod";
  static constexpr const char* kModTekSeferKey = "ModTekSefer";
  static constexpr const char* kDonmeKey = "DonmeDeger";
  static constexpr const char* kSesDurumKey = "SesDurum";
  static constexpr const char* kVerilecekPuanKey = "VerilecekPuan";
  // Colouring time writes it; the menu hands it to the level bar.
  static constexpr const char* kArtiVerilecekExpKey = Norvale::Tintcraft::Logic::kArtiVerilecekExpKey;

  static constexpr float kCurtainSeconds = 1.0f;
  static constexpr int kSonResimID = 12;  // the last puzzle picture "next" reaches

  MenuControl();

  OyunModu OyunModum = OyunModu::Puzzle;  // seeds the stored mode on the very first menu start
  engine::Ref<engine::GameObject> PuzzleModSelect;  // set only where the mode is chosen
  engine::Ref<engine::GameObject> ClorModSelect;
  engine::Ref<engine::GameObject> DonmeTrue;
  engine::Ref<engine::GameObject> DonmeFalse;
  engine::Ref<engine::GameObject> ONSesButton;   // shown while sound is on
  engine::Ref<engine::GameObject> OFFSesButton;  // shown while sound is off
  engine::Ref<engine::AudioSource> _ses;         // the click
  engine::Ref<engine::GameObject> KaydetSorPanel;
  engine::Ref<engine::GameObject> TrasSorPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  int modDeger = 0;  // 0 puzzle, anything else colouring
  std::string AnlikSahneAdi;  // the scene the curtain leads to
  engine::Ref<engine::GameObject> MenuButtonlar;
  engine::Ref<engine::GameObject> setingsButtonlar;
  engine::Ref<engine::GameObject> SkorTalosu;
  engine::Ref<engine::Image> SeciliDilresmi;
  std::vector<engine::Ref<engine::Image>> BayrakImageList;  // flags in the scene's order
  engine::Ref<engine::GameObject> skorTaplosuObje;
  engine::Ref<engine::GameObject> MenuButtonObje;
  engine::Ref<engine::GameObject> InternetYokPanel;

  // In "Menu", shows the stored language's flag.
  void Awake() override;
  // The scene-start arrangement.
  void Start() override;
  // The platform back key.
  void Update() override;

  // --- navigation ---
  // Plays the curtain and loads the scene a second later; a later request in that second wins.
  void SahneGelsin(const std::string& SahneAdi);
  void SonraGel();
  void Back();
  void SeciliModuBaslat();
  void Ileri();
  void Replay();
  void SonraGelGeri();

  // --- menu settings and choices ---
  void HangiModSecili(int GelenDeger);
  void ResimSec(int ResimID);
  void SeviyeSecme(int OyunKolaylik);
  void DondurmeAktif(int GelenVeri);
  void Mute();   // sound ON
  void Sound();  // sound OFF
  void AyarlarPanelAcKapat();
  void ButtonSesVer();

  // --- leaving the colouring scene: 1 saves ---
  void KaydetCevapla(int Cevap);

  // --- network and links ---
  void NetKonturol();
  void DataOpen();
  void OtherGames();

  // --- language ---
  void DiliUygula();
  void DilDegistir(int DilID);
  void ResimBayraklariAcKapat(bool GelenBool);
  // Where the flag of a language number sits in BayrakImageList; -1 outside 0..4.
  static int BayrakIndex(int dil);

 private:
  engine::Sequence InternetKonturol();
  engine::Sequence DigeruygulamalarLinkGel();
  void BayraklariAcKapat(int show) { ResimBayraklariAcKapat(show != 0); }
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
