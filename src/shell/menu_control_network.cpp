// The menu's network routines: the connectivity check in front of the scoreboard, and the
// links to the privacy policy and the maker's other apps.
#include "shell/menu_control.h"

#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/http.h"
#include "platform/log.h"

void MenuControl::NetKonturol() { StartSequence(InternetKonturol()); }

engine::Sequence MenuControl::InternetKonturol() {
  // Only whether an answer comes matters; the probe's body is not looked at.
  auto request = engine::Http::GetImage(engine::CurrentConfig().connectivityProbe);
  co_await request;
  const bool online = request->result() == engine::HttpRequest::Result::Success;
  if (!online) engine::Log::Line(request->error());
  if (InternetYokPanel) InternetYokPanel->SetActive(!online);
  // The menu buttons make way only for a scoreboard that is there to take their place.
  const bool board = online && skorTaplosuObje;
  if (MenuButtonObje) MenuButtonObje->SetActive(!board);
  if (skorTaplosuObje) skorTaplosuObje->SetActive(online);
}

void MenuControl::DataOpen() {
  engine::App::OpenUrl(engine::CurrentConfig().privacyPolicyUrl);
  ButtonSesVer();
}

void MenuControl::OtherGames() {
  StartSequence(DigeruygulamalarLinkGel());
  ButtonSesVer();
}

engine::Sequence MenuControl::DigeruygulamalarLinkGel() {
  auto request = engine::Http::Get(engine::CurrentConfig().gameServerBase + kOtherGamesPath);
  co_await request;
  // The body is the address itself, used as it comes.
  engine::App::OpenUrl(request->text());
}
