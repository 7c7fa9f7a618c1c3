// A puzzle piece: its number, where it lies (tray, table, seated), lifting it, laying it down by
// the table rules, turning it by a tap, and its share of revealing the dealt pieces.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/types.h"
#include "platform/ui.h"

class GameManager;

class SurukleBirak : public engine::ComponentOf<SurukleBirak> {
 public:
  bool dragOnSurfaces = true;
  engine::Ref<engine::GameObject> m_DraggingIcon;
  engine::Rect m_DraggingPlane;
  engine::Ref<GameManager> Manager;
  int SiraNo = 0;  // 9999 while held
  bool MasaSlot = false;
  bool DogruYer = false;
  bool HelpObje = true;
  engine::Ref<engine::GameObject> canvass;
  engine::Ref<engine::Image> OrjinalResim;
  bool SagOrSol = false;  // home tray: false left, true right
  int Hafizasirano = 0;
  float PacaGelSpeed = 0.0f;
  engine::Vec3 globalMousePos;
  std::vector<engine::Ref<engine::GameObject>> Parcalist;
  int HangiID = 0;
  int GelenVeri = 0;

  static constexpr int kHeldNumber = 9999;

  SurukleBirak();
  void Start() override;

  void HareketOnce();
  void HarekettenSonra(engine::Vec3 Konum);
  void DonElle(const engine::Ref<engine::GameObject>& GelenObje);
  void AnimasyonBitti();
  void KapatAc(bool gelendeg);
  void SayiDus();
  // The help's operations: scale by difficulty, and turn upright then seat (SayacA).
  void Boyutlandir();
  void Donder(const engine::Ref<engine::GameObject>& DigerObtrans);
  void SetDraggedPosition(const engine::PointerEventData& data);

  // The lift scale of a difficulty; false for other difficulties (the scale is kept).
  static bool LiftScale(int difficulty, engine::Vec3& scale);

 private:
  engine::Sequence SayacParcalarGelsin();
  engine::Sequence SayacA(engine::Ref<engine::GameObject> DigerObtrans);
  int revealSequence_ = -1;
};

// Turns by whole quarters, so that an angle of exactly 0 can be tested.
float QuarterTurn(float degrees, int quarters);
