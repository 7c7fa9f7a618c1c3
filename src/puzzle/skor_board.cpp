// The board's requests, one timed sequence each, read by the answer-splitting rules of the
// game server's protocol: every answer is split at ";" and read by field position.
#include "puzzle/skor_board.h"

#include <algorithm>

#include "platform/config.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "puzzle/leve_olay.h"
#include "puzzle/scoreboard_answer.h"
#include "puzzle/scoreboard_names.h"
#include "shell/shell_names.h"

using engine::Settings;
using namespace scoreboard;

namespace {

// Fills the best-players board through a chain of requests, each sequence starting the next once
// its answer is in. Opening the board either registers the player first (player count, then
// registration) or goes straight to the list; both ways then run the connectivity probe, the list,
// the player's rank and the player's own row. GelenVeriA is shared and overwritten by each answer
// that is read, so a sequence passes on what the next one needs in ToplamID, ToplistedeVarmi or
// sitedenGelneSiraNo.
std::string Url(const char* path) { return engine::CurrentConfig().gameServerBase + path; }

// The level bar, which sends the scores; none in a scene without it.
LeveOlay* LevelBar() {
  const auto holder = engine::GameObject::FindWithTag(shell::kLevelCanvasTag);
  return holder ? holder->GetComponent<LeveOlay>() : nullptr;
}

// A secret as the server makes them: hexadecimal digits, nothing a form could trip on.
bool IsSecret(const std::string& text) {
  return !text.empty() && text.size() <= 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void DestroyChildren(const engine::Ref<engine::GameObject>& parent) {
  if (!parent) return;
  for (const auto& child : parent->children()) engine::GameObject::Destroy(child);
}

}  // namespace

SkorBoard::SkorBoard() {
  RegisterOperation("OyuncuEkle", &SkorBoard::OyuncuEkle);
  RegisterOperation("SkorlariCek", &SkorBoard::SkorlariCek);
}

void SkorBoard::OnEnable() {
  registeredAgain_ = false;
  PlayerName = Settings::GetString(kPlayerNameKey);
  if (Settings::GetInt(kPlayerVarmiKey) != 0) {
    SkorlariCek();
  } else {
    OyuncuEkle();
  }
}

void SkorBoard::OyuncuEkle() {
  Waiting(true);
  StartSequence(ToplamOyuncuSayisi());
}

void SkorBoard::SkorlariCek() {
  Waiting(true);
  StartSequence(InternetKonturol());
}

// Does not raise the waiting sign: the list is already on show when VerileriTopla calls this, and
// the own row simply appears later.
void SkorBoard::KendiKonumunuSorgula() { StartSequence(SiraniKontrurolEt()); }

// Raising the waiting sign clears an old no-connection sign; lowering it leaves that sign alone,
// so a failing sequence shows it itself.
void SkorBoard::Waiting(bool waiting) {
  if (Bekleme) Bekleme->SetActive(waiting);
  if (waiting && BaglantiYok) BaglantiYok->SetActive(false);
}

engine::Sequence SkorBoard::ToplamOyuncuSayisi() {
  auto request = engine::Http::PostForm(Url(kCountPath), {});
  co_await request;
  GelenVeriA = SplitFields(request->text());
  // Two fields mean the answer held a ";": "12;" gives 12, while an empty answer or a bare "12"
  // counts as a failure.
  const auto count = GelenVeriA.size() >= 2 ? ParseInt(GelenVeriA[0]) : std::nullopt;
  if (!count) {
    // No number, no registration: the next opening tries again.
    Waiting(false);
    if (BaglantiYok) BaglantiYok->SetActive(true);
    co_return;
  }
  ToplamID = *count;
  StartSequence(OyuncuEkleniyor());
}

engine::Sequence SkorBoard::OyuncuEkleniyor() {
  const std::string number = std::to_string(ToplamID + 1);
  const std::string name = kPlayerNamePrefix + number;
  auto request = engine::Http::PostForm(
      Url(kNewPlayerPath),
      {{kIdField, number}, {kNameField, name}, {kAppField, engine::CurrentConfig().productName}});
  co_await request;
  // Registered from here on, whatever the answer was. A server that hands out secrets puts
  // the player's one in the second field; one that does not leaves the game without.
  const auto answer = SplitFields(request->text());
  const bool taken = request->result() == engine::HttpRequest::Result::Success && answer.size() >= 3 &&
                     answer[0] == "OK" && IsSecret(answer[1]);
  Settings::SetString(kPlayerAnahtarKey, taken ? answer[1] : "");
  Settings::SetInt(kPlayerVarmiKey, 1);
  Settings::SetString(kPlayerIdKey, number);
  Settings::SetString(kPlayerNameKey, name);
  PlayerName = name;
  // The server starts the player at level 1; the level the game has reached goes with it.
  if (auto* bar = LevelBar()) bar->ReportLevel();
  SkorlariCek();
}

engine::Sequence SkorBoard::InternetKonturol() {
  auto probe = engine::Http::GetImage(engine::CurrentConfig().connectivityProbe);
  co_await probe;
  if (probe->result() != engine::HttpRequest::Result::Success) {
    engine::Log::Line(probe->error());
    Waiting(false);
    if (BaglantiYok) BaglantiYok->SetActive(true);
    co_return;
  }
  DestroyChildren(OyuncuListeKonum);
  DestroyChildren(PlayerDetayliGornum);
  // The server is there: what could not be sent before goes now.
  if (auto* bar = LevelBar()) bar->SendQueuedScores();
  StartSequence(VerileriTopla());
}

// Returns null when the template or parent is not set or no copy was made. The scene owns the row,
// so the pointer is meant for immediate use.
engine::GameObject* SkorBoard::AddRow(const engine::Ref<engine::GameObject>& parent, const std::string& rank,
                                      const std::string& level, const std::string& name, bool own) {
  if (!Oyuncum || !parent) return nullptr;
  auto row = engine::GameObject::Instantiate(Oyuncum, parent);
  if (!row) return nullptr;
  // Lets the template itself stay hidden in the scene.
  row->SetActive(true);
  row->transform().localScale = {1, 1, 1};
  if (auto* info = row->GetComponent<PlayerSkorBilgi>()) {
    if (info->RankText) info->RankText->text = rank;
    if (info->LevelText) info->LevelText->text = level;
    if (info->NameText) info->NameText->text = name;
  }
  if (own) {
    if (auto* image = row->GetComponent<engine::Image>()) image->color = KendiRengim;
  }
  return row.get();
}

engine::Sequence SkorBoard::VerileriTopla() {
  ToplistedeVarmi = false;
  auto request = engine::Http::PostForm(Url(kBestPath), {});
  co_await request;
  GelenVeriA = SplitFields(request->text());
  A = 0, B = 1, C = 2, D = 3;
  // The probe answered but the list did not (the server's database is down, say): an empty
  // board would look like a board without players.
  if (request->result() != engine::HttpRequest::Result::Success) {
    engine::Log::Line(request->error());
    Waiting(false);
    if (BaglantiYok) BaglantiYok->SetActive(true);
    co_return;
  }
  const int fields = static_cast<int>(GelenVeriA.size());
  if (fields < 2) {
    Waiting(false);
    co_return;
  }
  const std::string ownName = Settings::GetString(kPlayerNameKey);
  const int records = (fields - 1) / 4;
  for (int i = 1; fields - 1 >= 4 && i <= records; ++i) {
    if (A + 4 >= fields) continue;
    const std::string& level = GelenVeriA[static_cast<size_t>(B)];
    const std::string& name = GelenVeriA[static_cast<size_t>(C)];
    const bool own = name == ownName;
    AddRow(OyuncuListeKonum, std::to_string(i), level, name, own);
    if (own) {
      if (PlayerDetayliGornum) PlayerDetayliGornum->SetActive(true);
      if (auto* copy = AddRow(PlayerDetayliGornum, std::to_string(i), level, name, true)) {
        copy->transform().localPosition = {0, 0, 0};
      }
      ToplistedeVarmi = true;
    }
    // A field can never be ";" once split, so the record pointer always moves on.
    if (GelenVeriA[static_cast<size_t>(A + 4)] != ";") {
      A += 4, B += 4, C += 4, D += 4;
    }
  }
  Waiting(false);
  engine::Canvas::ForceUpdateCanvases();
  SizeBar();
  if (Bars) Bars->SetValue(1.0f);
  engine::Canvas::ForceUpdateCanvases();
  KendiKonumunuSorgula();
}

// The scroll view sizes its bar when the list moves, not when it grows; the handle is sized
// here to the share of the list the view shows.
void SkorBoard::SizeBar() {
  if (!Bars || !OyuncuListeKonum) return;
  const auto* list = OyuncuListeKonum->GetComponent<engine::RectTransform>();
  const auto* view = OyuncuListeKonum->parent() ? OyuncuListeKonum->parent()->GetComponent<engine::RectTransform>() : nullptr;
  if (list == nullptr || view == nullptr) return;
  const float listHeight = list->rect().height;
  // A view of 400 over a list of 1000 gives a handle of 0.4; a list shorter than the view is held
  // at 1, and an empty one gives 1 without dividing by zero.
  Bars->size = listHeight > 0.0f ? std::min(1.0f, view->rect().height / listHeight) : 1.0f;
  Bars->UpdateVisuals();
}

engine::Sequence SkorBoard::SiraniKontrurolEt() {
  auto request = engine::Http::PostForm(Url(kPositionPath), {{kNameField, Settings::GetString(kPlayerNameKey) + ";"}});
  co_await request;
  GelenVeriA = SplitFields(request->text());
  if (RegisterAgainIfForgotten(*request)) co_return;
  const auto position = ParseInt(GelenVeriA.front());
  if (!position) co_return;
  sitedenGelneSiraNo = *position + 1;
  StartSequence(KendiBilgilerineBak());
}

engine::Sequence SkorBoard::KendiBilgilerineBak() {
  const auto id = ParseInt(Settings::GetString(kPlayerIdKey)).value_or(0);
  auto request = engine::Http::PostForm(Url(kRowPath), {{kIdField, std::to_string(id)}});
  co_await request;
  GelenVeriA = SplitFields(request->text());
  if (RegisterAgainIfForgotten(*request)) co_return;
  if (GelenVeriA.size() < 2 || ToplistedeVarmi) co_return;
  if (auto* row = AddRow(PlayerDetayliGornum, std::to_string(sitedenGelneSiraNo), GelenVeriA[0], GelenVeriA[1], true)) {
    row->transform().localPosition = {0, 0, 0};
  }
}

// The server does not know this player (its data was reset): the game registers again under
// a new number, once per opening, and keeps its level. Only the server's own "unknown player"
// answer counts: a failing server is no reason to give up a number.
bool SkorBoard::RegisterAgainIfForgotten(const engine::HttpRequest& answer) {
  if (answer.responseCode() != 404 || SplitFields(answer.text()).size() >= 2 || registeredAgain_) return false;
  registeredAgain_ = true;
  Settings::SetInt(kPlayerVarmiKey, 0);
  OyuncuEkle();
  return true;
}

void Spinner::Update() {
  // Scaled by the frame time, so the speed does not depend on the frame rate: at -240 degrees per
  // second a turn takes 1.5 seconds.
  transform().localEulerAngles.z += degreesPerSecond * engine::Time::deltaTime();
}
