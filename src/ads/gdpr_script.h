// The consent step of the menu: ask the consent platform for the current consent information,
// load the form when one is available, show it while consent is required, and load a fresh one
// after each answer. The parent can also open the form again from the menu's settings.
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
  // The settings button: shows the form whatever the status, so an answer can be changed.
  void RizaFormunuAc();  // open the consent form

  static constexpr const char* kOpenFormOperation = "RizaFormunuAc";

 private:
  void ShowForm();
  bool formAsked_ = false;  // the settings button asked for the form; show it once it has loaded
  bool showing_ = false;    // the form is on screen; a second request waits for its answer
};
