// Loading, drawing again and saving the stored colouring of the picture on screen, and the
// drafts kept of every changed picture when the app closes or goes to the background.
//
// Saving and keeping a draft write what the child sees: only the elements at or before the
// history's pointer, so an undone fill or stroke does not come back on reopening. The counts are
// written every time, 0 when nothing is applied, so a picture wiped and then saved opens wiped
// instead of replaying an older save. The fills' keys and formats are those older stores were
// written with; the other marks sit beside them under keys older stores do not have.
#include "colouring/data_manager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "colouring/colouring_names.h"
#include "colouring/common_util.h"
#include "colouring/drawing_contents.h"
#include "colouring/flood_fill.h"
#include "colouring/shapes_table.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/history.h"
#include "platform/app_services.h"
#include "platform/cxx_compat.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

using Norvale::Tintcraft::Logic::Area;
using Norvale::Tintcraft::Logic::DrawingContents;
using Norvale::Tintcraft::Logic::GameManager;
using Norvale::Tintcraft::Logic::History;
using Norvale::Tintcraft::Logic::StoredMark;
using Norvale::Tintcraft::Logic::kAreaObject;
using Norvale::Tintcraft::Logic::kShapesManagerObject;
using Norvale::Tintcraft::Logic::kShapesObject;
using Norvale::Tintcraft::Logic::ShapesManager;
using Norvale::Tintcraft::Utility::CommonUtil;
using engine::Settings;

DataManager::DataManager() {
  RegisterOperation("LoadHistory", &DataManager::LoadHistory);
  RegisterOperation(kLoadHistoryOnceOperation, &DataManager::LoadHistoryOnce);
  RegisterOperation("SonraBoya", &DataManager::SonraBoya);
  RegisterOperation(kSaveHistoryOperation, &DataManager::SaveHistory);
  RegisterOperation(kDropDraftOperation, static_cast<void (DataManager::*)()>(&DataManager::DropDraft));
}

void DataManager::Start() {
  FindScene();
  LoadHistoryOnce();
}

void DataManager::FindScene() {
  DrawOBje = engine::GameObject::Find(kAreaObject);
  auto managerObject = engine::GameObject::Find(kShapesManagerObject);
  shapesManager = managerObject ? managerObject->GetComponent<ShapesManager>() : nullptr;
  Resimler = engine::GameObject::Find(kShapesObject);
}

std::string DataManager::ShapeKey(int picture) { return std::to_string(picture) + kShapeKeySuffix; }

std::string DataManager::DraftKey(int picture) { return kDraftKeyPrefix + ShapeKey(picture); }

std::string DataManager::ElementKey(const std::string& shapeKeyPrefix, int index) {
  return shapeKeyPrefix + kElementKey + std::to_string(index);
}

std::string DataManager::ColorText(engine::Rgba32 c) {
  return std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(c.a);
}

History* DataManager::CurrentHistory() const {
  if (!shapesManager || !DrawOBje) return nullptr;
  const int index = shapesManager->lastSelectedShape;
  if (index < 0 || index >= DrawOBje->childCount()) return nullptr;
  return DrawOBje->GetChild(index)->GetComponent<History>();
}

void DataManager::LoadHistoryOnce() {
  // The board may show its first picture before this component has started.
  if (!shapesManager || !DrawOBje || !Resimler) FindScene();
  History* history = CurrentHistory();
  auto* contents = history != nullptr ? history->gameObject().GetComponent<DrawingContents>() : nullptr;
  // Drawings made under contents not yet shown would not wake to draw: the board asks again
  // when it shows the picture.
  if (contents == nullptr || contents->restored || !contents->gameObject().activeInHierarchy()) return;
  LoadHistory();
}

