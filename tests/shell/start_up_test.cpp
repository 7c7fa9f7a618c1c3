// The start-up timer and the camera adapters.
#include <gtest/gtest.h>

#include "shell/kamera.h"
#include "shell/logo.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using engine::GameObject;
using Norvale::Tintcraft::Logic::Logo;

// Checks components that act by themselves once a scene is loaded: a timed move to another scene,
// a fixed camera aspect ratio, and a background tied to a camera. Each test gives RegisterScenes a
// builder that adds the component, then Enter loads the scene and runs one frame before the
// checks. Builders capture test locals by reference, so the camera pointers stay null until Enter
// has run them.
class StartUpTest : public ShellTest {};

TEST_F(StartUpTest, TheLogoMovesOnAfterItsPauseAndStaysWithoutANextScene) {
  std::string next = shell::kMenuScene;
  // `next` is read at each load, not at registration, so clearing it below gives the second
  // visit's Logo an empty name without registering again.
  RegisterScenes({{shell::kLogoScene, [&] { GameObject::Create("Logo")->AddComponent<Logo>()->nextSceneName = next; }}});
  Enter(shell::kLogoScene);
  // The two runs bracket the pause: at 4.9 s the logo scene must still be active, at 4.9 + 0.2 =
  // 5.1 s the menu.
  world.RunSeconds(4.9);
  EXPECT_EQ(Scene(), shell::kLogoScene);
  world.RunSeconds(0.2);
  EXPECT_EQ(Scene(), shell::kMenuScene);

  next.clear();
  Enter(shell::kLogoScene);
  world.RunSeconds(6.0);
  EXPECT_EQ(Scene(), shell::kLogoScene);
}

TEST_F(StartUpTest, CamerasKeepSixteenByNineWhateverTheyWereGiven) {
  engine::Camera* own = nullptr;
  engine::Camera* main = nullptr;
  RegisterScenes({{shell::kMenuScene, [&] {
                     main = GameObject::Create("Main")->AddComponent<engine::Camera>();
                     main->gameObject().SetTag(engine::Camera::kMainCameraTag);
                     main->gameObject().AddComponent<Kamera>();
                     auto other = GameObject::Create("Other");
                     own = other->AddComponent<engine::Camera>();
                     other->AddComponent<KameraAyarAta>();
                     // Written after both adapters are added, so a ratio set during AddComponent
                     // would be lost; 16:9 has to be applied later, by the end of the first frame.
                     main->aspect = own->aspect = 4.0f / 3.0f;
                   }}});
  Enter(shell::kMenuScene);
  EXPECT_FLOAT_EQ(main->aspect, 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(own->aspect, 16.0f / 9.0f);
  EXPECT_EQ(own->gameObject().GetComponent<KameraAyarAta>()->BuKamera.get(), own);
}

TEST_F(StartUpTest, TheBackgroundFollowsTheCameraAndDrawTakesTapsOnlyInColoring) {
  struct Case {
    const char* scene;
    bool withDraw;
    bool takesTapsBefore;
    bool takesTapsAfter;
  };
  // The album and colouring rows with Draw start from the opposite of the expected value, so an
  // untouched flag fails them; the menu row expects false to stay false.
  for (const Case c : {Case{shell::kAlbumScene, false, true, true}, Case{shell::kAlbumScene, true, true, false},
                       Case{shell::kColoringScene, true, false, true}, Case{shell::kMenuScene, true, false, false}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.withDraw ? " with Draw" : ""));
    engine::Camera* camera = nullptr;
    RegisterScenes({{c.scene, [&] {
                       auto background = GameObject::Create(shell::kMainBackgroundObject);
                       background->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
                       if (c.withDraw) {
                         GameObject::Create(shell::kDrawObject)->AddComponent<engine::CanvasGroup>()->blocksRaycasts =
                             c.takesTapsBefore;
                       }
                       auto object = GameObject::Create("Camera");
                       camera = object->AddComponent<engine::Camera>();
                       object->AddComponent<KameraAta>();
                     }}});
    Enter(c.scene);
    auto* canvas = GameObject::Find(shell::kMainBackgroundObject)->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    auto draw = GameObject::Find(shell::kDrawObject);
    ASSERT_EQ(static_cast<bool>(draw), c.withDraw);
    if (!draw) continue;
    EXPECT_EQ(draw->GetComponent<engine::CanvasGroup>()->blocksRaycasts, c.takesTapsAfter);
  }
}

}  // namespace
}  // namespace shelltest
