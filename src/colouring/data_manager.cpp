// Loading, replaying and saving the stored fills of the picture on screen, and the draft kept of
// them when the app closes or goes to the background.
//
// Saving and keeping a draft write what the child sees: only the fills at or before the
// history's pointer, so an undone fill does not come back on reopening. The count is written
// every time, 0 when no applied fill exists, so a picture wiped and then saved opens wiped
// instead of replaying an older save. Keys and formats are otherwise those older stores were
// written with.
#include "colouring/data_manager.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "colouring/colouring_names.h"
#include "colouring/common_util.h"
#include "colouring/flood_fill.h"
#include "drawing_board/history.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

using Norvale::Tintcraft::Logic::History;
using Norvale::Tintcraft::Logic::kAreaObject;
using Norvale::Tintcraft::Logic::kShapesManagerObject;
using Norvale::Tintcraft::Logic::kShapesObject;
using Norvale::Tintcraft::Logic::ShapesManager;
using Norvale::Tintcraft::Utility::CommonUtil;
using engine::Settings;

DataManager::DataManager() {
  RegisterOperation("LoadHistory", &DataManager::LoadHistory);
  RegisterOperation("SonraBoya", &DataManager::SonraBoya);
  RegisterOperation(kSaveHistoryOperation, &DataManager::SaveHistory);
  RegisterOperation(kDropDraftOperation, static_cast<void (DataManager::*)()>(&DataManager::DropDraft));
}

void DataManager::Start() {
  DrawOBje = engine::GameObject::Find(kAreaObject);
  auto managerObject = engine::GameObject::Find(kShapesManagerObject);
  shapesManager = managerObject ? managerObject->GetComponent<ShapesManager>() : nullptr;
  Resimler = engine::GameObject::Find(kShapesObject);
  LoadHistory();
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

void DataManager::LoadHistory() {
  if (!shapesManager) return;
  History* history = CurrentHistory();
  if (history == nullptr) return;
  const int picture = shapesManager->lastSelectedShape;
  // Dropped, not undone: the texture still shows the uncoloured picture the replay paints on.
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
  SonraBoya();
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
  // Each fill runs a frame later, in this order, on what the previous one left.
  for (const auto& element : history->pool)
    if (element.type == History::EType::Kova)
      FloodFill::instance->Fill(texture, element.Xa, element.Ya, element.newColor, element.oldColor, false, false);
}

std::vector<History::Element> DataManager::AppliedFills(const History& history) {
  std::vector<History::Element> fills;
  const int applied = std::min(history.pointer + 1, static_cast<int>(history.pool.size()));
  for (int i = 0; i < applied; ++i) {
    const History::Element& element = history.pool[static_cast<std::size_t>(i)];
    if (element.type == History::EType::Kova) fills.push_back(element);
  }
  return fills;
}

void DataManager::WriteFills(engine::SettingsBatch& batch, const std::vector<History::Element>& fills) {
  adetSay = -1;
  for (const History::Element& element : fills) {
    ++adetSay;
    elementKey = ElementKey(shapeKey, adetSay);
    batch.SetFloat(elementKey + kPositionXKey, element.Xa);
    batch.SetFloat(elementKey + kPositionYKey, element.Ya);
    batch.SetString(elementKey + kOldColorKey, ColorText(element.oldColor));
    batch.SetString(elementKey + kNewColorKey, ColorText(element.newColor));
  }
  batch.SetInt(shapeKey + kHistorySizeKey, adetSay + 1);
  batch.SetInt(shapeKey + kHistoryPointerKey, adetSay);
}

void DataManager::SaveHistory() {
  adetSay = -1;
  if (!shapesManager) return;
  History* history = CurrentHistory();
  if (history == nullptr) return;
  const int picture = shapesManager->lastSelectedShape;
  shapeKey = ShapeKey(picture);
  // One batch: a save cut short by a kill or a full disk leaves the earlier save whole, and the
  // draft it replaces goes with the same step.
  engine::SettingsBatch batch;
  WriteFills(batch, AppliedFills(*history));
  DropDraft(batch, picture);
  Settings::Commit(batch);
  Settings::Save();
}

void DataManager::DropDraft(engine::SettingsBatch& batch, int picture) {
  const std::string draft = DraftKey(picture);
  // The count keeps the fills left behind from being read, as with a save's older fills.
  if (Settings::HasKey(draft + kHistorySizeKey)) batch.DeleteKey(draft + kHistorySizeKey);
  if (Settings::HasKey(draft + kHistoryPointerKey)) batch.DeleteKey(draft + kHistoryPointerKey);
  if (Settings::HasKey(kDraftShapeKey) && Settings::GetInt(kDraftShapeKey, -1) == picture) batch.DeleteKey(kDraftShapeKey);
}

void DataManager::DropDraft() {
  dropped_ = true;
  if (!shapesManager) return;
  engine::SettingsBatch batch;
  DropDraft(batch, shapesManager->lastSelectedShape);
  if (batch.writes().empty()) return;
  Settings::Commit(batch);
  Settings::Save();
}

void DataManager::OnAppLeaving(engine::AppLeaving) {
  // After a no the picture is being wiped on its way back to the album; keeping that as a draft
  // would hide the save the child chose to keep.
  if (!dropped_) WriteDraft();
}

bool DataManager::StoredAre(const std::vector<History::Element>& fills) const {
  if (Settings::GetInt(shapeKey + kHistorySizeKey, 0) != static_cast<int>(fills.size())) return false;
  for (std::size_t k = 0; k < fills.size(); ++k) {
    const std::string element = ElementKey(shapeKey, static_cast<int>(k));
    // Bit for bit, as the store gives floats back.
    if (!Settings::HasKey(element + kPositionXKey) || !Settings::HasKey(element + kPositionYKey) ||
        std::bit_cast<std::uint32_t>(Settings::GetFloat(element + kPositionXKey)) !=
            std::bit_cast<std::uint32_t>(fills[k].Xa) ||
        std::bit_cast<std::uint32_t>(Settings::GetFloat(element + kPositionYKey)) !=
            std::bit_cast<std::uint32_t>(fills[k].Ya) ||
        Settings::GetString(element + kOldColorKey) != ColorText(fills[k].oldColor) ||
        Settings::GetString(element + kNewColorKey) != ColorText(fills[k].newColor))
      return false;
  }
  return true;
}

void DataManager::WriteDraft() {
  if (!shapesManager) return;
  History* history = CurrentHistory();
  if (history == nullptr) return;
  const int picture = shapesManager->lastSelectedShape;
  const std::vector<History::Element> fills = AppliedFills(*history);
  engine::SettingsBatch batch;
  shapeKey = ShapeKey(picture);
  if (StoredAre(fills)) {
    // Nothing new since the save: an older draft would only hide it.
    DropDraft(batch, picture);
    if (batch.writes().empty()) return;
  } else {
    shapeKey = DraftKey(picture);
    // One batch, apart from the saved keys: a kill or a full disk half-way leaves the earlier
    // draft or the new one, and the save as it was either way.
    WriteFills(batch, fills);
    batch.SetInt(kDraftShapeKey, picture);
  }
  Settings::Commit(batch);
  Settings::Save();
}

std::optional<int> DataManager::DraftShape(int pictures) {
  if (!Settings::HasKey(kDraftShapeKey)) return std::nullopt;
  const int picture = Settings::GetInt(kDraftShapeKey, -1);
  if (picture < 0 || picture >= pictures || !Settings::HasKey(DraftKey(picture) + kHistorySizeKey)) return std::nullopt;
  return picture;
}