void DataManager::LoadHistory() {
  if (!shapesManager) return;
  History* history = CurrentHistory();
  if (history == nullptr) return;
  const int picture = shapesManager->lastSelectedShape;
  auto* contents = history->gameObject().GetComponent<DrawingContents>();
  const engine::GameObject* live = Resimler && picture < Resimler->childCount() ? Resimler->GetChild(picture) : nullptr;
  // What the run drew goes (it is undone or was never shown); the fills are dropped, not undone:
  // the texture still shows the uncoloured picture the replay paints on.
  if (contents != nullptr) {
    GameManager::ResetPicture(*contents, live);
    contents->restored = true;
  }
  history->pool.clear();
  // Without the picture's texture there is nothing to replay onto, nor to measure fills by.
  const std::shared_ptr<engine::Texture> texture = PictureTexture();
  if (!texture) return;
  // A draft is what the child last saw; one that cannot be this picture's gives way to the save.
  shapeKey = DraftKey(picture);
  const bool draft = Settings::HasKey(shapeKey + kHistorySizeKey) && ReadFills(*history, *texture);
  if (!draft) {
    shapeKey = ShapeKey(picture);
    if (!ReadFills(*history, *texture)) return;
  }
  const std::vector<StoredMark> marks = ReadMarks();
  if (!marks.empty()) Redraw(*history, marks);
  SonraBoya();
  history->CheckUnDoRedoButtonsStatus();
}

std::vector<StoredMark> DataManager::ReadMarks() const {
  std::vector<StoredMark> marks;
  const int count = Settings::GetInt(shapeKey + kMarksKey, 0);
  for (int k = 0; k < count; ++k) {
    const std::string key = shapeKey + kMarkKey + std::to_string(k);
    // A count past the marks written is a damaged store: what is there is all there is.
    if (!Settings::HasKey(key)) {
      engine::Log::Error(std::string(kIgnoredMarkLog) + key + " and after: not stored");
      break;
    }
    if (auto mark = Norvale::Tintcraft::Logic::DecodeMark(Settings::GetString(key))) {
      marks.push_back(std::move(*mark));
    } else {
      engine::Log::Error(std::string(kIgnoredMarkLog) + key);
    }
  }
  return marks;
}

void DataManager::Redraw(History& history, const std::vector<StoredMark>& marks) const {
  auto board = engine::GameObject::Find(GameManager::kObjectName);
  auto* manager = board ? board->GetComponent<GameManager>() : nullptr;
  auto* contents = history.gameObject().GetComponent<DrawingContents>();
  const int picture = shapesManager->lastSelectedShape;
  const engine::GameObject* live = Resimler && picture < Resimler->childCount() ? Resimler->GetChild(picture) : nullptr;
  if (manager == nullptr || contents == nullptr) return;
  const auto drawn = manager->RedrawMarks(marks, *contents, live);
  // The fills keep their order; each mark goes in after the fills that came before it.
  std::vector<History::Element> fills = std::move(history.pool);
  history.pool.clear();
  std::size_t nextFill = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const auto before = std::min(static_cast<std::size_t>(marks[i].fillsBefore), fills.size());
    while (nextFill < before) history.pool.push_back(fills[nextFill++]);
    if (drawn[i]) {
      history.pool.push_back(*drawn[i]);
    } else {
      engine::Log::Error(std::string(kIgnoredMarkLog) + shapeKey + kMarkKey + std::to_string(i) + ": nothing to draw it with");
    }
  }
  while (nextFill < fills.size()) history.pool.push_back(fills[nextFill++]);
  // Everything stored was on screen when it was stored, so all of it can be undone.
  history.pointer = static_cast<int>(history.pool.size()) - 1;
}

