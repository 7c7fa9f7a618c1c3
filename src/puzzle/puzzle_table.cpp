// The table's list: laying, taking and sending the oldest home.
#include "puzzle/puzzle_table.h"

#include <algorithm>

namespace puzzle {

// A piece destroyed with its scene is no longer on any table.
void PuzzleTable::DropGone() {
  std::erase_if(pieces_, [](const engine::Ref<engine::GameObject>& p) { return !p; });
}

bool PuzzleTable::Holds(const engine::GameObject* piece) const {
  return piece != nullptr && std::any_of(pieces_.begin(), pieces_.end(), [&](const auto& p) { return p.get() == piece; });
}

void PuzzleTable::Lay(const engine::Ref<engine::GameObject>& piece) {
  DropGone();
  if (piece && !Holds(piece.get())) pieces_.push_back(piece);
}

void PuzzleTable::Take(const engine::GameObject* piece) {
  std::erase_if(pieces_, [&](const engine::Ref<engine::GameObject>& p) { return !p || p.get() == piece; });
}

engine::Ref<engine::GameObject> PuzzleTable::SendOldestHome() {
  DropGone();
  if (pieces_.empty()) return nullptr;
  engine::Ref<engine::GameObject> oldest = pieces_.front();
  pieces_.erase(pieces_.begin());
  return oldest;
}

}  // namespace puzzle
