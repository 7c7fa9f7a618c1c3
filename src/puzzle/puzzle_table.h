// The table beside the puzzle board: the pieces laid there, oldest first, and how many it holds.
// It is the one owner of that list; the board lays pieces on it, takes them off when they are
// seated or carried off by the help, and sends the oldest home when a new one comes to a full
// table. Everyone else only reads it.
#pragma once

#include <vector>

#include "platform/scene.h"

namespace puzzle {

class PuzzleTable {
 public:
  explicit PuzzleTable(int capacity) : capacity_(capacity) {}

  int Count() const { return static_cast<int>(pieces_.size()); }
  int Capacity() const { return capacity_; }
  bool Full() const { return Count() >= capacity_; }
  const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return pieces_; }
  bool Holds(const engine::GameObject* piece) const;

  // The piece now lies on the table, newest; laying one that is there already changes nothing.
  void Lay(const engine::Ref<engine::GameObject>& piece);
  // The piece has left the table; nothing happens for a piece that was not on it.
  void Take(const engine::GameObject* piece);
  // Takes the piece that has lain there longest off the table and hands it back, for its tray;
  // none on an empty table.
  engine::Ref<engine::GameObject> SendOldestHome();

 private:
  void DropGone();
  int capacity_;
  std::vector<engine::Ref<engine::GameObject>> pieces_;
};

}  // namespace puzzle
