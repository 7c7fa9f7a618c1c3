// The share button: the gate first, then the link from the game server into "Best Apps: "
// exactly as it came under a subject in the menu's language; nothing shared, and a picture
// saying so, when nothing usable came; the result in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "platform/share_sheet.h"
#include "shell/notice.h"
#include "support/banner_fixture.h"

namespace {

using test_support::BannerTest;
using test_support::Record;

class PaylasTest : public BannerTest {
 protected:
  // The share button tapped, the gate answered, and everything fetched.
  void Share() {
    ASSERT_FALSE(driver.RunLine(std::string("tap-object ") + scenes::promo::kShareName));
    test_support::AnswerParentGate(driver);
    test_support::SettleRequests(world);
  }

  Paylas& Button() { return *engine::GameObject::Find(scenes::promo::kSharingName)->GetComponent<Paylas>(); }

  // What the headless share sheet wrote, and the result line after it.
  std::vector<std::string> Shared() const {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Lines()) {
      if (line.text.starts_with(engine::ShareSheet::kSharingLog) || line.text.starts_with(Paylas::kResultLog)) {
        lines.push_back(line.text);
      }
    }
    return lines;
  }

  static std::vector<std::string> SharedText(const std::string& shown) {
    return {std::string(engine::ShareSheet::kSharingLog) + "subject 'PicturePlay: picture games for young children', text '" +
                Paylas::kTextPrefix + shown + "'",
            std::string(Paylas::kResultLog) + "shared" + Paylas::kChosenAppLog + engine::ShareSheet::kLogApp};
  }
};

TEST_F(PaylasTest, NothingIsFetchedOrSharedBeforeAGrownUpAnswers) {
  Serve("https://apps.example.org/maker");
  Enter();
  const int before = listRequests;
  ASSERT_FALSE(driver.RunLine(std::string("tap-object ") + scenes::promo::kShareName));
  ASSERT_FALSE(driver.RunLine(std::string("tap-object ") + shell::ParentGate::kCancelName));
  test_support::SettleRequests(world);
  EXPECT_EQ(listRequests, before);
  EXPECT_TRUE(Shared().empty());
}

TEST_F(PaylasTest, TheLinkIsSharedAsTheServerSentIt) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::string shown;  // after "Best Apps: ", control characters as the log writes them
    std::string url;    // PaylasURL
  };
  const Case cases[] = {
      {"one address with its line break", 200, "https://store.example.org/maker\n",
       "https://store.example.org/maker\\x0a", "https://store.example.org/maker\n"},
      {"the list's first app", 200, "[" + Record(1, "{picture}", "https://store.example.org/app1") + "]",
       "https://store.example.org/app1", "https://store.example.org/app1"},
      {"an error page", 404, "https://error.example.org/", "", ""},
      {"a script", 200, "javascript:alert(1)", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Serve(c.body, c.status);
    Enter();
    engine::Log::Clear();
    Share();
    EXPECT_EQ(Shared(), c.url.empty() ? std::vector<std::string>{} : SharedText(c.shown));
    EXPECT_EQ(Button().PaylasURL, c.url);
    EXPECT_EQ(static_cast<bool>(engine::GameObject::Find(shell::kNoticeName)), c.url.empty()) << "a picture says why";
  }
}

TEST_F(PaylasTest, TheSubjectSpeaksTheMenusLanguage) {
  Serve("https://store.example.org/maker");
  engine::Settings::SetInt(DilOlay::kDilKey, DilOlay::kTR);
  Enter();
  engine::Log::Clear();
  Share();
  ASSERT_FALSE(Shared().empty());
  EXPECT_EQ(Shared()[0], std::string(engine::ShareSheet::kSharingLog) +
                             "subject 'PicturePlay: küçük çocuklar için resim oyunları', text 'Best Apps: "
                             "https://store.example.org/maker'");
}

TEST_F(PaylasTest, OfflineNothingIsSharedAndAPictureSaysSo) {
  UseServer(test_support::LoopbackUrl(test_support::UnusedPort(), ""));
  Enter();
  engine::Log::Clear();
  Share();
  EXPECT_TRUE(Shared().empty());
  EXPECT_TRUE(engine::Log::Contains(Paylas::kNothingToShareLog));
  const auto notice = engine::GameObject::Find(shell::kNoticeName);
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->activeInHierarchy());
  world.RunSeconds(shell::kNoticeSeconds + 0.1);
  EXPECT_FALSE(engine::GameObject::Find(shell::kNoticeName)) << "it goes by itself";
}

}  // namespace
