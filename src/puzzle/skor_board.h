// The best-players board, a panel of "Menu": registers the player on the game server the first
// time it opens, then lists the best players with the player's own row coloured, and the own
// rank and row below when the player is not among them. A spinner turns while it waits; a
// picture says "no connection" when the server cannot be reached.
#pragma once

#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/types.h"
#include "platform/ui.h"

// One row of the board: rank, level and name.
class PlayerSkorBilgi : public engine::ComponentOf<PlayerSkorBilgi> {
 public:
  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> NameText;
};

class SkorBoard : public engine::ComponentOf<SkorBoard> {
 public:
  engine::Ref<engine::GameObject> OyuncuListeKonum;  // the list's content
  engine::Ref<engine::GameObject> Oyuncum;           // the row template
  std::string PlayerName;
  int A = 0, B = 1, C = 2, D = 3;
  engine::Ref<engine::Scrollbar> Bars;
  engine::Ref<engine::GameObject> PlayerDetayliGornum;  // holder of the own row
  engine::RgbaF KendiRengim{1.0f, 0.84f, 0.25f, 1.0f};  // colour of the player's own rows
  bool ToplistedeVarmi = false;  // the player is in this list
  // Shown while a request is under way, and when the server cannot be reached.
  engine::Ref<engine::GameObject> Bekleme;  // the waiting sign
  engine::Ref<engine::GameObject> BaglantiYok;  // the no-connection sign

  SkorBoard();

  void OnEnable() override;

  void OyuncuEkle();  // register the player
  void SkorlariCek();  // refresh the list
  void KendiKonumunuSorgula();  // ask for the player's rank

 private:
  int ToplamID = 0;  // player count from the server
  std::vector<std::string> GelenVeriA;  // the last answer's fields
  int sitedenGelneSiraNo = 0;  // the player's rank from the server, plus 1

  engine::Sequence ToplamOyuncuSayisi();  // ask for the player count
  engine::Sequence OyuncuEkleniyor();  // registration
  engine::Sequence InternetKonturol();  // connectivity check
  engine::Sequence VerileriTopla();  // read the best players
  engine::Sequence SiraniKontrurolEt();  // the player's rank
  engine::Sequence KendiBilgilerineBak();  // the player's own row

  // A copy of the row template under `parent`, with its three texts.
  engine::GameObject* AddRow(const engine::Ref<engine::GameObject>& parent, const std::string& rank,
                             const std::string& level, const std::string& name, bool own);
  void Waiting(bool waiting);
  void SizeBar();
  bool RegisterAgainIfForgotten(const engine::HttpRequest& answer);

  bool registeredAgain_ = false;  // in this opening
};

// Turns its object about the view axis, for the board's spinner.
class Spinner : public engine::ComponentOf<Spinner> {
 public:
  float degreesPerSecond = -240.0f;
  void Update() override;
};
