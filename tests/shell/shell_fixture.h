// A World with the play scenes registered from small builders, a fresh settings store and app
// state, and helpers to enter a scene and to press the back key.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/config.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "scenes/menu_builders.h"
#include "shell/shell_links.h"
#include "shell/shell_names.h"

namespace shelltest {

// Stands in for the level bar: records what it is handed.
class LevelBarStandIn : public engine::ComponentOf<LevelBarStandIn>, public shell::ExperienceReceiver {
 public:
  void ButtonExpVer(float gelenExp) override { received.push_back(gelenExp); }
  static inline std::vector<float> received;
};

// Builds the level bar with its two display children, tagged as the real one is.
inline engine::Ref<engine::GameObject> BuildLevelBar() {
  auto bar = engine::GameObject::Create("Level Bar");
  bar->SetTag(shell::kLevelCanvasTag);
  bar->AddComponent<LevelBarStandIn>();
  engine::GameObject::Create("Level Number", bar);
  engine::GameObject::Create("Level Fill", bar);
  return bar;
}

class ShellTest : public ::testing::Test {
 protected:
  using Builder = std::function<void()>;

  ShellTest() {
    LevelBarStandIn::received.clear();
    savedConfig_ = engine::CurrentConfig();
  }
  ~ShellTest() override { engine::SetCurrentConfig(savedConfig_); }

  // Registers every play scene at its build position. A scene's builder is `extra[name]` run
  // after "Scripts" and the curtain, which every scene has.
  void RegisterScenes(std::map<std::string, Builder> extra = {}) {
    const std::pair<const char*, int> scenes[] = {
        {shell::kLogoScene, shell::kLogoPosition},         {shell::kMenuScene, shell::kMenuPosition},
        {shell::kPuzzleScene, shell::kPuzzlePosition},     {shell::kPicturesScene, shell::kPicturesPosition},
        {shell::kAlbumScene, shell::kAlbumPosition},       {shell::kColoringScene, shell::kColoringPosition}};
    for (const auto& [name, position] : scenes) {
      Builder more = extra.count(name) ? extra[name] : Builder{};
      std::string scene = name;
      world.RegisterScene(name, position, [this, scene, more] {
        ++builds[scene];
        MenuControl& menu = scenes::menu::BuildScripts();
        menu._ses->clip = engine::AudioClip::Silent(kClick, 0.1f);
        scenes::menu::BuildCurtain();
        if (more) more();
      });
    }
  }

  // Loads the scene and runs its first frame (the scene-start arrangement).
  void Enter(const std::string& scene) {
    world.LoadSceneNow(scene);
    world.Frame();
  }

  MenuControl& Menu() { return *engine::GameObject::Find(shell::kScriptsObject)->GetComponent<MenuControl>(); }
  std::string Scene() const { return world.activeScene(); }

  void PressBack() {
    engine::InputFeed::Key(engine::KeyCode::Escape, true);
    engine::InputFeed::Key(engine::KeyCode::Escape, false);
    world.Frame();
  }

  int ClicksPlayed() const {
    int n = 0;
    for (const auto& play : engine::AudioLog::Plays()) n += play.clip == kClick ? 1 : 0;
    return n;
  }

  static constexpr const char* kClick = "click";
  engine::World world;
  std::map<std::string, int> builds;

 private:
  engine::Config savedConfig_;
};

}  // namespace shelltest
