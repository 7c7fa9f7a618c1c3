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

  int sesDurum = 0;  // copy of "Ses": 1 muted
  engine::Ref<engine::Image> SesImage;
  std::shared_ptr<engine::Sprite> SesVar;  // sound on
  std::shared_ptr<engine::Sprite> SesYok;  // sound off
  engine::Ref<engine::Text> SesText;
  std::shared_ptr<engine::AudioClip> ButtonClikSes;
  engine::Ref<engine::AudioSource> AnaSesKayanagi;  // the source on "AudioSources"
  engine::Ref<engine::AudioSource> YanSesKaynagi;   // the source of its first child

  // Start-up treats any non-zero "Ses" as muted; the toggle below treats only 1 as muted.
  void Start() override;

  void SesKapatAc();
  void ButtonSesTikla();
  void OtherGames();
  void DataButtons();
  void BulveKapatAnlik();

 private:
  void Show(bool soundOn);
};
