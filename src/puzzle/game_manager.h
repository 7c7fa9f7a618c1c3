// The puzzle board controller on "GameManager": reads the chosen picture and difficulty from
// "Music", picks the difficulty's next layout, deals the pieces into the two trays, reveals
// them one by one, runs the clock, and ends the game at the last seated piece.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_links.h"
#include "pictures_out/puzzle_photo_source.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/types.h"
#include "platform/ui.h"

class ItemVeriTabani;
class BalonOlay;

class GameManager : public engine::ComponentOf<GameManager>,
                    public pictures_out::PuzzlePhotoSource,
                    public HelpReceiver {
 public:
  static constexpr const char* kGecHelpOperation = "GecHelp";
  static constexpr float kGecHelpSeconds = 2.0f;
  static constexpr float kScrollStep = 0.05f;
  static constexpr float kScrollSeconds = 0.2f;
  static constexpr float kOpacityDim = 0.82f;
  static constexpr int kTrayStep = 170;  // anchored distance between dealt pieces
  static constexpr const char* kNoCarrierLog = "puzzle: no chosen picture; back to the pictures";
  static constexpr const char* kNoTemplateLog = "puzzle: no piece template at ";

  engine::Ref<engine::AudioSource> _ses1;  // a piece seated
  engine::Ref<engine::AudioSource> _ses2;  // the board's buttons
  std::vector<engine::Ref<engine::GameObject>> ResimParca;
  int toplamresimParca = 0;
  engine::Ref<engine::GameObject> Sol;
  engine::Ref<engine::GameObject> Gorsel;
  engine::Ref<engine::GameObject> Sag;
  int KullanSayi = 0;
  int MaxKullanSayi = 2;
  std::vector<engine::Ref<engine::GameObject>> Masadakiler;
  std::vector<engine::Ref<engine::GameObject>> TumParcalar;
  engine::Ref<engine::GameObject> MoD;
  bool Oyunbitti = false;
  engine::Ref<engine::Text> ZamanText;
  engine::Ref<engine::GameObject> OyunSonuPanel;
  engine::Ref<engine::Image> ResimArka;
  engine::Ref<engine::GameObject> muzikobje;
  engine::Ref<engine::GameObject> KolaySistem, OrtaSistem, ZorSistem;
  int ResimNo = 0;
  int oyunzorluk = 0;
  int ResimID = 0;
  engine::RgbaF Renks{0.25f, 0.22f, 0.45f, 1.0f};
  std::string MapString;
  int HangiModSira = 0;
  int KolayKaldigimNokta = 0, OrtaKaldigimNokta = 0, ZorKaldigimNokta = 0;
  int anlikKDger = 0;
  int zamanO = 0;
  std::vector<engine::Ref<engine::GameObject>> ParcalarListes;
  int IlkTetikle = 0;
  int rasgele = 0;
  int GelenVeri = 0;
  engine::Ref<engine::GameObject> AskidakiObje;
  engine::Ref<engine::GameObject> HelpAnimasyonObje;
  float ParcaGelmeAraligi = 0.2f;
  int ParcaSayi = -1;
  int toplanan = 0;
  float VerilecekPuan = 0.0f;
  engine::Ref<ItemVeriTabani> VeriTabani;
  engine::Ref<BalonOlay> balonOlay;
  int Opaklik = 0;
  engine::Ref<engine::GameObject> Resim;
  bool hareketEt = false;
  engine::Ref<engine::Scrollbar> SolScrol, SagScrol;

  // --- the help (yardim.cpp) ---
  static constexpr int kNabizTicks = 30;
  static constexpr int kOdulReklamTicks = 20;
  static constexpr float kSeatDistance = 20.0f;
  static constexpr const char* kPulseParameter = "PlayA";
  static constexpr const char* kOturduOperation = "Oturdu";
  int NabizZaman = kNabizTicks;
  engine::Ref<engine::GameObject> OdulButtonu;
  int OdulReklamZamani = kOdulReklamTicks;
  float speed = 5.0f;
  float startTime = 0.0f;
  float journeyLength = 0.0f;
  engine::Ref<engine::GameObject> Bosta;
  engine::Ref<engine::GameObject> BostaIlkKonumOlsun;
  int HangiChildID = 0;
  bool YarimHareket = false;

  GameManager();
  void Awake() override;
  void Start() override;

  void SlotDoldur(int deger);
  void GecHelp();
  void OyunKonturolEtT();
  void SlottanMasaya(const engine::Ref<engine::GameObject>& orjinkonum, engine::Vec3 konum, bool Dogruyer);
  void MasadanMasaya(const engine::Ref<engine::GameObject>& konuma, engine::Vec3 konum, bool doguryer);
  void MasadanSlota(const engine::Ref<engine::GameObject>& tamkonum, engine::Vec3 konum);
  void OpaklikAyarla();
  void ButtonAsagiDown(int buttonID);
  void ButtonAsagiUp(int buttonID);

  void YardimEt() override;
  void Oturdu();
  void OdulluReklamGoster();
  void Update() override;
  // The help button's share of each clock tick: its re-enable countdown and its pulse.
  void YardimButonuTik();
  // The ad rhythm of a puzzle start: a fresh countdown, an interstitial every other start.
  void ReklamSayaciniYenile();
  // The cell the help piece flies to, or none.
  engine::GameObject* HedefHucre() const;

  // Points of a finished game by difficulty and rotation; 0 for other difficulties.
  static float Points(int difficulty, bool rotation);

  // What the photo of the finished puzzle needs.
  int PhotoPictureNumber() const override { return ResimID; }
  int PhotoDifficulty() const override { return oyunzorluk; }
  std::string PhotoTimerText() const override;
  std::shared_ptr<engine::Texture> PhotoPicture() const override;

 private:
  engine::Sequence Sayac();
  engine::Sequence Reveal();
  engine::Sequence Zamanlik(int butonid);
  bool SetUp();
  void BackToPictures(const std::string& why);
  engine::Ref<engine::GameObject> Tray(bool right) const { return right ? Sag : Sol; }
  std::shared_ptr<engine::Sprite> picture_;
  int scrollSequence_ = -1;
  bool setUp_ = false;
};
