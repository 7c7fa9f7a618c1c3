// Levels from experience: going from level L to L + 1 needs L + 3 experience. The settings
// store holds the truth; every evaluation reads it afresh.
#include "puzzle/leve_olay.h"

#include <algorithm>
#include <cmath>

#include "platform/config.h"
#include "platform/http.h"
#include "platform/settings_store.h"
#include "puzzle/score_queue.h"
#include "puzzle/scoreboard_answer.h"
#include "puzzle/scoreboard_names.h"
#include "shell/shell_names.h"

using engine::Settings;
using namespace scoreboard;

namespace {

// What the store says, where it says something the level bar could have written.
float StoredMevcutExp() { return Settings::GetFloatIn(kMevcutExpKey, 0.0f, shell::kMostExperience); }
float StoredHedefExp() { return Settings::GetFloatIn(kHedefExpKey, 0.0f, kMostHedefExp); }

}  // namespace

void LeveOlay::Awake() {
  ArtanDeger = 1.0f;
  HedefExp = StoredHedefExp();
  MevcutExp = StoredMevcutExp();
  if (StoredHedefExp() == 0.0f) Settings::SetFloat(kHedefExpKey, kFirstHedefExp);
  Level = Settings::GetIntIn(kLevelsKey, 0, kMostLevels);
  if (Level == 0) {
    Level = 1;
    Settings::SetInt(kLevelsKey, 1);
  }
  if (LevelIndDeger) LevelIndDeger->text = std::to_string(Level);
  if (YukleBar) YukleBar->fillAmount = Settings::GetFloatIn(kFillAmountKey, 0.0f, 1.0f);

  if (engine::GameObject::FindGameObjectsWithTag(shell::kLevelCanvasTag).size() > 1) {
    // Hidden at once, so that nothing finds the copy in the frame it is on its way out.
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  // What an earlier run could not send goes now.
  SendQueuedScores();
}

void LeveOlay::ButtonExpVer(float gelenExp) {
  // An amount no store of the game holds would reach the store and the server as it is.
  if (!(gelenExp >= 0.0f && gelenExp <= shell::kMostExperience)) return;
  MevcutExp = std::min(StoredMevcutExp() + gelenExp, shell::kMostExperience);
  Settings::SetFloat(kMevcutExpKey, MevcutExp);
  LevelExpVer();
  StartSequence(SkorGir(gelenExp));
}

void LeveOlay::RaiseLevel() {
  Level = std::min(Level + 1, kMostLevels);
  Settings::SetInt(kLevelsKey, Level);
  if (LevelIndDeger) LevelIndDeger->text = std::to_string(Level);
}

void LeveOlay::LevelExpVer() {
  // A large amount climbs one level per round, the surplus carried into the next.
  for (;;) {
    MevcutExp = StoredMevcutExp();
    HedefExp = StoredHedefExp();
    if (!(HedefExp > 0.0f)) {
      // A need of 0 would divide by zero and never level; it is the fresh need instead.
      HedefExp = kFirstHedefExp;
      Settings::SetFloat(kHedefExpKey, HedefExp);
    }
    const float oran = MevcutExp / HedefExp;
    if (HedefExp >= MevcutExp) {
      if (oran == 1.0f) {
        LevelAtlaSinirArtAsync();
        RaiseLevel();
        HedefExp += ArtanDeger;
        Settings::SetFloat(kHedefExpKey, HedefExp);
        Settings::SetFloat(kMevcutExpKey, 0.0f);
      }
      FillBar(oran);
      return;
    }
    RaiseLevel();
    const float kalan = MevcutExp - HedefExp;
    HedefExp += ArtanDeger;
    Settings::SetFloat(kHedefExpKey, HedefExp);
    Settings::SetFloat(kMevcutExpKey, kalan);
    FillBar(1.0f);
  }
}

void LeveOlay::FillBar(float oran) {
  if (fillSequence_ >= 0) StopSequence(fillSequence_);
  fillSequence_ = StartSequence(FillSequence(oran));
}

engine::Sequence LeveOlay::FillSequence(float oran) {
  const float target = oran;
  float fill = YukleBar ? YukleBar->fillAmount : Settings::GetFloatIn(kFillAmountKey, 0.0f, 1.0f);
  // The bar only ever runs upward: from 0 when the target is full or below where it stands.
  if (target >= 1.0f) fill = 0.0f;
  if (fill > target) fill = 0.0f;
  const float start = fill;
  float t = 0.0f;
  while (t < 1.0f) {
    t += engine::Time::deltaTime() / kFillSeconds;
    fill = start + (target - start) * std::min(t, 1.0f);
    if (YukleBar) YukleBar->fillAmount = fill;
    Settings::SetFloat(kFillAmountKey, fill);
    co_await engine::NextFrame();
  }
}

void LeveOlay::LevelAtlaSinirArtAsync() { StartSequence(WaitOneSecondAsync()); }

engine::Sequence LeveOlay::WaitOneSecondAsync() {
  co_await engine::WaitSeconds(kRecheckSeconds);
  LevelExpVer();
}

// A player who never opened the board has no name: the submission goes once, nameless, as
// the server expects it then. Otherwise it joins the queue, which keeps it until the server
// has taken it.
engine::Sequence LeveOlay::SkorGir(float artacakmiktar) {
  const auto points = static_cast<long long>(std::trunc(artacakmiktar));
  if (!Settings::GetString(kPlayerNameKey).empty()) {
    QueueScore(points, Level);
    SendQueuedScores();
    co_return;
  }
  auto request = engine::Http::PostForm(engine::CurrentConfig().gameServerBase + kScorePath,
                                        {{kPointsField, std::to_string(points)},
                                         {kNameField, ""},
                                         {kLevelField, std::to_string(Level)}});
  co_await request;
  GelenVeriB = SplitFields(request->text());
}

void LeveOlay::SendQueuedScores() {
  if (sending_ || ReadQueue().empty() || Settings::GetString(kPlayerNameKey).empty()) return;
  sending_ = true;
  StartSequence(SendQueue());
}

void LeveOlay::ReportLevel() {
  if (Settings::GetString(kPlayerNameKey).empty()) return;
  QueueScore(0, Level);
  SendQueuedScores();
}

// One submission at a time, so the server sees their numbers in order. An answer of 200 is
// taken; a 400 can never be, so waiting would only hold the rest back. No answer, a busy or
// failing server: the same submission again after a pause. An unknown player, or a secret the
// server does not take (it lost its data, and the number may be another device's now): the
// game is no longer registered, and the queue waits for the board to register it again.
engine::Sequence LeveOlay::SendQueue() {
  float pause = kFirstRetrySeconds;
  for (;;) {
    const auto queue = ReadQueue();
    const std::string name = Settings::GetString(kPlayerNameKey);
    if (queue.empty() || name.empty()) break;
    const QueuedScore& next = queue.front();
    engine::HttpFormFields fields{{kPointsField, std::to_string(next.points)},
                                  {kNameField, name},
                                  {kLevelField, std::to_string(next.level)}};
    const std::string secret = Settings::GetString(kPlayerAnahtarKey);
    if (!secret.empty()) fields.emplace_back(kSecretField, secret);
    fields.emplace_back(kSubmissionField, std::to_string(next.number));
    auto request = engine::Http::PostForm(engine::CurrentConfig().gameServerBase + kScorePath, fields);
    co_await request;
    GelenVeriB = SplitFields(request->text());
    const long status = request->responseCode();
    if (status == 200 || status == 400) {
      DropQueued(next.number);
      pause = kFirstRetrySeconds;
      continue;
    }
    if (status == 403) {
      Settings::SetInt(kPlayerVarmiKey, 0);
      break;
    }
    if (status == 404) break;
    co_await engine::WaitSeconds(pause);
    pause = std::min(pause * 2.0f, kLastRetrySeconds);
  }
  sending_ = false;
}
