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

  int sesDurum = 0;  // sound state, a copy of "Ses": 1 muted
  engine::Ref<engine::Image> SesImage;  // sound picture: the button's image
  std::shared_ptr<engine::Sprite> SesVar;  // "there is sound": the sound-on picture
  std::shared_ptr<engine::Sprite> SesYok;  // "no sound": the sound-off picture
  engine::Ref<engine::Text> SesText;  // sound label
  std::shared_ptr<engine::AudioClip> ButtonClikSes;  // button click sound
  engine::Ref<engine::AudioSource> AnaSesKayanagi;  // main sound source: the one on "AudioSources"
  engine::Ref<engine::AudioSource> YanSesKaynagi;   // side sound source: its first child's

  // Start-up treats any non-zero "Ses" as muted; the toggle below treats only 1 as muted.
  void Start() override;

  void SesKapatAc();        // sound off / on
  void ButtonSesTikla();    // button sound click
  void OtherGames();
  void DataButtons();
  void BulveKapatAnlik();   // find and close at once: hides the live picture and the first drawing layers

 private:
  void Show(bool soundOn);
};
