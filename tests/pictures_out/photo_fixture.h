// A colouring screen in miniature, drawn by the headless renderer so that captures read real
// pixels: the drawing camera with its zoom, two catalogue pictures under "Shapes" on a canvas
// that camera draws, an interface square over the picture, the photo component on "Canvas" with
// its flash, a stand-in balloon controller, and the shell's "Scripts" and curtain. "Album" is
// an empty scene to return to.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/camera_zoom.h"
#include "engine/render/renderer.h"
#include "engine/world.h"
#include "pictures_out/picture_files.h"
#include "pictures_out/puzzle_photo_source.h"
#include "pictures_out/resimcek.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/config.h"
#include "platform/gallery.h"
#include "platform/image_io.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "scenes/menu_builders.h"
#include "scenes/photo_builders.h"
#include "shell/shell_names.h"
#include "support/colouring_fixture.h"
#include "support/temp_dir.h"

namespace phototest {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;
using engine::Rgba32;
using engine::Vec2;
using Norvale::Tintcraft::Logic::CameraZoom;

inline constexpr Rgba32 kTopLeft{230, 30, 30, 255};
inline constexpr Rgba32 kTopRight{30, 30, 230, 255};
inline constexpr Rgba32 kBottomLeft{30, 200, 30, 255};
inline constexpr Rgba32 kBottomRight{240, 220, 20, 255};
inline constexpr Rgba32 kInterfaceColour{255, 0, 255, 255};
inline constexpr Vec2 kPictureSize{600.0f, 400.0f};  // reference pixels, centred on the screen
inline constexpr const char* kProduct = "Photo Album Test";
inline constexpr const char* kShutterClip = "shutter";
inline constexpr int kOpenPicture = 1;
inline constexpr double kCurtainLifts = 0.6;  // seconds from a scene's start to a clear view

// Stands in for the balloon controller on "Canvas": records what it is asked for.
class BalloonStandIn : public engine::ComponentOf<BalloonStandIn> {
 public:
  BalloonStandIn() { RegisterOperation("BalonGelsin", &BalloonStandIn::BalonGelsin); }
  void BalonGelsin(int id) { requests.push_back(id); }
  std::vector<int> requests;
};

// Stands in for the puzzle board.
class PuzzleStandIn : public engine::ComponentOf<PuzzleStandIn>, public pictures_out::PuzzlePhotoSource {
 public:
  int PhotoPictureNumber() const override { return picture; }
  int PhotoDifficulty() const override { return difficulty; }
  std::string PhotoTimerText() const override { return timer; }
  std::shared_ptr<engine::Texture> PhotoPicture() const override { return texture; }
  int picture = 7;
  int difficulty = 2;
  std::string timer = "01:05";
  std::shared_ptr<engine::Texture> texture;
};

// Four flat quadrants, large enough that the filtering at their borders stays at the borders.
inline std::shared_ptr<engine::Texture> Quadrants(int width, int height) {
  auto t = std::make_shared<engine::Texture>(width, height, "quadrants");
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, top = y >= height / 2;
      t->SetPixel(x, y, top ? (right ? kTopRight : kTopLeft) : (right ? kBottomRight : kBottomLeft));
    }
  t->Apply();
  return t;
}

