// The carrier "Music" of the chosen puzzle picture and difficulty, which outlives its scene. A
// later visit to the scene that made it brings copies, which go at once.
#pragma once

#include <vector>

#include "platform/scene.h"

class DontLoad : public engine::ComponentOf<DontLoad> {
 public:
  int ResimID = 0;       // picture id: the puzzle picture number chosen in "Pictures"
  int OyunKolaylik = 1;  // game ease: 1 easy, 2 medium, 3 hard
  bool ownColouring = false;  // the puzzle is cut from the child's saved colouring of the picture

  // Survivors are listed before a new scene's objects, so the carrier that keeps the choices
  // is the one that stays.
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> Dontloadobje;  // "don't-load objects": carriers found at creation
  std::vector<engine::Ref<engine::GameObject>> Obje;          // everything tagged "Music" then
};
