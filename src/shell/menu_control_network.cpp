// The menu's network routines: the connectivity check in front of the scoreboard, and the
// links to the privacy policy and the maker's other apps, both behind the parent gate.
#include "shell/menu_control.h"

#include "platform/app_services.h"
#include "platform/config.h"
#include "platform/http.h"
#include "platform/log.h"
#include "shell/notice.h"
#include "shell/other_games_link.h"
#include "shell/parent_gate.h"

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
  shell::ParentGate::OpenAddress(engine::CurrentConfig().privacyPolicyUrl);
  ButtonSesVer();
}

// The link is fetched only once a grown-up has said yes: a child's tap alone sends nothing.
void MenuControl::OtherGames() {
  engine::Ref<MenuControl> self = this;
  shell::ParentGate::Ask([self] {
    if (self) self->StartSequence(self->DigeruygulamalarLinkGel());
  });
  ButtonSesVer();
}

engine::Sequence MenuControl::DigeruygulamalarLinkGel() {
  auto request = shell::RequestOtherGames();
  co_await request;
  const std::string link = shell::OtherGamesLink(*request);
  if (!link.empty()) shell::OpenOrTell(shell::AddressOf(link));
}