bool DataManager::ReadFills(History& history, const engine::Texture& texture) {
  history.pool.clear();
  const int count = Settings::GetInt(shapeKey + kHistorySizeKey, 0);
  if (count != 0 && !StoredFillsFit(count, texture)) return false;
  for (int k = 0; k < count; ++k) {
    elementKey = ElementKey(shapeKey, k);
    history.pointer = Settings::GetInt(shapeKey + kHistoryPointerKey, 0);
    History::Element element;
    element.type = History::EType::Kova;
    element.Xa = Settings::GetFloat(elementKey + kPositionXKey, 0.0f);
    element.Ya = Settings::GetFloat(elementKey + kPositionYKey, 0.0f);
    element.position = {element.Xa, element.Ya};
    element.oldColor = CommonUtil::StringRGBA32ToColor(Settings::GetString(elementKey + kOldColorKey));
    element.newColor = CommonUtil::StringRGBA32ToColor(Settings::GetString(elementKey + kNewColorKey));
    if (!Inside(element.Xa, element.Ya, texture)) {
      IgnoreStoredFills(&history, "fill " + std::to_string(k) + " lies outside the picture");
      return false;
    }
    history.pool.push_back(element);
  }
  // A pointer left from this run's strokes, or a damaged store, must still index the pool.
  history.pointer = std::clamp(history.pointer, -1, static_cast<int>(history.pool.size()) - 1);
  return true;
}

bool DataManager::Inside(float x, float y, const engine::Texture& texture) {
  // The negated tests also refuse NaN.
  return x >= 0.0f && y >= 0.0f && x < static_cast<float>(texture.width()) && y < static_cast<float>(texture.height());
}

bool DataManager::StoredFillsFit(int count, const engine::Texture& texture) {
  History* history = CurrentHistory();
  // A fill paints at least one pixel, and every fill of a save has its keys: a larger count, or
  // one whose last fill was never written, is not a count of this picture's fills.
  const long long pixels = static_cast<long long>(texture.width()) * texture.height();
  if (count < 0 || count > pixels) {
    IgnoreStoredFills(history, "the count " + std::to_string(count) + " is more than the picture can hold");
    return false;
  }
  if (!Settings::HasKey(ElementKey(shapeKey, count - 1) + kPositionXKey)) {
    IgnoreStoredFills(history, "the count " + std::to_string(count) + " is more than were stored");
    return false;
  }
  return true;
}

void DataManager::IgnoreStoredFills(History* history, const std::string& why) {
  history->pool.clear();
  history->pointer = -1;
  engine::Log::Error(std::string(kIgnoredFillsLog) + shapeKey + kHistorySizeKey + ": " + why);
}

std::shared_ptr<engine::Texture> DataManager::PictureTexture() const {
  if (!shapesManager || !Resimler) return nullptr;
  const int index = shapesManager->lastSelectedShape;
  if (index < 0 || index >= Resimler->childCount()) return nullptr;
  auto* image = Resimler->GetChild(index)->GetComponent<engine::Image>();
  if (image == nullptr || !image->sprite) return nullptr;
  return image->sprite->texture;
}

void DataManager::SonraBoya() {
  History* history = CurrentHistory();
  const std::shared_ptr<engine::Texture> texture = PictureTexture();
  if (history == nullptr || !texture || !FloodFill::instance) return;
  // Each fill runs a frame later, in this order, on what the previous one left, held by the
  // strokes and stamps drawn before it and by none drawn after.
  const engine::Ref<engine::GameObject> picture = Resimler->GetChild(shapesManager->lastSelectedShape);
  for (int i = 0; i < history->GetPoolSize(); ++i) {
    const History::Element& element = history->pool[static_cast<std::size_t>(i)];
    if (element.type == History::EType::Kova)
      FloodFill::instance->Fill({picture, nullptr, history->MarksBefore(i)}, texture, element.Xa, element.Ya,
                                element.newColor, element.oldColor, false);
  }
}

DataManager::Colouring DataManager::ColouringOf(const History& history) {
  Colouring colouring;
  const int applied = std::min(history.pointer + 1, static_cast<int>(history.pool.size()));
  for (int i = 0; i < applied; ++i) {
    const History::Element& element = history.pool[static_cast<std::size_t>(i)];
    if (element.type == History::EType::Kova) {
      colouring.fills.push_back(element);
    } else if (auto mark = GameManager::StoredMarkOf(element, static_cast<int>(colouring.fills.size()))) {
      std::string text = Norvale::Tintcraft::Logic::EncodeMark(*mark);
      if (!text.empty()) colouring.marks.push_back(std::move(text));
    }
  }
  return colouring;
}

