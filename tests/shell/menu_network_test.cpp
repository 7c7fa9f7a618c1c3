// The connectivity check in front of the scoreboard, and the two links of the menu behind the
// parent gate: what the other-apps answer may open, and what it never opens.
#include <gtest/gtest.h>

#include "platform/http.h"
#include "platform/log.h"
#include "shell_fixture.h"
#include "engine/driver/script_driver.h"
#include "shell/other_games_link.h"
#include "support/http_settle.h"
#include "support/local_server.h"
#include "support/parent_gate_answer.h"

namespace shelltest {
namespace {

using engine::GameObject;

// Checks what the menu does with answers fetched over HTTP, using a server on the local machine.
// SetUp builds a menu scene and hands its three panels to the menu control. A test then points the
// shared engine config at an address, calls a menu method and settles the pending requests. Only
// after that does it look at the panels, the opened addresses and the log, because the outcome
// depends on the answer having arrived. The link tests also have to answer the parent gate between
// the call and the settling.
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

  // The config is copied, changed and set back as a whole, so the other settings keep their
  // values. It must be in place before NetKonturol runs, and the requests must be settled before a
  // caller looks at the panels.
  void Probe(const std::string& url) {
    engine::Config config = engine::CurrentConfig();
    config.connectivityProbe = url;
    engine::SetCurrentConfig(config);
    Menu().NetKonturol();
    Settle();
  }

  void Settle() { test_support::SettleRequests(world); }

  // Takes the server's base address with an empty path; the menu's link request is expected to
  // arrive there at /OtherGames.txt.
  void UseServer(const test_support::LocalServer& server) {
    engine::Config config = engine::CurrentConfig();
    config.gameServerBase = server.Url("");
    engine::SetCurrentConfig(config);
  }

  void ExpectShown(bool noInternet, bool menuButtons, bool scoreboard) {
    EXPECT_EQ(Menu().InternetYokPanel->activeSelf(), noInternet);
    EXPECT_EQ(Menu().MenuButtonObje->activeSelf(), menuButtons);
    EXPECT_EQ(Menu().skorTaplosuObje->activeSelf(), scoreboard);
  }

  engine::ScriptDriver driver{world};
};

TEST_F(MenuNetworkTest, AnAnswerFromTheProbeOpensTheScoreboard) {
  test_support::LocalServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html></html>", "text/html"); });
  });
  Probe(server.Url("/"));
  ExpectShown(false, false, true);

  // Until the scoreboard panel is in the scene, the menu stays rather than leave an empty screen.
  GameObject::Destroy(Menu().skorTaplosuObje);
  // The first probe hid the buttons, so they are shown again here. Otherwise the check below could
  // not tell whether the second probe left them alone.
  Menu().MenuButtonObje->SetActive(true);
  Probe(server.Url("/"));
  EXPECT_TRUE(Menu().MenuButtonObje->activeSelf());
}

TEST_F(MenuNetworkTest, NoAnswerOrAnErrorPageShowsTheNoInternetPanelAndLogsWhy) {
  test_support::LocalServer server([](httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
  });
  // Two different failures share one expectation: a port where nothing listens gives no answer at
  // all, while the server does answer, but with status 503.
  for (const std::string& url : {test_support::LoopbackUrl(test_support::UnusedPort(), "/"), server.Url("/")}) {
    SCOPED_TRACE(url);
    engine::Log::Clear();
    // Scoreboard and buttons start in the opposite state to the one expected, so the check passes
    // only if the probe really switches both.
    Menu().skorTaplosuObje->SetActive(true);
    Menu().MenuButtonObje->SetActive(false);
    Probe(url);
    ExpectShown(true, true, false);
    // Exactly one line per failed probe, which is why the log is cleared on each pass. The line is
    // not flagged as an error: being offline is an expected state.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_FALSE(engine::Log::Lines()[0].error);
    EXPECT_FALSE(engine::Log::Lines()[0].text.empty());
  }
}

