// Setting up, dealing, revealing, timing and finishing one puzzle game.
#include "puzzle/game_manager.h"

#include <algorithm>

#include "platform/ads.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/settings_store.h"
#include "puzzle/balon_olay.h"
#include "puzzle/item_veri_tabani.h"
#include "puzzle/own_picture.h"
#include "puzzle/piece_shapes.h"
#include "puzzle/piece_templates.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/surukle_birak.h"
#include "shell/dont_load.h"
#include "shell/menu_control.h"
#include "shell/shell_names.h"

namespace {

// Runs one puzzle from the chosen picture to the points earned. Awake has SetUp read the choice
// from the carrier, pick the layout and load the templates into ResimParca; Start then starts the
// clock and the deal, but only if that succeeded. SlotDoldur empties ResimParca into the trays and
// queues the hidden copies in ParcalarListes, which Reveal shows one by one. Each seated piece is
// counted by OyunKonturolEtT, and the last one sets Oyunbitti, which also stops the clock.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

GameManager::GameManager() {
  RegisterOperation(kGecHelpOperation, &GameManager::GecHelp);
  RegisterOperation("OyunKonturolEtT", &GameManager::OyunKonturolEtT);
  RegisterOperation("OpaklikAyarla", &GameManager::OpaklikAyarla);
  RegisterOperation("ButtonAsagiDown", &GameManager::ButtonAsagiDown);
  RegisterOperation("ButtonAsagiUp", &GameManager::ButtonAsagiUp);
  RegisterOperation(kOturduOperation, &GameManager::Oturdu);
  RegisterOperation("YardimEt", &GameManager::YardimEt);
  RegisterOperation("OdulluReklamGoster", &GameManager::OdulluReklamGoster);
}

// ---------------------------------------------------------------------------------------------
// Set-up and start

void GameManager::Awake() {
  // Set before SetUp, which copies this colour into the outlines of the pieces.
  Renks.a = 1.0f;
  setUp_ = SetUp();
  ReklamSayaciniYenile();
}

bool GameManager::SetUp() {
  muzikobje = engine::GameObject::Find(shell::kMusicObject);
  const DontLoad* carrier = muzikobje ? muzikobje->GetComponent<DontLoad>() : nullptr;
  if (carrier == nullptr) {
    BackToPictures(kNoCarrierLog);
    return false;
  }
  ResimNo = carrier->ResimID;
  const std::string picturePath = puzzle::kPicturePrefix;
  // A board entered without a picture chosen (started straight into the scene) has nothing
  // to cut: the child is taken to the pictures instead of an empty board.
  if (!engine::Resources::Exists(picturePath + std::to_string(ResimNo))) {
    BackToPictures(kNoCarrierLog);
    return false;
  }
  picture_ = engine::Resources::LoadSprite(picturePath + std::to_string(ResimNo));
  // The child's own colouring is cut exactly as the plain picture is, so the game plays the same;
  // one that cannot be read leaves the plain picture.
  if (carrier->ownColouring && picture_ && picture_->rect.height > 0)
    if (auto own = puzzle::LoadOwnPicture(ResimNo, picture_->rect.width / picture_->rect.height)) picture_ = std::move(own);
  oyunzorluk = carrier->OyunKolaylik;
  ResimID = ResimNo;

  const char* key = nullptr;
  const char* folder = nullptr;
  int count = 0;
  engine::Ref<engine::GameObject> board;
  int* counter = nullptr;
  switch (oyunzorluk) {
    case 1: key = puzzle::kKolayKey, count = 12, board = KolaySistem, folder = puzzle::kKolayFolder, counter = &KolayKaldigimNokta; break;
    case 2: key = puzzle::kOrtaKey, count = 24, board = OrtaSistem, folder = puzzle::kOrtaFolder, counter = &OrtaKaldigimNokta; break;
    case 3: key = puzzle::kZorKey, count = 48, board = ZorSistem, folder = puzzle::kZorFolder, counter = &ZorKaldigimNokta; break;
    default: BackToPictures(kNoCarrierLog); return false;
  }
  // The eye's corner picture is the whole picture to rebuild.
  if (Resim && picture_)
    if (auto* peek = Resim->GetComponent<engine::Image>()) peek->sprite = picture_;
  if (ResimArka && picture_) {
    ResimArka->sprite = puzzle::BoardPicture(picture_, oyunzorluk);
    engine::RectTransform::Require(ResimArka->gameObject()).SetSizeDelta(puzzle::BoardGeometry::For(oyunzorluk).boardSize);
  }

  *counter = engine::Settings::GetInt(key);
  // A damaged counter plays the first layout and goes on from there.
  HangiModSira = *counter >= 0 && *counter <= 3 ? *counter : 0;
  MapString = puzzle::kLayoutFolders[HangiModSira];
  anlikKDger = (HangiModSira + 1) % 4;
  engine::Settings::SetInt(key, anlikKDger);

  toplamresimParca = count;
  if (board && board->GetChild(HangiModSira) != nullptr) board->GetChild(HangiModSira)->SetActive(true);
  MoD = board;

  for (int n = 1; n <= toplamresimParca; ++n) {
    const std::string path = std::string(folder) + MapString + std::to_string(n);
    auto piece = puzzle::LoadPieceTemplate(path);
    auto* drag = piece ? piece->GetComponent<SurukleBirak>() : nullptr;
    if (drag == nullptr) {
      ResimParca.clear();
      BackToPictures(kNoTemplateLog + path);
      return false;
    }
    if (drag->OrjinalResim && picture_) puzzle::ShowPiecePicture(*drag->OrjinalResim, picture_, oyunzorluk, n);
    drag->SiraNo = n;
    drag->Hafizasirano = n;
    if (engine::GameObject* shape = piece->GetChild(0); shape != nullptr && shape->GetComponent<engine::Outline>() == nullptr) {
      auto* outline = shape->AddComponent<engine::Outline>();
      outline->effectColor = Renks;
      outline->effectDistance = {2.0f, -2.0f};
    }
    ResimParca.push_back(piece);
  }
  return true;
}

void GameManager::BackToPictures(const std::string& why) {
  engine::Log::Line(why);
  engine::SceneManager::LoadScene(shell::kPicturesScene);
}

void GameManager::Start() {
  if (!setUp_) return;
  StartSequence(Sayac());
  SlotDoldur(static_cast<int>(ResimParca.size()));
  Oyunbitti = false;
}

// ---------------------------------------------------------------------------------------------
// Dealing and revealing

void GameManager::SlotDoldur(int deger) {
  // Templates are drawn at random without repeats. The first half goes to the left tray and the
  // rest to the right: of 12 pieces, i from 0 to 5 is left and 6 to 11 is right.
  const int half = toplamresimParca / 2;
  for (int i = 0; i < deger && !ResimParca.empty(); ++i) {
    const int r = engine::Random::Range(0, static_cast<int>(ResimParca.size()));
    const bool right = i >= half;
    const auto& source = ResimParca[static_cast<std::size_t>(r)];
    // Copied before the template loses its sprite below, so that the dealt piece keeps the
    // picture.
    auto piece = engine::GameObject::Instantiate(source, Tray(right));
    // Templates outlive the game: once dealt, one keeps no picture, so a child's own picture (a
    // texture of its own, unlike the shipped ones) goes with the game.
    if (auto* dealt = source->GetComponent<SurukleBirak>(); dealt != nullptr && dealt->OrjinalResim)
      dealt->OrjinalResim->sprite = nullptr;
    auto* drag = piece->GetComponent<SurukleBirak>();
    piece->SetName(puzzle::kPiecePrefix + std::to_string(drag->SiraNo));
    drag->SagOrSol = right;
    TumParcalar.push_back(piece);
    drag->Manager = this;
    engine::RectTransform::Require(*piece).SetAnchoredPosition({0.0f, -static_cast<float>(kTrayStep * i)});
    piece->SetAsLastSibling();
    GelenVeri = engine::Settings::GetInt(MenuControl::kDonmeKey);
    // With rotation on, a piece comes at 0, 90, 180 or 270 degrees; with it off, upright.
    rasgele = GelenVeri != 0 ? engine::Random::Range(0, 4) : 0;
    piece->transform().localEulerAngles = {0.0f, 0.0f, 90.0f * static_cast<float>(rasgele)};
    // source refers into this vector, so it must not be used after the erase.
    ResimParca.erase(ResimParca.begin() + r);
    if (IlkTetikle > 0) continue;
    // The last piece of the left tray, i = 5 of 12, is held back from the queue and shown on its
    // own before the reveal begins.
    if (i + 1 == half) {
      drag->HelpObje = false;
      piece->SetActive(false);
      AskidakiObje = piece;
    } else {
      ParcalarListes.push_back(piece);
      piece->SetActive(false);
    }
  }
  if (IlkTetikle <= 0) {
    // Shorter gaps for more pieces keep the reveal about equally long: 11 queued pieces at 0.2 s
    // take 2.2 s, 23 at 0.1 s take 2.3 s and 47 at 0.05 s take 2.35 s.
    ParcaGelmeAraligi = oyunzorluk == 1 ? 0.2f : oyunzorluk == 2 ? 0.1f : 0.05f;
    if (engine::Settings::GetInt(MenuControl::kDonmeKey) != 0) {
      Show(HelpAnimasyonObje, true);
      // With rotation on, the help animation plays first and GecHelp starts the reveal 2 seconds
      // later; otherwise the same steps run at once below.
      Invoke(kGecHelpOperation, kGecHelpSeconds);
    } else {
      Show(HelpAnimasyonObje, false);
      ParcaSayi = -1;
      Show(AskidakiObje, true);
      if (AskidakiObje) AskidakiObje->GetComponent<SurukleBirak>()->AnimasyonBitti();
      StartSequence(Reveal());
    }
  }
  if (SagScrol) SagScrol->SetValue(0.0f);
}

// Call it once per deal: a second Reveal would advance the same ParcaSayi and skip pieces.
void GameManager::GecHelp() {
  Show(HelpAnimasyonObje, false);
  Show(AskidakiObje, true);
  if (AskidakiObje) AskidakiObje->GetComponent<SurukleBirak>()->AnimasyonBitti();
  // Reveal adds one before each use, so -1 makes it begin with index 0.
  ParcaSayi = -1;
  StartSequence(Reveal());
}

engine::Sequence GameManager::Reveal() {
  while (true) {
    ParcaSayi += 1;
    co_await engine::WaitSeconds(ParcaGelmeAraligi);
    // Checked after the wait, so the list is measured as it is when the piece is due; an empty
    // list ends the sequence too.
    if (ParcalarListes.empty() || ParcaSayi >= static_cast<int>(ParcalarListes.size())) co_return;
    Show(ParcalarListes[static_cast<std::size_t>(ParcaSayi)], true);
  }
}

// ---------------------------------------------------------------------------------------------
// The clock and the end of the game

engine::Sequence GameManager::Sayac() {
  while (true) {
    // Under an ad, or with the game out of sight, the child is not playing: the clock (and the
    // help button's countdown with it) stands still until the game is back.
    while (engine::AdsService::IsShowingAd() || engine::App::IsInBackground()) co_await engine::NextFrame();
    zamanO += 1;
    YardimButonuTik();
    if (ZamanText) ZamanText->text = std::to_string(zamanO);
    co_await engine::WaitSeconds(1.0f);
    if (Oyunbitti) co_return;
  }
}

std::string GameManager::PhotoTimerText() const { return ZamanText ? ZamanText->text : std::to_string(zamanO); }

std::shared_ptr<engine::Texture> GameManager::PhotoPicture() const { return picture_ ? picture_->texture : nullptr; }

float GameManager::Points(int difficulty, bool rotation) {
  switch (difficulty) {
    case 1: return rotation ? 5.0f : 3.0f;
    case 2: return rotation ? 10.0f : 6.0f;
    case 3: return rotation ? 18.0f : 10.0f;
    default: return 0.0f;
  }
}

void GameManager::OyunKonturolEtT() {
  if (balonOlay) balonOlay->ParcaTamamla(oyunzorluk);
  toplanan += 1;
  if (_ses1) _ses1->Play();
  if (toplanan != toplamresimParca) return;
  if (balonOlay) balonOlay->BalonGelsin(BalonOlay::kEndBalloon);
  Show(MoD, false);
  Show(OyunSonuPanel, true);
  // Nothing is left to help with: no ad is offered for it.
  Show(OdulButtonu, false);
  if (VeriTabani) {
    const Item* record = VeriTabani->IdileSorgula(ResimNo);
    VeriTabani->VerileriGir(record != nullptr ? *record : Item(ResimNo, false, false, false), oyunzorluk);
  }
  Oyunbitti = true;
  GelenVeri = engine::Settings::GetInt(MenuControl::kDonmeKey);
  if (oyunzorluk >= 1 && oyunzorluk <= 3) VerilecekPuan = Points(oyunzorluk, GelenVeri != 0);
  const float waiting = engine::Settings::GetFloatIn(MenuControl::kVerilecekPuanKey, 0.0f, shell::kMostExperience);
  engine::Settings::SetFloat(MenuControl::kVerilecekPuanKey, std::min(waiting + VerilecekPuan, shell::kMostExperience));
}

// ---------------------------------------------------------------------------------------------
// The table

void GameManager::SlottanMasaya(const engine::Ref<engine::GameObject>& orjinkonum, engine::Vec3 konum, bool Dogruyer) {
  if (!orjinkonum) return;
  if (Dogruyer) {
    masa_.Take(orjinkonum.get());
    return;
  }
  if (masa_.Full()) MasadanSlota(masa_.SendOldestHome(), {0, 0, 0});
  orjinkonum->SetParent(Gorsel, true);
  orjinkonum->transform().SetPosition(OnTheTable(*orjinkonum, konum));
  masa_.Lay(orjinkonum);
}

void GameManager::MasadanMasaya(const engine::Ref<engine::GameObject>& konuma, engine::Vec3 konum, bool doguryer) {
  if (!konuma) return;
  if (doguryer) {
    masa_.Take(konuma.get());
    return;
  }
  // Lifted, it went up to the held pieces' parent; let go, it is a table piece again.
  konuma->SetParent(Gorsel, true);
  konuma->transform().SetPosition(OnTheTable(*konuma, konum));
}

void GameManager::MasadanSlota(const engine::Ref<engine::GameObject>& tamkonum, engine::Vec3 konum) {
  if (!tamkonum) return;
  masa_.Take(tamkonum.get());
  auto* piece = tamkonum->GetComponent<SurukleBirak>();
  const bool right = piece != nullptr && piece->SagOrSol;
  tamkonum->SetParent(Tray(right), true);
  tamkonum->transform().SetPosition(konum);
  tamkonum->transform().localScale = {1.0f, 1.0f, 0.0f};
  if (piece != nullptr) piece->MasaSlot = false;
  // The top of a tray is out of sight: the piece goes to the bottom, and the tray shows it.
  tamkonum->SetAsFirstSibling();
  if (const auto& bar = right ? SagScrol : SolScrol) bar->SetValue(0.0f);
}

engine::Vec3 GameManager::OnTheTable(engine::GameObject& piece, engine::Vec3 wanted) const {
  piece.transform().SetPosition(wanted);
  if (!Gorsel) return wanted;
  engine::Canvas::ForceUpdateCanvases();
  auto bounds = [](engine::GameObject& object) {
    const auto c = engine::RectTransform::Require(object).GetScreenCorners();
    engine::Vec2 lo = c[0], hi = c[0];
    for (const engine::Vec2& p : c) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return std::pair{lo, hi};
  };
  const auto [tableLo, tableHi] = bounds(*Gorsel);
  const auto [lo, hi] = bounds(piece);
  // Along each axis: into the table from whichever side it stands out (centred if it is wider).
  auto shift = [](float low, float high, float min, float max) {
    if (high - low > max - min) return (min + max - low - high) / 2;
    if (low < min) return min - low;
    if (high > max) return max - high;
    return 0.0f;
  };
  // Screen points and the board canvas's world units are the same.
  return wanted + engine::Vec3(shift(lo.x, hi.x, tableLo.x, tableHi.x), shift(lo.y, hi.y, tableLo.y, tableHi.y), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GameManager::OpaklikAyarla() {
  if (Opaklik != 0 && Opaklik != 1) return;
  // One press shows the picture (in the corner, and faintly through the holes), the next puts
  // it away again: what the eye does is always what the child sees change.
  const bool show = Opaklik == 0;
  for (const auto& object : engine::GameObject::FindGameObjectsWithTag(puzzle::kResimParcaTag)) {
    engine::GameObject* first = object->GetChild(0);
    if (first == nullptr || first->childCount() > 0) continue;
    if (auto* image = object->GetComponent<engine::Image>()) image->color.a = show ? kOpacityDim : 1.0f;
  }
  Opaklik = show ? 1 : 0;
  if (_ses2) _ses2->Play();
  Show(Resim, show);
}

void GameManager::ButtonAsagiDown(int buttonID) {
  // A second press replaces the running scroll, as two sequences together would move the bar twice
  // as fast.
  if (scrollSequence_ >= 0) StopSequence(scrollSequence_);
  hareketEt = true;
  scrollSequence_ = StartSequence(Zamanlik(buttonID));
}

void GameManager::ButtonAsagiUp(int /*buttonID*/) {
  hareketEt = false;
  if (scrollSequence_ >= 0) StopSequence(scrollSequence_);
  scrollSequence_ = -1;
}

engine::Sequence GameManager::Zamanlik(int butonid) {
  while (true) {
    // 1 and 2 show more of the left and the right column, 3 and 4 go back down them.
    const auto& bar = butonid % 2 == 0 ? SagScrol : SolScrol;
    if (bar && butonid >= 1 && butonid <= 4) bar->SetValue(bar->value() + (butonid <= 2 ? kScrollStep : -kScrollStep));
    co_await engine::WaitSeconds(kScrollSeconds);
    if (!hareketEt) co_return;
  }
}
