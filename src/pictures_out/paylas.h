// The share button: once a grown-up has answered the parent gate, fetches the maker's link from
// the game server and hands "Best Apps: " and that link to the share sheet. Nothing is attached.
// Without a link (offline, a failed fetch) nothing is shared and a picture says so.
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"

class Paylas : public engine::ComponentOf<Paylas> {  // "share"
 public:
  static constexpr const char* kTextPrefix = "Best Apps: ";
  static constexpr const char* kResultLog = "Paylaşma durumu: ";
  static constexpr const char* kChosenAppLog = ", seçilen uygulama: ";
  static constexpr const char* kNothingToShareLog = "nothing to share: no link";
  // Stored switch of the parents' corner: 0 hides the share button. Absent, sharing is on.
  static constexpr const char* kPaylasimKey = "Paylasim";

  static bool PaylasimAcik();
  static void PaylasimAcKapat(bool acik);

  Paylas();

  // What the share is about: the product's name and what it is, in the menu's language.
  static std::string Konu();

  std::string PaylasURL;       // the link as last fetched; empty until then, and after a failure
  engine::Ref<engine::Image> ss;  // not used: nothing is attached

  // The share button: the gate, then the fetch, then the share.
  void PaylasButton();
  // Shares the current PaylasURL.
  void ResimPaylas();
  // The same for the other mobile platform's link; nothing in this build starts it.
  void DigeruygulamalarLinkGelIOS();

 private:
  void ShareBehindGate(const char* path);
  engine::Sequence DigeruygulamalarLinkGel(const char* path);  // fetches the link at path, then shares it
  engine::Sequence ScreenshotAlVePaylas();  // at the end of the frame: the share sheet, or a notice when there is no link
};
