// The menu's other-apps banner and share button as the menu builds them, with a loopback game
// server whose other-apps answer and picture each test chooses, a fresh data folder, and the
// driver for taps.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/driver/script_driver.h"
#include "engine/world.h"
#include "pictures_out/paylas.h"
#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/image_io.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "promo/sistem_s.h"
#include "scenes/menu_builders.h"
#include "scenes/promo_builders.h"
#include "shell/other_games_link.h"
#include "shell/shell_names.h"
#include "support/http_settle.h"
#include "support/local_server.h"
#include "support/parent_gate_answer.h"
#include "support/temp_dir.h"

namespace test_support {

inline constexpr engine::Rgba32 kPictureColour{20, 180, 90, 255};
inline constexpr const char* kPicturePath = "/pictures/app.png";

// A small picture of one colour, as the server sends it.
inline std::string PictureBytes(engine::Rgba32 colour = kPictureColour) {
  engine::Texture picture(8, 6);
  picture.SetPixels32(std::vector<engine::Rgba32>(48, colour));
  return engine::EncodePng(picture);
}

// One app record in the server's list; `picture` and `page` complete its addresses.
inline std::string Record(int id, const std::string& picture, const std::string& page) {
  return R"({"UygulamaID":)" + std::to_string(id) + R"(,"UygulamaAdi":"App )" + std::to_string(id) +
         R"(","ResimURL":")" + picture + R"(","UygulamaURL":")" + page + R"(","PaketAdi":"org.example.app)" +
         std::to_string(id) + R"("})";
}

class BannerTest : public ::testing::Test {
 protected:
  BannerTest() {
    engine::Settings::UseMemory();
    engine::App::ResetForTests();
    engine::App::SetDataDir(dataDir.path());
    savedConfig_ = engine::CurrentConfig();
    world.RegisterScene(shell::kMenuScene, shell::kMenuPosition, [] {
      MenuControl& menu = scenes::menu::BuildScripts();
      auto canvas = scenes::menu::BuildUiCanvas(scenes::menu::kUiCanvasName);
      auto buttons = engine::GameObject::Create(scenes::menu::kMenuButtonsName, canvas);
      scenes::menu::Stretch(*buttons);
      scenes::promo::BuildOtherAppBanner(buttons, menu);
      scenes::promo::BuildShareButton(buttons, menu);
    });
  }
  ~BannerTest() override { engine::SetCurrentConfig(savedConfig_); }

  // The game server answers "/OtherGames.txt" with `status` and `body` ("{picture}" in the body
  // becomes the picture's address), and the picture path with `picture` (404 when empty).
  void Serve(const std::string& body, int status = 200, std::string picture = PictureBytes()) {
    server_.reset();
    server_ = std::make_unique<test_support::LocalServer>([this, body, status, picture](httplib::Server& s) {
      s.Get(shell::kOtherGamesPath, [this, body, status](const httplib::Request&, httplib::Response& r) {
        ++listRequests;
        r.status = status;
        r.set_content(Complete(body), "text/plain");
      });
      s.Get(kPicturePath, [picture](const httplib::Request&, httplib::Response& r) {
        if (picture.empty()) {
          r.status = 404;
        } else {
          r.set_content(picture, "image/png");
        }
      });
    });
    UseServer(server_->Url(""));
  }
  void UseServer(const std::string& base) {
    engine::Config config = engine::CurrentConfig();
    config.gameServerBase = base;
    engine::SetCurrentConfig(config);
  }
  std::string PictureUrl() const { return server_ ? server_->Url(kPicturePath) : std::string("http://127.0.0.1:1/none.png"); }
  std::string Complete(std::string body) const {
    for (auto at = body.find("{picture}"); at != std::string::npos; at = body.find("{picture}")) {
      body.replace(at, 9, PictureUrl());
    }
    return body;
  }

  // A visit to the menu: its start, and everything it fetched.
  void Enter() {
    world.LoadSceneNow(shell::kMenuScene);
    world.Frame();
    test_support::SettleRequests(world);
  }

  SistemS& Sistem() {
    return *engine::GameObject::Find(scenes::promo::kOtherAppsName)->GetComponent<SistemS>();
  }
  engine::Ref<engine::GameObject> Banner() { return Sistem().OtherAppObje; }
  bool BannerShown() { return Banner() && Banner()->activeSelf(); }
  std::shared_ptr<engine::Texture> BannerPicture() { return Sistem().OtherAppImage->texture; }
  std::string Cache() { return engine::App::ReadFile(SistemS::CachePath()).value_or("(none)"); }

  testsupport::TempDir dataDir{"data"};
  engine::World world;
  engine::ScriptDriver driver{world};
  std::atomic<int> listRequests = 0;  // counted on the server's thread

 private:
  engine::Config savedConfig_;
  std::unique_ptr<test_support::LocalServer> server_;
};

}  // namespace test_support
