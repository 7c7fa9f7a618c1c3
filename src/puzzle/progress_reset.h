// Starting the game's progress over, as a parent asks in the parents' corner: every puzzle's
// stars, the level and its experience, the points not yet counted and the next cutting of each
// difficulty go back to a fresh installation's. Colourings, photos, the language and the other
// settings stay, and so does the player's number on the game server.
#pragma once

namespace puzzle {

void IlerlemeyiSifirla();

}  // namespace puzzle
