// What a piece and a slot ask of the board they belong to: its difficulty, the pieces still to
// be revealed, its table and the moves onto it and back home, and word of a seated piece. The
// puzzle's GameManager implements it; pieces and slots depend on this, not on the board, so
// that the board can depend on them.
#pragma once

#include <vector>

#include "platform/scene.h"
#include "platform/types.h"
#include "puzzle/puzzle_table.h"

class PieceBoard {
 public:
  virtual ~PieceBoard() = default;
  virtual int Difficulty() const = 0;
  virtual const std::vector<engine::Ref<engine::GameObject>>& WaitingPieces() const = 0;
  virtual puzzle::PuzzleTable& Table() = 0;
  // Tray to table, table to table, table back to the home tray (the pieces' table moves).
  virtual void SlottanMasaya(const engine::Ref<engine::GameObject>& orjinkonum, engine::Vec3 konum, bool Dogruyer) = 0;
  virtual void MasadanMasaya(const engine::Ref<engine::GameObject>& konuma, engine::Vec3 konum, bool doguryer) = 0;
  virtual void MasadanSlota(const engine::Ref<engine::GameObject>& tamkonum, engine::Vec3 konum) = 0;
  virtual void OyunKonturolEtT() = 0;  // a piece is in
  virtual void Oturdu() = 0;  // the help piece is upright: seat it
};

// A weak handle on a piece's board: reads as none once the board is gone.
class BoardRef {
 public:
  BoardRef() = default;
  BoardRef(std::nullptr_t) {}
  template <class Board>
    requires std::is_base_of_v<engine::Component, Board> && std::is_base_of_v<PieceBoard, Board>
  BoardRef(Board* board) : board_(static_cast<engine::Component*>(board)) {}
  PieceBoard* get() const { return dynamic_cast<PieceBoard*>(board_.get()); }
  PieceBoard* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

  // The board on the scene object "GameManager", or none.
  static BoardRef Find();

 private:
  explicit BoardRef(engine::Component* board) : board_(board) {}
  engine::Ref<engine::Component> board_;
};
