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
#include "puzzle/piece_board.h"
#include "puzzle/puzzle_table.h"

class ItemVeriTabani;
class BalonOlay;

class GameManager : public engine::ComponentOf<GameManager>,
                    public pictures_out::PuzzlePhotoSource,
                    public HelpReceiver,
                    public PieceBoard {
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
  std::vector<engine::Ref<engine::GameObject>> ResimParca;  // piece templates, by number
  int toplamresimParca = 0;  // pieces in this game
  engine::Ref<engine::GameObject> Sol;  // left tray
  engine::Ref<engine::GameObject> Gorsel;  // the table
  engine::Ref<engine::GameObject> Sag;  // right tray
  std::vector<engine::Ref<engine::GameObject>> TumParcalar;  // every dealt piece
  engine::Ref<engine::GameObject> MoD;  // this difficulty's board
  bool Oyunbitti = false;  // the last piece is in
  engine::Ref<engine::Text> ZamanText;  // the clock
  engine::Ref<engine::GameObject> OyunSonuPanel;  // end-of-game panel
  engine::Ref<engine::Image> ResimArka;  // the picture behind the board
  engine::Ref<engine::GameObject> muzikobje;  // the carrier "Music"
  engine::Ref<engine::GameObject> KolaySistem, OrtaSistem, ZorSistem;  // boards: easy, medium, hard
  int ResimNo = 0;  // picture number of the progress record
  int oyunzorluk = 0;  // difficulty 1..3
  int ResimID = 0;  // picture number for file names
  engine::RgbaF Renks{0.25f, 0.22f, 0.45f, 1.0f};  // piece outline colour
  std::string MapString;  // folder of the cutting
  int HangiModSira = 0;  // which cutting, 0..3
  int KolayKaldigimNokta = 0, OrtaKaldigimNokta = 0, ZorKaldigimNokta = 0;  // stored cutting counters
  int anlikKDger = 0;  // counter stored for next game
  int zamanO = 0;  // seconds on the clock
  std::vector<engine::Ref<engine::GameObject>> ParcalarListes;  // pieces waiting to be revealed
  int IlkTetikle = 0;  // >0: deal all visible, no reveal
  int rasgele = 0;  // quarter turns of the piece being dealt
  int GelenVeri = 0;  // last "DonmeDeger" read
  engine::Ref<engine::GameObject> AskidakiObje;  // piece held back
  engine::Ref<engine::GameObject> HelpAnimasyonObje;  // help animation before the reveal
  float ParcaGelmeAraligi = 0.2f;  // seconds between reveals
  int ParcaSayi = -1;  // last revealed index
  int toplanan = 0;  // pieces seated
  float VerilecekPuan = 0.0f;  // this game's points
  engine::Ref<ItemVeriTabani> VeriTabani;  // progress store
  engine::Ref<BalonOlay> balonOlay;  // balloons
  int Opaklik = 0;  // see-through toggle, 0 or 1
  engine::Ref<engine::GameObject> Resim;  // shown with the see-through toggle
  bool hareketEt = false;  // a tray scroll button is held
  engine::Ref<engine::Scrollbar> SolScrol, SagScrol;  // tray scroll bars

  // --- the help (yardim.cpp) ---
  static constexpr int kNabizTicks = 30;
  static constexpr int kOdulReklamTicks = 20;
  static constexpr float kSeatDistance = 20.0f;
  static constexpr const char* kPulseParameter = "PlayA";
  static constexpr const char* kOturduOperation = "Oturdu";
  int NabizZaman = kNabizTicks;  // ticks until the help button pulses
  engine::Ref<engine::GameObject> OdulButtonu;  // the help button
  int OdulReklamZamani = kOdulReklamTicks;  // ticks until the help button is back
  float speed = 5.0f;
  float startTime = 0.0f;
  float journeyLength = 0.0f;
  engine::Ref<engine::GameObject> Bosta;  // the piece the help flies
  engine::Ref<engine::GameObject> BostaIlkKonumOlsun;  // the help flight's start
  int HangiChildID = 0;  // board's active cutting
  bool YarimHareket = false;  // the help piece is flying

  // The table, as the pieces and the help see it; the table itself changes it.
  int KullanSayi() const { return masa_.Count(); }  // pieces on the table
  int MaxKullanSayi() const { return masa_.Capacity(); }  // how many the table holds
  const std::vector<engine::Ref<engine::GameObject>>& Masadakiler() const { return masa_.Pieces(); }  // oldest first

  GameManager();
  void Awake() override;
  void Start() override;

  void SlotDoldur(int deger);  // deal the pieces
  void GecHelp();  // end the help
  void OyunKonturolEtT() override;  // a piece is in: count it, end at the last
  // Tray to table: a full table first sends its oldest piece home.
  void SlottanMasaya(const engine::Ref<engine::GameObject>& orjinkonum, engine::Vec3 konum, bool Dogruyer) override;
  void MasadanMasaya(const engine::Ref<engine::GameObject>& konuma, engine::Vec3 konum, bool doguryer) override;  // table to table
  // Back home: to the bottom of its tray, which scrolls to show it.
  void MasadanSlota(const engine::Ref<engine::GameObject>& tamkonum, engine::Vec3 konum) override;
  void OpaklikAyarla();  // see-through toggle
  void ButtonAsagiDown(int buttonID);  // tray scroll pressed
  void ButtonAsagiUp(int buttonID);  // tray scroll released

  void YardimEt() override;  // help: fly a piece in
  void Oturdu() override;  // the help piece is seated
  void OdulluReklamGoster();  // show the rewarded ad
  void Update() override;
  // The help button's share of each clock tick: its re-enable countdown and its pulse.
  void YardimButonuTik();  // help button tapped
  // The ad rhythm of a puzzle start: a fresh countdown, an interstitial every other start.
  void ReklamSayaciniYenile();  // restart the ad countdown
  // The cell the help piece flies to, or none.
  engine::GameObject* HedefHucre() const;  // the help piece's cell

  // Points of a finished game by difficulty and rotation; 0 for other difficulties.
  static float Points(int difficulty, bool rotation);

  // What the photo of the finished puzzle needs.
  int PhotoPictureNumber() const override { return ResimID; }
  int PhotoDifficulty() const override { return oyunzorluk; }
  std::string PhotoTimerText() const override;

  // What the pieces and slots ask of their board.
  int Difficulty() const override { return oyunzorluk; }
  const std::vector<engine::Ref<engine::GameObject>>& WaitingPieces() const override { return ParcalarListes; }
  puzzle::PuzzleTable& Table() override { return masa_; }
  std::shared_ptr<engine::Texture> PhotoPicture() const override;

 private:
  engine::Sequence Sayac();  // the clock
  engine::Sequence Reveal();
  engine::Sequence Zamanlik(int butonid);  // tray scroll while held
  bool SetUp();
  // Where a piece let go at `wanted` lies: moved the least that puts all of it on the table.
  engine::Vec3 OnTheTable(engine::GameObject& piece, engine::Vec3 wanted) const;
  void BackToPictures(const std::string& why);
  engine::Ref<engine::GameObject> Tray(bool right) const { return right ? Sag : Sol; }
  std::shared_ptr<engine::Sprite> picture_;
  int scrollSequence_ = -1;
  static constexpr int kTableCapacity = 2;
  puzzle::PuzzleTable masa_{kTableCapacity};
  bool setUp_ = false;
};