int DataManager::WriteColouring(engine::SettingsBatch& batch, const std::string& prefix, const Colouring& colouring) {
  int written = -1;
  for (const History::Element& element : colouring.fills) {
    const std::string key = ElementKey(prefix, ++written);
    batch.SetFloat(key + kPositionXKey, element.Xa);
    batch.SetFloat(key + kPositionYKey, element.Ya);
    batch.SetString(key + kOldColorKey, ColorText(element.oldColor));
    batch.SetString(key + kNewColorKey, ColorText(element.newColor));
  }
  batch.SetInt(prefix + kHistorySizeKey, written + 1);
  batch.SetInt(prefix + kHistoryPointerKey, written);
  const int marks = static_cast<int>(colouring.marks.size());
  for (int k = 0; k < marks; ++k)
    batch.SetString(prefix + kMarkKey + std::to_string(k), colouring.marks[static_cast<std::size_t>(k)]);
  // Marks past the new count would only take room: they go with the same step.
  for (int k = marks, old = Settings::GetInt(prefix + kMarksKey, 0); k < old; ++k)
    batch.DeleteKey(prefix + kMarkKey + std::to_string(k));
  batch.SetInt(prefix + kMarksKey, marks);
  return written;
}

bool DataManager::SaveBatch(engine::SettingsBatch& batch) {
  adetSay = -1;
  if (!shapesManager || !DrawOBje) FindScene();
  if (!shapesManager) return false;
  History* history = CurrentHistory();
  if (history == nullptr) return false;
  const int picture = shapesManager->lastSelectedShape;
  shapeKey = ShapeKey(picture);
  adetSay = WriteColouring(batch, shapeKey, ColouringOf(*history));
  // The draft it replaces goes with the same step.
  DropDraft(batch, picture);
  return true;
}

bool DataManager::Save() {
  // One batch: a save cut short by a kill or a full disk leaves the earlier save whole.
  engine::SettingsBatch batch;
  if (!SaveBatch(batch)) return false;
  if (!Settings::Commit(batch)) {
    engine::Log::Error(kNotSavedLog);
    return false;
  }
  Settings::Save();
  return true;
}

bool DataManager::HasDraft(int picture) { return Settings::HasKey(DraftKey(picture) + kHistorySizeKey); }

void DataManager::DropDraft(engine::SettingsBatch& batch, int picture) {
  // Its photo goes first: without one the album shows the save, which is never wrong for long.
  std::error_code ignored;  // there is often none
  std::filesystem::remove(Norvale::Tintcraft::Logic::ShapesTable::DraftImagePath(picture), ignored);
  const std::string draft = DraftKey(picture);
  // The counts keep the keys left behind from being read, as with a save's older fills.
  for (const char* count : {kHistorySizeKey, kHistoryPointerKey, kMarksKey})
    if (Settings::HasKey(draft + count)) batch.DeleteKey(draft + count);
  if (Settings::HasKey(kDraftShapeKey) && Settings::GetInt(kDraftShapeKey, -1) == picture) batch.DeleteKey(kDraftShapeKey);
}

void DataManager::DropDraft() {
  if (!shapesManager) return;
  // After a no the picture is wiped on its way back to the album; its save is what it shows
  // next time, and the wipe is nothing to keep.
  if (History* history = CurrentHistory())
    if (auto* contents = history->gameObject().GetComponent<DrawingContents>()) contents->restored = false;
  engine::SettingsBatch batch;
  DropDraft(batch, shapesManager->lastSelectedShape);
  if (batch.writes().empty()) return;
  Settings::Commit(batch);
  Settings::Save();
}

