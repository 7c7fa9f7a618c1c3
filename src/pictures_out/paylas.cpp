// Fetching the link and sharing it.
#include "pictures_out/paylas.h"

#include "platform/config.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/share_sheet.h"
#include "shell/notice.h"
#include "shell/other_games_link.h"
#include "shell/parent_gate.h"
#include "shell/wording.h"

Paylas::Paylas() {
  RegisterOperation("PaylasButton", &Paylas::PaylasButton);
  RegisterOperation("ResimPaylas", &Paylas::ResimPaylas);
}

// A missing key reads as 1, and any value other than 0 counts as on.
bool Paylas::PaylasimAcik() { return engine::Settings::GetInt(kPaylasimKey, 1) != 0; }

void Paylas::PaylasimAcKapat(bool acik) {
  engine::Settings::SetInt(kPaylasimKey, acik ? 1 : 0);
  engine::Settings::Save();
}

void Paylas::PaylasButton() {
  if (PaylasimAcik()) ShareBehindGate(shell::kOtherGamesPath);
}

void Paylas::DigeruygulamalarLinkGelIOS() { ShareBehindGate(shell::kOtherGamesIOSPath); }

void Paylas::ShareBehindGate(const char* path) {
  // The gate may be answered after this component is gone, so the callback holds a Ref and tests
  // it before use. The path is captured as a bare pointer and must outlive the wait.
  engine::Ref<Paylas> self = this;
  shell::ParentGate::Ask([self, path] {
    if (self) self->StartSequence(self->DigeruygulamalarLinkGel(path));
  });
}

engine::Sequence Paylas::DigeruygulamalarLinkGel(const char* path) {
  auto request = shell::RequestOtherGames(path);
  co_await request;
  // A failed fetch shares nothing, neither an error page nor a bare prefix.
  PaylasURL = shell::OtherGamesLink(*request);
  // Called after a failed fetch as well: the empty link is what leads to the notice.
  ResimPaylas();
}

std::string Paylas::Konu() {
  return engine::CurrentConfig().productName + ": " + shell::wording::InMenuLanguage(shell::wording::kShareSubject);
}

void Paylas::ResimPaylas() { StartSequence(ScreenshotAlVePaylas()); }

engine::Sequence Paylas::ScreenshotAlVePaylas() {
  co_await engine::EndOfFrame();
  // Read after the wait, so the link shared is the one held at the end of the frame, not at the
  // call.
  if (PaylasURL.empty()) {
    engine::Log::Line(kNothingToShareLog);
    shell::ShowNotice(shell::Notice::NothingShared);
    co_return;
  }
  // The callback captures nothing, so it does not depend on this component still existing when the
  // result arrives.
  engine::ShareSheet::Share(Konu(), kTextPrefix + PaylasURL, [](engine::ShareResult result, const std::string& app) {
    engine::Log::Line(std::string(kResultLog) + std::string(engine::ToString(result)) + kChosenAppLog + app);
  });
}