inline bool Near(Rgba32 a, Rgba32 b) {
  const auto close = [](int p, int q) { return p - q <= 3 && q - p <= 3; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(e.path());
  return out;
}

class PhotoTest : public ::testing::Test {
 protected:
  PhotoTest() {
    savedConfig_ = engine::CurrentConfig();
    engine::Config config = savedConfig_;
    config.productName = kProduct;
    engine::SetCurrentConfig(config);
    fs::create_directories(cacheDir());
    engine::App::SetCacheDir(cacheDir());
    engine::App::SetDataDir(dir_ / "data");
    engine::Gallery::SetPicturesDir(dir_ / "pictures");
    renderer_ = engine::Renderer::CreateHeadless(world);
    world.RegisterScene(shell::kColoringScene, shell::kColoringPosition, [this] { BuildColoring(); });
    world.RegisterScene(shell::kAlbumScene, shell::kAlbumPosition, [] { scenes::menu::BuildScripts(); });
  }
  ~PhotoTest() override { engine::SetCurrentConfig(savedConfig_); }

  // Builds the screen, runs its first frame and waits for the curtain to lift.
  void Open() {
    world.LoadSceneNow(shell::kColoringScene);
    registry->lastSelectedShape = kOpenPicture;  // as the album leaves it
    world.Frame();
    shownAt = world.time();
    world.RunSeconds(kCurtainLifts);
  }

  // Frames until `done` holds or `seconds` of game time pass; whether it held.
  template <class F>
  bool RunUntil(F done, double seconds = 5.0) {
    const double end = world.time() + seconds;
    while (!done()) {
      if (world.time() > end) return false;
      world.Frame();
    }
    return true;
  }

  // Moves the open picture by `offset` reference pixels from the centre.
  void MovePicture(Vec2 offset) {
    auto* shapes = GameObject::Find(Norvale::Tintcraft::Logic::kShapesObject).get();
    engine::RectTransform::Require(*shapes->GetChild(kOpenPicture)).SetAnchoredPosition(offset);
  }

  fs::path cacheDir() const { return dir_ / "cache"; }
  fs::path album() const { return dir_ / "pictures" / kProduct; }
  fs::path thumbnail() const { return pictures_out::ThumbnailPath(kOpenPicture); }
  bool interfaceShown() const { return interface_->activeSelf(); }
  std::vector<int>& balloons() { return balloons_->requests; }

  engine::World world;
  double shownAt = 0.0;  // game time of the screen's first frame
  Resimcek* photo = nullptr;
  engine::Camera* drawCamera = nullptr;
  CameraZoom* zoom = nullptr;
  Norvale::Tintcraft::Logic::ShapesManager* registry = nullptr;
  engine::Image* flash = nullptr;

 private:
  void BuildColoring() {
    scenes::menu::BuildScripts();
    scenes::menu::BuildCurtain();

    auto cameraObject = GameObject::Create("MiddleCamera");
    drawCamera = cameraObject->AddComponent<engine::Camera>();
    drawCamera->backgroundColor = engine::RgbaF::White();
    zoom = cameraObject->AddComponent<CameraZoom>();
    zoom->targetCamera = drawCamera;

    registry = GameObject::Create(shell::kShapesManagerObject)->AddComponent<Norvale::Tintcraft::Logic::ShapesManager>();
    auto catalogue = GameObject::Create(shell::kShapesCanvasObject);
    auto* drawn = catalogue->AddComponent<engine::Canvas>();
    drawn->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    drawn->worldCamera = drawCamera;
    auto shapes = GameObject::Create(Norvale::Tintcraft::Logic::kShapesObject, catalogue);
    scenes::menu::Stretch(*shapes);
    for (int i = 0; i < 2; ++i) {
      auto picture = GameObject::Create("Picture " + std::to_string(i), shapes);
      scenes::menu::Place(*picture, {0.5f, 0.5f}, kPictureSize, {0.0f, 0.0f});
      const auto texture = Quadrants(60, 40);
      scenes::menu::AddImage(*picture, engine::Sprite::Create(texture, {0, 0, 60, 40}));
      picture->SetActive(i == kOpenPicture);
    }

    auto canvas = scenes::menu::BuildUiCanvas(shell::kCanvasObject, 10);
    interface_ = GameObject::Create("Interface", canvas);
    scenes::menu::Place(*interface_, {0.5f, 0.5f}, {200.0f, 200.0f}, {0.0f, 0.0f});
    scenes::menu::AddImage(*interface_, nullptr).color = {1.0f, 0.0f, 1.0f, 1.0f};
    GameObject::Create(scenes::coloring::kPenSizeObject, canvas);
    balloons_ = canvas->AddComponent<BalloonStandIn>();

    scenes::coloring::Board board;
    board.canvas = canvas;
    board.drawCamera = drawCamera;
    photo = scenes::photo::AddPhotoTaker(board, interface_).get();
    flash = photo->FlasResim.get();
    flash->gameObject().GetComponent<engine::AudioSource>()->clip = engine::AudioClip::Silent(kShutterClip, 0.3f);
  }

  engine::Config savedConfig_;
  testsupport::TempDir dir_{"photo"};
  std::unique_ptr<engine::Renderer> renderer_;
  Ref<GameObject> interface_;
  BalloonStandIn* balloons_ = nullptr;
};

}  // namespace phototest
