// The consent sequence: update, load, show while required, load again.
#include "ads/gdpr_script.h"

#include "platform/config.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "shell/dil_olay.h"
#include "shell/parent_gate.h"

namespace {

// The form speaks the menu's language; codes in the order of the stored language numbers.
constexpr const char* kFormLanguages[DilOlay::kDilCount] = {"en", "es", "fr", "el", "tr"};

void UseMenuLanguage() {
  const int dil = engine::Settings::GetInt(DilOlay::kDilKey);
  engine::ConsentPlatform::SetFormLanguage(dil >= 0 && dil < DilOlay::kDilCount ? kFormLanguages[dil] : kFormLanguages[0]);
}

}  // namespace

GDPRScript::GDPRScript() { RegisterOperation(kOpenFormOperation, &GDPRScript::RizaFormunuAc); }

void GDPRScript::Start() {
  engine::ConsentRequest request;
  // A game for small children: every player is treated as under the age of consent.
  request.tagForUnderAgeOfConsent = true;
  // The debug region and the test device belong to a developer's test runs only.
  if (const engine::Config& config = engine::CurrentConfig(); config.adTestMode) {
    request.debugGeography = engine::DebugGeography::InsideEea;
    request.testDeviceHashedIds = {config.testDeviceId};
  }
  engine::Ref<GDPRScript> self = this;
  engine::ConsentPlatform::Update(request, [self](std::optional<engine::ConsentError> error) {
    if (GDPRScript* script = self.get()) script->OnConsentInfoUpdated(std::move(error));
  });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<engine::ConsentError> error) {
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  if (engine::ConsentPlatform::IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
  engine::Ref<GDPRScript> self = this;
  engine::ConsentPlatform::LoadConsentForm(
      [self](std::shared_ptr<engine::ConsentForm> form, std::optional<engine::ConsentError> error) {
        if (GDPRScript* script = self.get()) script->OnLoadConsentForm(std::move(form), std::move(error));
      });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form, std::optional<engine::ConsentError> error) {
  if (error) {
    formAsked_ = false;
    engine::Log::Error(error->message);
    return;
  }
  _consentForm = std::move(form);
  if (formAsked_) {
    ShowForm();
    return;
  }
  if (engine::ConsentPlatform::CurrentStatus() != engine::ConsentStatus::Required) return;
  if (engine::Settings::GetInt(kSorulduKey) != 0) return;
  // Whoever holds the device at the first start is most likely the child: a grown-up answers.
  engine::Settings::SetInt(kSorulduKey, 1);
  engine::Settings::Save();
  engine::Ref<GDPRScript> self = this;
  shell::ParentGate::Ask(
      [self] {
        if (GDPRScript* script = self.get()) script->ShowForm();
      },
      {}, &shell::wording::kAdsQuestionAbout);
}

void GDPRScript::ShowForm() {
  formAsked_ = false;
  if (!_consentForm || showing_) return;
  showing_ = true;
  UseMenuLanguage();
  engine::Ref<GDPRScript> self = this;
  _consentForm->Show([self](std::optional<engine::ConsentError> error) {
    if (GDPRScript* script = self.get()) script->OnShowForm(std::move(error));
  });
}

void GDPRScript::OnShowForm(std::optional<engine::ConsentError> error) {
  showing_ = false;
  if (error) {
    engine::Log::Error(error->message);
    return;
  }
  LoadConsentForm();
}

void GDPRScript::RizaFormunuAc() {
  if (_consentForm) {
    ShowForm();
    return;
  }
  // No form yet (still loading, or the last step failed): fetch one and show it when it comes.
  formAsked_ = true;
  LoadConsentForm();
}
