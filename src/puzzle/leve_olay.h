// The level bar: turns handed-over experience into levels (as many as the experience allows,
// the surplus carried over), shows the level and a bar that fills upward, and sends each
// hand-over with the new level to the game server. Lives on the persistent object tagged
// "LevelCanvas"; a copy built by a later scene removes itself.
#pragma once

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/timing.h"
#include "platform/ui.h"
#include "shell/shell_links.h"

class LeveOlay : public engine::ComponentOf<LeveOlay>, public shell::ExperienceReceiver {
 public:
  static constexpr float kFillSeconds = 0.8f;
  static constexpr float kRecheckSeconds = 1.0f;
  // The need of a fresh installation.
  static constexpr float kFirstHedefExp = 4.0f;

  float MevcutExp = 0.0f;  // experience so far
  engine::Ref<engine::Text> LevelIndDeger;  // the level number
  int Level = 0;  // the level
  engine::Ref<engine::Image> YukleBar;  // the progress bar
  float HedefExp = 5.0f;  // experience the next level needs

  void Awake() override;

  void ButtonExpVer(float gelenExp) override;
  void LevelExpVer();  // apply the level rule
  void FillBar(float oran);
  void LevelAtlaSinirArtAsync();  // after a second, apply it again

  // Sends the queued score submissions, oldest first, unless that is under way already. The
  // board calls it when it has reached the server and after a registration.
  void SendQueuedScores();
  // Queues a submission of no points with the level as it stands, so a player registered
  // (again) shows the level the game has reached.
  void ReportLevel();

  // Seconds before a submission that found no server is tried again; doubles up to the last.
  static constexpr float kFirstRetrySeconds = 5.0f;
  static constexpr float kLastRetrySeconds = 300.0f;

 private:
  float ArtanDeger = 2.0f;  // set to 1 at creation
  std::vector<std::string> GelenVeriB;  // the last score answer's fields

  void RaiseLevel();
  engine::Sequence FillSequence(float oran);
  engine::Sequence WaitOneSecondAsync();
  engine::Sequence SkorGir(float artacakmiktar);  // send the score
  engine::Sequence SendQueue();

  int fillSequence_ = -1;
  bool sending_ = false;
};
