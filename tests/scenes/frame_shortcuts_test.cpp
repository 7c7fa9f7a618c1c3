// The renderer's shortcuts (a frame kept while nothing in it changed, or drawn again only where
// it changed; stretched pictures cached at the size they are shown, opaque pictures copied
// without blending, cameras that draw only while shown) must not change a pixel: the game's own screens, drawn with them and then the
// plain way, are compared pixel for pixel; and against frames drawn once the plain way and kept
// beside this file (kept_frames/), so that the plain way cannot drift with the shortcuts either.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "drawing_board/line.h"
#include "engine/render/renderer.h"
#include "scenes/scene_fixture.h"
#include "engine/ads/house_ads.h"
#include "platform/image_io.h"
#include "platform/settings_store.h"
#include "scenes/scene_list.h"

namespace {

using namespace scenetest;

class FrameShortcutsTest : public SceneTest {
 protected:
  FrameShortcutsTest() { scenes::RegisterAll(); }

  // Two frames drawn with the shortcuts (the second resumes from what the first kept), then the
  // same scene drawn again the plain way, without the world moving on.
  void ExpectSameFrameBothWays(const std::string& what) {
    renderer->painter().SetShortcuts(true);
    world.Frame();
    world.Frame();
    const auto fast = renderer->ReadFrame();
    renderer->painter().SetShortcuts(false);
    renderer->RenderFrame();
    const auto plain = renderer->ReadFrame();
    renderer->painter().SetShortcuts(true);
    EXPECT_EQ(Differences(*fast, *plain), 0) << what;
  }

  static int Differences(const engine::Texture& a, const engine::Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
    int wrong = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) ++wrong;
    return wrong;
  }

  // A stroke of the board's own making across the picture, finished or left open.
  void Stroke(float x0, float y0, bool finish) {
    GameManager& board = Board();
    board.LineFeatureOnClickBegan();
    for (int i = 0; i < 40; ++i)
      if (auto* line = board.currentLine.get())
        line->AddPoint({x0 + 0.1f * static_cast<float>(i), y0 + std::sin(0.3f * static_cast<float>(i)), 0.0f});
    if (finish) board.LineFeatureOnClickReleased();
  }

  std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(world);
};

TEST_F(FrameShortcutsTest, TheLogoAndTheMenuLookTheSame) {
  Enter(shell::kLogoScene, 1.0);
  // The mark grows and shrinks: each second frame is drawn again only where it moved.
  for (int i = 0; i < 3; ++i) ExpectSameFrameBothWays("logo, frame " + std::to_string(i));
  Enter(shell::kMenuScene, 2.0);
  ExpectSameFrameBothWays("menu");
  world.RunFrames(3);  // nothing moves: the kept frame is shown again
  ExpectSameFrameBothWays("menu, kept");
}

TEST_F(FrameShortcutsTest, TheColouringScreenLooksTheSameWithStrokesAndWhileDrawing) {
  Enter(shell::kColoringScene, 2.0);
  ExpectSameFrameBothWays("colouring, no strokes");
  for (int i = 0; i < 12; ++i) Stroke(-3.0f + 0.4f * static_cast<float>(i), -2.0f + 0.3f * static_cast<float>(i), true);
  world.RunFrames(2);
  ExpectSameFrameBothWays("colouring, finished strokes");

  // A stroke in progress grows frame by frame over the kept ones, with the magnifier up.
  Stroke(-1.0f, 0.5f, false);
  for (int i = 0; i < 5; ++i) {
    if (auto* line = Board().currentLine.get()) line->AddPoint({1.0f + 0.2f * static_cast<float>(i), 1.0f, 0.0f});
    ExpectSameFrameBothWays("colouring, while drawing, frame " + std::to_string(i));
  }
  Board().LineFeatureOnClickReleased();
  ExpectSameFrameBothWays("colouring, stroke just finished");
}

// Kept frames are drawn again (the plain way) and written over the old ones when this variable
// is set, after a change meant to alter what the screens look like.
constexpr const char* kRewriteKeptFrames = "PICTUREPLAY_REWRITE_KEPT_FRAMES";

TEST_F(FrameShortcutsTest, TheScreensMatchTheirKeptFrames) {
  const std::filesystem::path kept = std::filesystem::path(__FILE__).parent_path() / "kept_frames";
  const bool rewrite = std::getenv(kRewriteKeptFrames) != nullptr;
  // The parent has answered the ads question, so the colouring screen shows its strokes.
  engine::Settings::SetInt(engine::house_ads::kConsentAnswerKey, engine::house_ads::kConsentAgreed);
  struct Case {
    const char* file;
    const char* scene;
    double seconds;  // after entering, so that the logo's mark is caught mid-bounce
    int strokes;
  };
  for (const Case& c : {Case{"logo.png", shell::kLogoScene, 1.3, 0}, Case{"menu.png", shell::kMenuScene, 2.0, 0},
                        Case{"colouring_strokes.png", shell::kColoringScene, 2.0, 12}}) {
    SCOPED_TRACE(c.file);
    Enter(c.scene, c.seconds);
    for (int i = 0; i < c.strokes; ++i)
      Stroke(-3.0f + 0.4f * static_cast<float>(i), -2.0f + 0.3f * static_cast<float>(i), true);
    renderer->painter().SetShortcuts(!rewrite);
    world.RunFrames(2);  // with the shortcuts, the second frame is drawn only where it changed
    const auto frame = renderer->ReadFrame();
    renderer->painter().SetShortcuts(true);
    if (rewrite) {
      std::filesystem::create_directories(kept);
      std::ofstream(kept / c.file, std::ios::binary) << engine::EncodePng(*frame, engine::PngAlpha::Drop);
      continue;
    }
    const auto expected = engine::LoadImageFile(kept / c.file);
    ASSERT_TRUE(expected) << expected.error;
    EXPECT_EQ(Differences(*frame, *expected.texture), 0);
  }
}

}  // namespace
