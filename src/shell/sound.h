// The sound button of the play scenes: mutes or unmutes the two sources of "AudioSources" with
// its own stored setting "Ses" (apart from the menu's master volume), plays the click, and opens
// the maker's web site and store page behind the parent gate.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"

class Sound : public engine::ComponentOf<Sound> {
 public:
  static constexpr const char* kSesKey = "Ses";
  static constexpr const char* kVolumeOnText = "Volume On";
  static constexpr const char* kVolumeOffText = "Volume Off";

  Sound();

  engine::Ref<engine::Image> SesImage;  // the button's image, showing SesVar or SesYok
  std::shared_ptr<engine::Sprite> SesVar;  // shown while sound is on
  std::shared_ptr<engine::Sprite> SesYok;  // shown while it is off
  engine::Ref<engine::Text> SesText;  // says "Volume On" or "Volume Off"
  std::shared_ptr<engine::AudioClip> ButtonClikSes;  // what ButtonSesTikla plays
  engine::Ref<engine::AudioSource> AnaSesKayanagi;  // the music: the source on "AudioSources"
  engine::Ref<engine::AudioSource> YanSesKaynagi;   // the effects: the source of its first child

  // Start-up treats any non-zero "Ses" as muted; the toggle below treats only 1 as muted.
  void Start() override;

  void SesKapatAc();        // the sound button: mutes or unmutes both sources and stores "Ses"
  void ButtonSesTikla();    // the click of buttons and of the tool contents, on the effects source
  void OtherGames();
  void DataButtons();
  void BulveKapatAnlik();   // hides the live picture and the first drawing layers at once

 private:
  int sesDurum = 0;  // "Ses" as the last start or toggle read it: 1 muted

  void Show(bool soundOn);
};
