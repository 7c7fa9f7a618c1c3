// Names of the colouring screen that other game folders use. A leaf header, so any game folder
// may include it.
#pragma once

namespace colouring {

// Colouring-time experience not yet given to the level bar (float), written by BoyamaZaman and
// handed on by the menu.
inline constexpr const char* kArtiVerilecekExpKey = "ArtiVerilecekExp";

}  // namespace colouring
