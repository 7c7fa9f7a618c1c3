// Scene registration: build positions follow the road a child takes through the game. "Next
// picture" in the puzzle loads position 2 by number, so the positions are fixed here for every
// scene, also for those whose builders come with their screens:
//   0 the start-up logo, 1 "Menu", 2 "Puzzle", 3 "Pictures", 4 "Album", 5 "Coloring".
#include "scenes/scene_list.h"

#include <string_view>

#include "pictures_out/picture_files.h"
#include "platform/scene.h"
#include "scenes/catalogue.h"
#include "scenes/demo_scene.h"
#include "scenes/menu_builders.h"
#include "scenes/puzzle_builders.h"
#include "shell/shell_names.h"

namespace scenes {

static_assert(std::string_view(kStartScene) == shell::kLogoScene);

void RegisterAll() {
  // Before any scene reads the album's pictures: a save cut short by a kill is finished, or its
  // pictures taken back, so that the album and the store agree.
  pictures_out::FinishInterruptedSaves(catalogue::kPictureCount);
  engine::SceneManager::Register(kStartScene, shell::kLogoPosition, menu::BuildLogoScene);
  engine::SceneManager::Register(shell::kMenuScene, shell::kMenuPosition, menu::BuildMenuScene);
  engine::SceneManager::Register(shell::kPuzzleScene, shell::kPuzzlePosition, puzzle_scene::BuildPuzzleScene);
  engine::SceneManager::Register(shell::kPicturesScene, shell::kPicturesPosition, puzzle_scene::BuildPicturesScene);
  engine::SceneManager::Register(shell::kAlbumScene, shell::kAlbumPosition, catalogue::BuildAlbumScene);
  engine::SceneManager::Register(shell::kColoringScene, shell::kColoringPosition, catalogue::BuildColoringScene);
  // Developers only: every widget and stroke kind on one screen. Last, after the game's scenes.
  engine::SceneManager::Register(kDemoScene, 100, BuildDemo);
}

}  // namespace scenes
