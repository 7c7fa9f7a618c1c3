// The sound button's two states, the click and the two fixed links.
#include "shell/sound.h"

#include "platform/config.h"
#include "platform/settings_store.h"
#include "shell/parent_gate.h"
#include "shell/shell_names.h"

namespace {

// A null object gives a null source, so a lookup that finds nothing can be passed straight in;
// Show then skips that source.
engine::AudioSource* SourceOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
}

// An object without children gives null rather than reaching GetChild(0).
engine::GameObject* FirstChild(engine::GameObject* object) {
  return object != nullptr && object->childCount() > 0 ? object->GetChild(0) : nullptr;
}

void Hide(engine::GameObject* object) {
  if (object != nullptr) object->SetActive(false);
}

}  // namespace

Sound::Sound() {
  RegisterOperation("SesKapatAc", &Sound::SesKapatAc);
  RegisterOperation("ButtonSesTikla", &Sound::ButtonSesTikla);
  RegisterOperation("OtherGames", &Sound::OtherGames);
  RegisterOperation("DataButtons", &Sound::DataButtons);
  RegisterOperation("BulveKapatAnlik", &Sound::BulveKapatAnlik);
}

void Sound::Start() {
  auto sources = engine::GameObject::Find(shell::kAudioSourcesObject);
  AnaSesKayanagi = SourceOf(sources.get());
  YanSesKaynagi = SourceOf(FirstChild(sources.get()));
  sesDurum = engine::Settings::GetInt(kSesKey);
  Show(sesDurum == 0);
}

// Works from the stored setting, read again here, and not from the copy in sesDurum. With 1
// stored, Show(true) unmutes the sources and 0 is stored; with 0 stored, Show(false) mutes them
// and 1 is stored.
void Sound::SesKapatAc() {
  sesDurum = engine::Settings::GetInt(kSesKey);
  // The main source may have been replaced by the surviving one; the side source stays.
  AnaSesKayanagi = SourceOf(engine::GameObject::Find(shell::kAudioSourcesObject).get());
  const bool turnOn = sesDurum == 1;
  Show(turnOn);
  engine::Settings::SetInt(kSesKey, turnOn ? 0 : 1);
  sesDurum = engine::Settings::GetInt(kSesKey);
}

// Changes only the picture, the label and the mute flags. Storing the setting is left to
// SesKapatAc, so Start can call this without writing anything.
void Sound::Show(bool soundOn) {
  if (SesImage) SesImage->sprite = soundOn ? SesVar : SesYok;
  if (SesText) SesText->text = soundOn ? kVolumeOnText : kVolumeOffText;
  for (const auto& source : {AnaSesKayanagi, YanSesKaynagi})
    if (source) source->mute = !soundOn;
}

void Sound::ButtonSesTikla() {
  if (YanSesKaynagi) YanSesKaynagi->PlayOneShot(ButtonClikSes);
}

void Sound::OtherGames() { shell::ParentGate::OpenAddress(engine::CurrentConfig().storePageUrl); }

void Sound::DataButtons() { shell::ParentGate::OpenAddress(engine::CurrentConfig().makerWebSiteUrl); }

void Sound::BulveKapatAnlik() {
  Hide(FirstChild(engine::GameObject::Find(shell::kShapesCanvasObject).get()));
  if (auto draw = engine::GameObject::Find(shell::kDrawObject)) {
    // Only children 0 and 1 are hidden, and the childCount test covers an object with fewer: with
    // one child the loop ends after index 0.
    for (int i = 0; i < 2 && i < draw->childCount(); ++i) Hide(draw->GetChild(i));
  }
}