bool DataManager::StoredAre(const std::string& prefix, const Colouring& colouring) {
  const auto& fills = colouring.fills;
  if (Settings::GetInt(prefix + kHistorySizeKey, 0) != static_cast<int>(fills.size())) return false;
  for (std::size_t k = 0; k < fills.size(); ++k) {
    const std::string element = ElementKey(prefix, static_cast<int>(k));
    // Bit for bit, as the store gives floats back.
    if (!Settings::HasKey(element + kPositionXKey) || !Settings::HasKey(element + kPositionYKey) ||
        cxx::bit_cast<std::uint32_t>(Settings::GetFloat(element + kPositionXKey)) !=
            cxx::bit_cast<std::uint32_t>(fills[k].Xa) ||
        cxx::bit_cast<std::uint32_t>(Settings::GetFloat(element + kPositionYKey)) !=
            cxx::bit_cast<std::uint32_t>(fills[k].Ya) ||
        Settings::GetString(element + kOldColorKey) != ColorText(fills[k].oldColor) ||
        Settings::GetString(element + kNewColorKey) != ColorText(fills[k].newColor))
      return false;
  }
  if (Settings::GetInt(prefix + kMarksKey, 0) != static_cast<int>(colouring.marks.size())) return false;
  for (std::size_t k = 0; k < colouring.marks.size(); ++k)
    if (Settings::GetString(prefix + kMarkKey + std::to_string(k)) != colouring.marks[k]) return false;
  return true;
}

void DataManager::KeepDrafts() {
  const ShapesManager* manager = ShapesManager::instance.get();
  engine::SettingsBatch batch;
  int draftShape = -1;
  for (std::size_t i = 0; i < Area::shapesDrawingContents.size(); ++i) {
    const DrawingContents* contents = Area::shapesDrawingContents[i].get();
    // A picture not shown in this run still has its store, and its older draft, as they were.
    if (contents == nullptr || !contents->restored) continue;
    const auto* history = contents->gameObject().GetComponent<History>();
    if (history == nullptr) continue;
    const int picture = static_cast<int>(i);
    const Colouring colouring = ColouringOf(*history);
    if (StoredAre(ShapeKey(picture), colouring)) {
      // Nothing new since the save: an older draft would only hide it.
      DropDraft(batch, picture);
      continue;
    }
    WriteColouring(batch, DraftKey(picture), colouring);
    // The picture on screen is photographed as it closes; another was photographed when it made
    // way for the next, and that photo is its draft's (moved once: drafts may be kept twice).
    if (manager == nullptr || manager->lastSelectedShape != picture) {
      using Norvale::Tintcraft::Logic::ShapesTable;
      std::error_code ignored;
      if (engine::App::FileExists(ShapesTable::LeftImagePath(picture)))
        std::filesystem::rename(ShapesTable::LeftImagePath(picture), ShapesTable::DraftImagePath(picture), ignored);
    }
    // The next start opens on the picture on screen, or on one that was changed.
    if (draftShape < 0 || (manager != nullptr && manager->lastSelectedShape == picture)) draftShape = picture;
  }
  if (draftShape >= 0) batch.SetInt(kDraftShapeKey, draftShape);
  if (batch.writes().empty()) return;
  // One batch, apart from the saved keys: a kill or a full disk half-way leaves the earlier
  // drafts or the new ones, and the saves as they were either way.
  Settings::Commit(batch);
  Settings::Save();
}

bool DataManager::Unsaved(int picture) {
  if (picture < 0 || static_cast<std::size_t>(picture) >= Area::shapesDrawingContents.size()) return false;
  const DrawingContents* contents = Area::shapesDrawingContents[static_cast<std::size_t>(picture)].get();
  const auto* history = contents != nullptr && contents->restored ? contents->gameObject().GetComponent<History>() : nullptr;
  return history != nullptr && !StoredAre(ShapeKey(picture), ColouringOf(*history));
}

std::optional<int> DataManager::DraftShape(int pictures) {
  if (!Settings::HasKey(kDraftShapeKey)) return std::nullopt;
  const int picture = Settings::GetInt(kDraftShapeKey, -1);
  if (picture < 0 || picture >= pictures || !Settings::HasKey(DraftKey(picture) + kHistorySizeKey)) return std::nullopt;
  return picture;
}
