// What the menu asks of components that other parts of the game bring: the level bar on the
// object tagged "LevelCanvas", and the saving and photo components on "Canvas" of the colouring
// scene. The menu looks for them at the moment of use and does without while they are absent.
//
// Plain operations go by name through the engine's operation registry: "SaveHistory" (the
// stored fills), "DropDraft" (the fills kept when the game last closed) and "GeriGitResimCek"
// (photograph the picture, then go back to the album) on "Canvas". Only the level bar needs an
// interface, for its fractional experience.
#pragma once

namespace shell {

// The level bar takes experience, a float because colouring time earns fractions.
class ExperienceReceiver {
 public:
  virtual ~ExperienceReceiver() = default;
  virtual void ButtonExpVer(float gelenExp) = 0;
};

inline constexpr const char* kSaveHistoryOperation = "SaveHistory";
inline constexpr const char* kDropDraftOperation = "DropDraft";
inline constexpr const char* kPhotoAndBackOperation = "GeriGitResimCek";

}  // namespace shell
