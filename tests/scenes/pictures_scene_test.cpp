// The "Pictures" scene over a cache of saved colourings: which pictures get the small button of
// the child's own colouring, and what a tap on it or on the plain card chooses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/world.h"
#include "pictures_out/picture_files.h"
#include "platform/app_services.h"
#include "platform/image_io.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "puzzle/own_picture.h"
#include "scenes/puzzle_builders.h"
#include "shell/dont_load.h"
#include "shell/shell_names.h"
#include "support/temp_dir.h"

namespace {

using engine::GameObject;
using scenes::puzzle_scene::kOwnPictureButtonPrefix;
using scenes::puzzle_scene::kPictureButtonPrefix;

void SaveFlat(const std::filesystem::path& file, int side) {
  engine::Texture texture(side, side, "saved");
  ASSERT_TRUE(engine::App::WriteFile(file, engine::EncodePng(texture, engine::PngAlpha::Drop)));
}

class PicturesSceneTest : public ::testing::Test {
 protected:
  PicturesSceneTest() {
    engine::App::SetCacheDir(cache_);
    world.RegisterScene(shell::kPicturesScene, shell::kPicturesPosition, scenes::puzzle_scene::BuildPicturesScene);
  }

  void Enter() {
    world.LoadSceneNow(shell::kPicturesScene);
    world.RunSeconds(1.2);  // past the curtain
  }

  // A tap where the object is drawn, as a child's finger would land.
  void Tap(const std::string& name) {
    auto object = GameObject::Find(name);
    ASSERT_TRUE(object) << name;
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = engine::RectTransform::Require(*object).GetScreenCorners();
    const engine::Vec2 at{(corners[0].x + corners[2].x) * 0.5f, engine::Screen::FlipY((corners[0].y + corners[2].y) * 0.5f)};
    engine::InputFeed::TouchBegin(1, at);
    world.Frame();
    engine::InputFeed::TouchEnd(1);
    world.RunFrames(3);
  }

  static const DontLoad& Carrier() { return *GameObject::Find(shell::kMusicObject)->GetComponent<DontLoad>(); }

  engine::World world;

 private:
  testsupport::TempDir cache_{"cache"};
};

TEST_F(PicturesSceneTest, OnlyPicturesSavedColouredAndBoardReadyGetTheSecondButton) {
  const int side = static_cast<int>(puzzle::BoardPictureSize(1.0f).x);
  // Picture 2: a small crop and its board-size photo; picture 5: a small crop alone; picture 7:
  // a whole screen crop, the board's size by itself; picture 9: a damaged thumbnail; the others
  // were never coloured.
  SaveFlat(pictures_out::ThumbnailPath(1), 640);
  SaveFlat(pictures_out::PuzzlePicturePath(1), side);
  SaveFlat(pictures_out::ThumbnailPath(4), 640);
  SaveFlat(pictures_out::ThumbnailPath(6), 860);
  ASSERT_TRUE(engine::App::WriteFile(pictures_out::ThumbnailPath(8), "not a picture"));
  Enter();
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(GameObject::Find(kOwnPictureButtonPrefix + std::to_string(n)) != nullptr, n == 2 || n == 7) << n;
}

TEST_F(PicturesSceneTest, TheSecondButtonChoosesTheChildsColouringAndTheCardThePlainPicture) {
  SaveFlat(pictures_out::ThumbnailPath(1), 860);
  SaveFlat(pictures_out::PuzzlePicturePath(1), static_cast<int>(puzzle::BoardPictureSize(1.0f).x));
  Enter();
  const std::string own = kOwnPictureButtonPrefix + std::string("2");
  Tap(own);
  EXPECT_EQ(Carrier().ResimID, 2);
  EXPECT_TRUE(Carrier().ownColouring);
  EXPECT_TRUE(GameObject::Find(shell::kLevelsPanelObject)->activeInHierarchy());
  // The panel shows what will be played: the album's picture of the colouring.
  const auto* chosen = GameObject::Find(scenes::puzzle_scene::kChosenPictureName)->GetComponent<engine::Image>();
  ASSERT_TRUE(chosen->sprite);
  EXPECT_EQ(chosen->sprite->texture->width(), 860);

  engine::InputFeed::Key(engine::KeyCode::Escape, true);  // back to the list
  world.Frame();
  engine::InputFeed::Key(engine::KeyCode::Escape, false);
  world.RunFrames(3);
  Tap(kPictureButtonPrefix + std::string("2"));
  EXPECT_EQ(Carrier().ResimID, 2);
  EXPECT_FALSE(Carrier().ownColouring);
}

}  // namespace
