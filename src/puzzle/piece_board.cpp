// Finding the board a piece or slot belongs to.
#include "puzzle/piece_board.h"

#include "puzzle/puzzle_names.h"

BoardRef BoardRef::Find() {
  auto object = engine::GameObject::Find(puzzle::kGameManagerObject);
  if (!object) return {};
  for (engine::Component* c : object->GetComponents<engine::Component>())
    if (dynamic_cast<PieceBoard*>(c) != nullptr) return BoardRef(c);
  return {};
}
