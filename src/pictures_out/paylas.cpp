// Fetching the link and sharing it.
#include "pictures_out/paylas.h"

#include "platform/log.h"
#include "platform/share_sheet.h"
#include "shell/other_games_link.h"
#include "shell/parent_gate.h"

// Runs the share as a chain: the gate's callback starts the fetch sequence, which stores the link
// in PaylasURL and then starts a second sequence that opens the share sheet. ResimPaylas can also
// start that last step alone, with PaylasURL as it stands.
Paylas::Paylas() {
  RegisterOperation("PaylasButton", &Paylas::PaylasButton);
  RegisterOperation("ResimPaylas", &Paylas::ResimPaylas);
}

void Paylas::PaylasButton() { ShareBehindGate(shell::kOtherGamesPath); }

void Paylas::DigeruygulamalarLinkGelIOS() { ShareBehindGate(shell::kOtherGamesIOSPath); }

void Paylas::ShareBehindGate(const char* path) {
  // The gate may answer after this component is gone, so the callback tests a Ref instead of using
  // a bare this.
  engine::Ref<Paylas> self = this;
  shell::ParentGate::Ask([self, path] {
    if (self) self->StartSequence(self->DigeruygulamalarLinkGel(path));
  });
}

engine::Sequence Paylas::DigeruygulamalarLinkGel(const char* path) {
  auto request = shell::RequestOtherGames(path);
  co_await request;
  // A failed fetch shares the bare prefix rather than an error page.
  PaylasURL = shell::OtherGamesLink(*request);
  ResimPaylas();
}

void Paylas::ResimPaylas() { StartSequence(ScreenshotAlVePaylas()); }

engine::Sequence Paylas::ScreenshotAlVePaylas() {
  co_await engine::EndOfFrame();
  // The result callback captures nothing, so it does not depend on the component still existing.
  engine::ShareSheet::Share(kSubject, kTextPrefix + PaylasURL, [](engine::ShareResult result, const std::string& app) {
    engine::Log::Line(std::string(kResultLog) + std::string(engine::ToString(result)) + kChosenAppLog + app);
  });
}
