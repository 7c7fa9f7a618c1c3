// The game's own "Album" and "Coloring" scenes in a test World, with the class-wide state of
// their components as at the start of an app run, a store in memory, and mouse input fed
// through the World's frame loop as a child's taps would come.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/draw_canvas.h"
#include "colouring/shapes_table.h"
#include "colouring/table_shape.h"
#include "drawing_board/board_fixture.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "scenes/catalogue.h"
#include "shell/audio_sources.h"
#include "shell/shell_names.h"

namespace scenetest {

using namespace Norvale::Tintcraft::Logic;
using engine::GameObject;
using engine::Vec2;

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    world.RegisterScene(shell::kMenuScene, shell::kMenuPosition, [] {});
    world.RegisterScene(shell::kAlbumScene, shell::kAlbumPosition, scenes::catalogue::BuildAlbumScene);
    world.RegisterScene(shell::kColoringScene, shell::kColoringPosition, scenes::catalogue::BuildColoringScene);
  }

  // Loads the scene and lets its first frames run.
  void Enter(const std::string& scene, double seconds = 0.1) {
    world.LoadSceneNow(scene);
    world.RunSeconds(seconds);
  }

  // Screen points, origin bottom-left; the input feed counts from the top.
  static Vec2 Feed(Vec2 screen) { return {screen.x, engine::Screen::FlipY(screen.y)}; }
  void Tap(Vec2 screen) {
    engine::InputFeed::MouseMove(Feed(screen));
    world.Frame();
    engine::InputFeed::MouseButton(0, true, Feed(screen));
    world.Frame();
    engine::InputFeed::MouseButton(0, false, Feed(screen));
    world.RunFrames(3);
  }

  // Where an object of the user interface is drawn, as screen points.
  static engine::Rect ScreenRect(GameObject& object) {
    engine::Canvas::ForceUpdateCanvases();
    const auto c = engine::RectTransform::Require(object).GetScreenCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
  }

  // By name or by path from a root, shown or hidden.
  bool Exists(const std::string& nameOrPath) const {
    bool found = false;
    for (const auto& root : world.roots())
      root->Walk(true, [&](const GameObject& o) {
        found = found || o.name() == nameOrPath || o.Path() == nameOrPath;
        return !found;
      });
    return found;
  }

  GameManager& Board() { return *GameObject::Find(GameManager::kObjectName)->GetComponent<GameManager>(); }
  Tool& ToolNamed(const std::string& name) { return *GameObject::Find(name)->GetComponent<Tool>(); }

  engine::World world;
};

}  // namespace scenetest
