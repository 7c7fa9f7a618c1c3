// The connectivity check in front of the scoreboard, and the two links of the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/http.h"
#include "platform/log.h"
#include "shell_fixture.h"
#include "support/local_server.h"

namespace shelltest {
namespace {

using engine::GameObject;

class MenuNetworkTest : public ShellTest {
 protected:
  void SetUp() override {
    RegisterScenes({{shell::kMenuScene, [this] {
                       MenuControl& menu = Menu();
                       menu.InternetYokPanel = GameObject::Create("No Internet");
                       menu.MenuButtonObje = GameObject::Create("Menu Buttons");
                       menu.skorTaplosuObje = GameObject::Create("Scoreboard");
                       menu.InternetYokPanel->SetActive(false);
                       menu.skorTaplosuObje->SetActive(false);
                     }}});
    Enter(shell::kMenuScene);
  }

  void Probe(const std::string& url) {
    engine::Config config = engine::CurrentConfig();
    config.connectivityProbe = url;
    engine::SetCurrentConfig(config);
    Menu().NetKonturol();
    Settle();
  }

  // Until the requests are answered and their sequences have moved on.
  void Settle() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine::Http::pendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
      world.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world.RunFrames(2);
  }

  void ExpectShown(bool noInternet, bool menuButtons, bool scoreboard) {
    EXPECT_EQ(Menu().InternetYokPanel->activeSelf(), noInternet);
    EXPECT_EQ(Menu().MenuButtonObje->activeSelf(), menuButtons);
    EXPECT_EQ(Menu().skorTaplosuObje->activeSelf(), scoreboard);
  }
};

TEST_F(MenuNetworkTest, AnAnswerFromTheProbeOpensTheScoreboard) {
  test_support::LocalServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html></html>", "text/html"); });
  });
  Probe(server.Url("/"));
  ExpectShown(false, false, true);

  // Until the scoreboard panel is in the scene, the menu stays rather than leave an empty screen.
  GameObject::Destroy(Menu().skorTaplosuObje);
  Menu().MenuButtonObje->SetActive(true);
  Probe(server.Url("/"));
  EXPECT_TRUE(Menu().MenuButtonObje->activeSelf());
}

TEST_F(MenuNetworkTest, NoAnswerOrAnErrorPageShowsTheNoInternetPanelAndLogsWhy) {
  test_support::LocalServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
  });
  for (const std::string& url : {test_support::LoopbackUrl(test_support::UnusedPort(), "/"), server.Url("/")}) {
    SCOPED_TRACE(url);
    engine::Log::Clear();
    Menu().skorTaplosuObje->SetActive(true);
    Menu().MenuButtonObje->SetActive(false);
    Probe(url);
    ExpectShown(true, true, false);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_FALSE(engine::Log::Lines()[0].error);
    EXPECT_FALSE(engine::Log::Lines()[0].text.empty());
  }
}

TEST_F(MenuNetworkTest, LinksOpenThroughTheBrowserWithAClick) {
  test_support::LocalServer server([](httplib::Server& s) {
    s.Get("/OtherGames.txt", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("https://apps.example.org/maker", "text/plain");
    });
  });
  engine::Config config = engine::CurrentConfig();
  config.gameServerBase = server.Url("");
  engine::SetCurrentConfig(config);

  Menu().DataOpen();
  Menu().OtherGames();
  Settle();
  EXPECT_EQ(engine::App::OpenedUrls(),
            (std::vector<std::string>{config.privacyPolicyUrl, "https://apps.example.org/maker"}));
  EXPECT_EQ(ClicksPlayed(), 2);
}

}  // namespace
}  // namespace shelltest