TEST_F(MenuNetworkTest, LinksOpenOnlyOnceAGrownUpHasAnsweredTheGate) {
  // Declared before the server, whose handler keeps a reference to it, so the counter is destroyed
  // after the server.
  int asked = 0;
  test_support::LocalServer server([&asked](httplib::Server& s) {
    s.Get("/OtherGames.txt", [&asked](const httplib::Request&, httplib::Response& r) {
      ++asked;
      r.set_content("https://apps.example.org/maker", "text/plain");
    });
  });
  UseServer(server);

  // Both links are asked for and neither question is answered, so settling must find no request to
  // wait for and no address opened.
  Menu().DataOpen();
  Menu().OtherGames();
  Settle();
  EXPECT_TRUE(engine::App::OpenedUrls().empty()) << "a child's taps alone open nothing";
  EXPECT_EQ(asked, 0) << "nor do they reach the server";
  // One click sound per call: the tap is heard even though the gate holds the action back.
  EXPECT_EQ(ClicksPlayed(), 2);

  // The gate is still open from the taps above. Asking again puts this action in place of the
  // waiting one, so the first answer opens the privacy policy and not the other-apps link.
  Menu().DataOpen();
  test_support::AnswerParentGate(driver);
  Menu().OtherGames();
  test_support::AnswerParentGate(driver);
  Settle();
  // The whole list is compared, so the two unanswered taps must not have left anything behind that
  // opens later. The first address comes from the config, the second from the text the server
  // sent.
  EXPECT_EQ(engine::App::OpenedUrls(),
            (std::vector<std::string>{engine::CurrentConfig().privacyPolicyUrl, "https://apps.example.org/maker"}));
  EXPECT_TRUE(engine::Log::Contains(std::string(engine::App::kOpeningLog) + "https://apps.example.org/maker"));
}

// Each row pairs a server answer with the addresses it may open; an empty list means that nothing
// opens and the log must say why.
TEST_F(MenuNetworkTest, MoreGamesOpensOneAddressOrTheListsFirstAppAndNothingElse) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    std::vector<std::string> opened;
  };
  // Both entries carry a usable address, so the expected result shows that the first is taken and
  // the second ignored.
  const std::string list =
      R"([{"UygulamaID":1,"UygulamaAdi":"Animals","ResimURL":"http://x/a.png","UygulamaURL":"https://store.example.org/animals","PaketAdi":"a"},)"
      R"({"UygulamaID":2,"UygulamaAdi":"Cars","ResimURL":"http://x/c.png","UygulamaURL":"https://store.example.org/cars","PaketAdi":"c"}])";
  // A trailing line break is tolerated, but a break between two addresses makes the answer
  // unusable. With 404 and 500 the body is deliberately one that would open something under status
  // 200, so the status has to be checked before the body.
  const Case cases[] = {
      {"one address", 200, "https://apps.example.org/maker", {"https://apps.example.org/maker"}},
      {"one address and its line break", 200, "https://apps.example.org/maker\n", {"https://apps.example.org/maker"}},
      {"the list of apps", 200, list, {"https://store.example.org/animals"}},
      {"an empty list", 200, "[]", {}},
      {"a list whose first app is no web page", 200, R"j([{"UygulamaURL":"javascript:alert(1)"}])j", {}},
      {"a script address", 200, "javascript:alert(1)", {}},
      {"a file address", 200, "file:///etc/passwd", {}},
      {"two addresses", 200, "https://a.example.org/\nhttps://b.example.org/", {}},
      {"an error page that reads like an address", 404, "https://error.example.org/404", {}},
      {"a server fault", 500, list, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh server for each row has its own address, so UseServer has to follow before the menu
    // asks.
    test_support::LocalServer server([&c](httplib::Server& s) {
      s.Get("/OtherGames.txt", [&c](const httplib::Request&, httplib::Response& r) {
        r.status = c.status;
        r.set_content(c.body, "text/plain");
      });
    });
    UseServer(server);
    // Opened addresses and log lines pile up across rows; without these resets a later row would
    // see the links of an earlier one.
    engine::App::ResetForTests();
    engine::Log::Clear();
    Menu().OtherGames();
    test_support::AnswerParentGate(driver);
    Settle();
    EXPECT_EQ(engine::App::OpenedUrls(), c.opened);
    if (c.opened.empty()) {
      // Splits the two reasons for opening nothing. Status 404 or 500 must end the log with the
      // not-fetched line, while a 200 whose body holds no usable link, such as "[]", must log the
      // no-link error.
      const bool failed = c.status >= 400;
      EXPECT_TRUE(failed ? engine::Log::Lines().back().text.starts_with(shell::kLinkNotFetchedLog)
                         : engine::Log::ContainsError(shell::kNoLinkLog))
          << engine::Log::Lines().back().text;
    }
  }
}

TEST_F(MenuNetworkTest, NoAnswerFromTheServerOpensNothing) {
  engine::Config config = engine::CurrentConfig();
  // With nothing listening on the port there is not even a status, yet the log must end with the
  // same not-fetched line as for an error status.
  config.gameServerBase = test_support::LoopbackUrl(test_support::UnusedPort(), "");
  engine::SetCurrentConfig(config);
  Menu().OtherGames();
  test_support::AnswerParentGate(driver);
  Settle();
  EXPECT_TRUE(engine::App::OpenedUrls().empty());
  EXPECT_TRUE(engine::Log::Lines().back().text.starts_with(shell::kLinkNotFetchedLog));
}

}  // namespace
}  // namespace shelltest
