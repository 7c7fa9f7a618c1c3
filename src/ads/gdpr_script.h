// The consent step of the menu: ask the consent platform for the current consent information,
// load the form when one is available, and, while an answer is required, ask the parent gate
// once (the first start) and show the form to the grown-up who answers it; a fresh form is
// loaded after each answer. The parents' corner opens the form again to change the answer.
#pragma once

#include <memory>
#include <optional>

#include "platform/ads.h"
#include "platform/scene.h"

class GDPRScript : public engine::ComponentOf<GDPRScript> {
 public:
  GDPRScript();

  std::shared_ptr<engine::ConsentForm> _consentForm;

  void Start() override;
  void OnConsentInfoUpdated(std::optional<engine::ConsentError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form, std::optional<engine::ConsentError> error);
  void OnShowForm(std::optional<engine::ConsentError> error);
  // The parents' corner (already behind the gate): shows the form whatever the status, so an
  // answer can be changed.
  void RizaFormunuAc();

  static constexpr const char* kOpenFormOperation = "RizaFormunuAc";
  // Stored once the question has been put through the gate on its own: a child who cannot pass
  // it is not asked again at every start, and a parent answers from the parents' corner.
  static constexpr const char* kSorulduKey = "RizaSoruldu";

 private:
  void ShowForm();
  bool formAsked_ = false;  // the settings button asked for the form; show it once it has loaded
  bool showing_ = false;    // the form is on screen; a second request waits for its answer
};
