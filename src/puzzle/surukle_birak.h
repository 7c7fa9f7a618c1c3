// A puzzle piece: its number, where it lies (tray, table, seated), lifting it, laying it down by
// the table rules, turning it by a tap, and its share of revealing the dealt pieces.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/types.h"
#include "platform/ui.h"
#include "puzzle/piece_board.h"

class SurukleBirak : public engine::ComponentOf<SurukleBirak> {
 public:
  bool dragOnSurfaces = true;
  engine::Ref<engine::GameObject> m_DraggingIcon;
  engine::Rect m_DraggingPlane;
  BoardRef Manager;  // the board the piece belongs to
  int SiraNo = 0;  // 9999 while held
  bool MasaSlot = false;  // the piece lies on the table
  bool DogruYer = false;  // seated by the player
  bool HelpObje = true;  // a tap with rotation on also starts the reveal
  engine::Ref<engine::GameObject> canvass;  // parent of a held piece
  engine::Ref<engine::Image> OrjinalResim;  // the picture inside the piece
  bool SagOrSol = false;  // home tray: false left, true right
  int Hafizasirano = 0;  // piece number kept during a hold
  float PacaGelSpeed = 0.0f;  // seconds between reveals
  engine::Vec3 globalMousePos;
  std::vector<engine::Ref<engine::GameObject>> Parcalist;  // pieces the reveal walks
  int HangiID = 0;  // next piece to reveal
  int GelenVeri = 0;  // last "DonmeDeger" read

  static constexpr int kHeldNumber = 9999;
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakePixels = 12.0f;

  SurukleBirak();
  void Start() override;

  void HareketOnce();  // lift the piece
  void HarekettenSonra(engine::Vec3 Konum);  // let the piece go
  void DonElle(const engine::Ref<engine::GameObject>& GelenObje);  // a tap: turn the piece
  void AnimasyonBitti();  // help animation over: start the reveal
  void KapatAc(bool gelendeg);  // take taps or not
  void SayiDus();  // off the table
  // The help's operations: scale by difficulty, and turn upright then seat (SayacA).
  void Boyutlandir();  // help: scale by difficulty
  void Donder(const engine::Ref<engine::GameObject>& DigerObtrans);  // help: turn upright, then seat
  void SetDraggedPosition(const engine::PointerEventData& data);
  // Let go over a hole that is not its own (or turned over its own): the piece shakes its head.
  void NotHere();
  bool shaking() const { return shakeSequence_ >= 0; }

  // The lift scale of a difficulty; false for other difficulties (the scale is kept).
  static bool LiftScale(int difficulty, engine::Vec3& scale);

 private:
  engine::Sequence SayacParcalarGelsin();  // the reveal
  engine::Sequence SayacA(engine::Ref<engine::GameObject> DigerObtrans);  // the help flight
  int revealSequence_ = -1;
  engine::Sequence Shake();
  void StopShaking();
  int shakeSequence_ = -1;
  engine::Vec3 shakeFrom_;
};

// Turns by whole quarters, so that an angle of exactly 0 can be tested.
float QuarterTurn(float degrees, int quarters);
