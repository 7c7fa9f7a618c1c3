// The game's own "Pictures" and "Puzzle" scenes in a test World, with a data folder of its own,
// a store in memory, and helpers to start a game and to press, drag and release as a child's
// mouse or finger would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "progress_fixture.h"
#include "puzzle/ana_konturol.h"
#include "puzzle/game_manager.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/slot.h"
#include "puzzle/surukle_birak.h"
#include "scenes/puzzle_builders.h"
#include "shell/dont_load.h"
#include "shell/menu_control.h"
#include "shell/shell_names.h"

namespace puzzletest {

using engine::GameObject;
using engine::Vec2;

// A drawn object's screen box, and how two boxes lie: for the checks that a piece is in sight.
struct Box {
  Vec2 lo, hi;
  bool Inside(const Box& outer) const {
    return lo.x >= outer.lo.x - 0.5f && lo.y >= outer.lo.y - 0.5f && hi.x <= outer.hi.x + 0.5f && hi.y <= outer.hi.y + 0.5f;
  }
  bool Meets(const Box& other) const {
    return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
  }
};

inline Box BoxOf(GameObject& object) {
  engine::Canvas::ForceUpdateCanvases();
  const auto c = engine::RectTransform::Require(object).GetScreenCorners();
  Box b{c[0], c[0]};
  for (const Vec2& p : c) {
    b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
    b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
  }
  return b;
}

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    engine::Settings::UseMemory();
    world.RegisterScene(shell::kMenuScene, shell::kMenuPosition, [] {});
    world.RegisterScene(shell::kPuzzleScene, shell::kPuzzlePosition, scenes::puzzle_scene::BuildPuzzleScene);
    world.RegisterScene(shell::kPicturesScene, shell::kPicturesPosition, scenes::puzzle_scene::BuildPicturesScene);
    engine::Random::Seed(7);
  }

  // Chooses the picture and difficulty as "Pictures" does, then opens the board.
  GameManager& Play(int picture, int difficulty, bool rotation = false) {
    engine::Settings::SetInt(MenuControl::kDonmeKey, rotation ? 1 : 0);
    if (!GameObject::Find(shell::kMusicObject)) world.LoadSceneNow(shell::kPicturesScene);
    auto* carrier = GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>();
    carrier->ResimID = picture;
    carrier->OyunKolaylik = difficulty;
    world.LoadSceneNow(shell::kPuzzleScene);
    world.Frame();
    return Board();
  }
  GameManager& Board() { return *GameObject::Find(puzzle::kGameManagerObject)->GetComponent<GameManager>(); }
  // Every piece shown, as after the reveal.
  void RevealAll() { world.RunSeconds(3.0); }

  Slot& SlotOf(int number) {
    GameObject* layout = Board().MoD->GetChild(Board().HangiModSira);
    return *layout->GetChild(number)->GetChild(0)->GetComponent<Slot>();
  }
  GameObject* Piece(int number) {
    for (const auto& p : Board().TumParcalar)
      if (p && p->GetComponent<SurukleBirak>()->Hafizasirano == number) return p.get();
    return nullptr;
  }

  static Vec2 Feed(Vec2 screen) { return {screen.x, engine::Screen::FlipY(screen.y)}; }
  static Vec2 Centre(GameObject& object) {
    engine::Canvas::ForceUpdateCanvases();
    const auto c = engine::RectTransform::Require(object).GetScreenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  void Press(Vec2 at) {
    engine::InputFeed::MouseMove(Feed(at));
    world.Frame();
    engine::InputFeed::MouseButton(0, true, Feed(at));
    world.Frame();
  }
  void MoveTo(Vec2 to, int steps = 6) {
    const Vec2 from = engine::Input::mousePosition().xy();
    for (int i = 1; i <= steps; ++i) {
      engine::InputFeed::MouseMove(Feed(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))));
      world.Frame();
    }
  }
  void Release() {
    engine::InputFeed::MouseButton(0, false, Feed(engine::Input::mousePosition().xy()));
    world.RunFrames(2);
  }
  // Pressed, held past the hold time, carried to `to` and let go there.
  void Carry(Vec2 from, Vec2 to) {
    Press(from);
    world.RunSeconds(0.3);
    MoveTo(to);
    Release();
  }
  void Tap(Vec2 at) {
    Press(at);
    Release();
  }

  DataFolder folder;
  engine::World world;
};

}  // namespace puzzletest
