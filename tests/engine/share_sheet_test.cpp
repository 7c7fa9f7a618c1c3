// The desktop share sheet: the text onto the clipboard with the copied notice while the window
// system is up, and into the log on one line in a run without a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/world.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/share_sheet.h"
#include "support/scoped_env.h"

namespace {

using engine::ShareResult;
using engine::ShareSheet;

// Each test hands a share to the sheet with a completion that writes into an Outcome, then checks
// that Outcome, the log and the copied notice. The route depends on whether SDL's video subsystem
// is up: the first test leaves it down, the second starts it and reads the clipboard back.
struct Outcome {
  ShareResult result = ShareResult::Unknown;
  std::string app;
  int calls = 0;
};

// The completion holds a reference, so the outcome must outlive every call made to it.
ShareSheet::Completion Into(Outcome& outcome) {
  return [&outcome](ShareResult result, const std::string& app) {
    outcome.result = result;
    outcome.app = app;
    ++outcome.calls;
  };
}

TEST(ShareSheetTest, WithoutAWindowTheShareGoesIntoTheLogOnOneLine) {
  engine::World world;
  engine::Log::Clear();
  Outcome outcome;
  ShareSheet::Share("Konu", "Best Apps: https://x.example.org/\n", Into(outcome));
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_EQ(outcome.result, ShareResult::Shared);
  EXPECT_EQ(outcome.app, ShareSheet::kLogApp);
  // The text's line break reaches the log as the characters \x0a, which keeps the whole share in
  // one entry.
  ASSERT_EQ(engine::Log::Lines().size(), 1u);
  EXPECT_EQ(engine::Log::Lines()[0].text,
            std::string(ShareSheet::kSharingLog) + "subject 'Konu', text 'Best Apps: https://x.example.org/\\x0a'");
  EXPECT_FALSE(engine::GameObject::Find(ShareSheet::kCopiedNoticeName));
}

TEST(ShareSheetTest, WithTheWindowSystemUpTheTextGoesOnTheClipboardAndANoticeShowsForAMoment) {
  // SDL picks its video driver from this variable during initialisation, so it must be set first.
  testsupport::ScopedEnv env("SDL_VIDEODRIVER", "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
  engine::World world;
  world.RegisterScene("Share", 0, [] {});
  world.LoadSceneNow("Share");
  engine::Log::Clear();
  Outcome outcome;
  const std::string text = "Best Apps: https://store.example.org/maker\n";
  ShareSheet::Share("Konu", text, Into(outcome));
  char* clipboard = SDL_GetClipboardText();
  const std::string copied = clipboard != nullptr ? clipboard : "";
  // The caller owns the string SDL returns, so it is copied and then freed with SDL's own
  // function.
  SDL_free(clipboard);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  EXPECT_EQ(copied, text) << "the trailing line break too";
  EXPECT_EQ(outcome.result, ShareResult::Shared);
  EXPECT_EQ(outcome.app, ShareSheet::kClipboardApp);
  EXPECT_TRUE(engine::Log::Lines().empty());
  world.Frame();
  EXPECT_TRUE(engine::GameObject::Find(ShareSheet::kCopiedNoticeName));
  // Converts seconds to frames at 60 a second, plus two so the notice is past its end.
  world.RunFrames(static_cast<int>(ShareSheet::kCopiedNoticeSeconds * 60) + 2);
  EXPECT_FALSE(engine::GameObject::Find(ShareSheet::kCopiedNoticeName));
}

}  // namespace
