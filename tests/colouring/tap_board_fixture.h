// The drawing board with the colouring pieces around it, as the colouring screen has them:
// tap-to-colour pictures showing small line art, the stored fills on "Canvas", pan and zoom on
// the drawing camera, and the lasting drawing canvas. Derived fixtures add more (the tool ring)
// or seed the settings store before the screen starts.
#pragma once

#include <string>
#include <vector>

#include "colouring/boyan_obje.h"
#include "colouring/camera_drag.h"
#include "colouring/camera_zoom.h"
#include "colouring/data_manager.h"
#include "colouring/draw_canvas.h"
#include "drawing_board/board_fixture.h"
#include "platform/settings_store.h"
#include "scenes/coloring_camera_builders.h"
#include "support/picture_fixture.h"

namespace taptest {

using namespace boardtest;

// 10 x 9 pixels: a black line down column 4 parts a white region of 4 columns from one of 5.
inline const std::vector<std::string> kLineArt(9, "....#.....");
inline constexpr int kArtWidth = 10;
inline constexpr int kArtHeight = 9;
inline constexpr Vec2 kPictureSize{1000.0f, 900.0f};  // the board's picture rect, in screen pixels
inline constexpr RgbaF kRed{1.0f, 0.0f, 0.0f, 1.0f};

class TapBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    Seed();
    {
      engine::BuildScope hold;
      built = board::BuildDrawingBoard(Art());
      board::AddTapToColour(built);
      board::AddCameraControls(built);
      AddMore();
    }
    shapes().lastSelectedShape = OpenedPicture();  // as the album leaves it
    world.Frame();
  }

  // The store as the screen finds it when it starts.
  virtual void Seed() {}
  virtual void AddMore() {}
  virtual int OpenedPicture() { return 0; }

  board::BoardArt Art() override {
    board::BoardArt art = BoardTest::Art();
    art.pictures.clear();
    for (int i = 0; i < 3; ++i) {
      auto picture = Picture("Picture " + std::to_string(i + 1), false);
      picture->GetComponent<engine::Image>()->sprite =
          engine::Sprite::Create(testsupport::Picture(kLineArt), {0, 0, kArtWidth, kArtHeight});
      board::MakeTapToColour(*picture);
      art.pictures.push_back(picture);
    }
    art.tools[kCan].contents[0].gradient = engine::Gradient::Solid(kRed);
    return art;
  }

  GameObject& painted() { return picture(shapes().lastSelectedShape); }
  engine::Texture& texture() { return *painted().GetComponent<engine::Image>()->sprite->texture; }
  // The picture on screen as text art (see picture_fixture.h).
  std::vector<std::string> Shown() { return testsupport::Art(texture()); }
  DataManager& data() { return *built.canvas->GetComponent<DataManager>(); }
  engine::Camera& camera() { return *built.drawCamera; }

  // The screen point over texture point (x, y) of the picture on screen, unpanned and unzoomed.
  static Vec2 OnScreen(float x, float y) {
    return {kCentre.x + (x / kArtWidth - 0.5f) * kPictureSize.x, kCentre.y + (y / kArtHeight - 0.5f) * kPictureSize.y};
  }
  void TapAt(float x, float y) { Tap(OnScreen(x, y)); }

  // What leaving and saving does: the menu sends the save to "Canvas".
  void Save() { built.canvas->SendMessage(DataManager::kSaveHistoryOperation); }
  // Opening the picture afresh: its texture as shipped, then the screen's load and replay.
  void Reopen() {
    texture().SetPixels32(testsupport::Picture(kLineArt)->GetPixels32());
    texture().Apply();
    data().LoadHistory();
    world.Frame();
  }
};

}  // namespace taptest
