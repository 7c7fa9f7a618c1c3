// Loading, replaying and saving the stored fills of the picture on screen.
//
// Saving writes what the child sees: only the fills at or before the history's pointer, so an
// undone fill does not come back on reopening. The count is written on every save, 0 when no
// applied fill exists, so a picture wiped and then saved opens wiped instead of replaying an
// older save. Keys and formats are otherwise those older stores were written with.
#include "colouring/data_manager.h"

#include <algorithm>

#include "colouring/common_util.h"
#include "colouring/flood_fill.h"
#include "drawing_board/history.h"
#include "platform/rendering.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

using Norvale::Tintcraft::Logic::History;
using Norvale::Tintcraft::Logic::ShapesManager;
using Norvale::Tintcraft::Utility::CommonUtil;
using engine::Settings;

DataManager::DataManager() {
  RegisterOperation("LoadHistory", &DataManager::LoadHistory);
  RegisterOperation("SonraBoya", &DataManager::SonraBoya);
  RegisterOperation(kSaveHistoryOperation, &DataManager::SaveHistory);
}

void DataManager::Start() {
  DrawOBje = engine::GameObject::Find(kAreaObject);
  auto managerObject = engine::GameObject::Find(kShapesManagerObject);
  shapesManager = managerObject ? managerObject->GetComponent<ShapesManager>() : nullptr;
  Resimler = engine::GameObject::Find(kShapesObject);
  LoadHistory();
}

std::string DataManager::ShapeKey(int picture) { return std::to_string(picture) + kShapeKeySuffix; }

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
  shapeKey = ShapeKey(shapesManager->lastSelectedShape);
  const int count = Settings::GetInt(shapeKey + kHistorySizeKey, 0);
  // Dropped, not undone: the texture still shows the uncoloured picture the replay paints on.
  history->pool.clear();
  for (int k = 0; k < count; ++k) {
    elementKey = ElementKey(shapeKey, k);
    history->pointer = Settings::GetInt(shapeKey + kHistoryPointerKey, 0);
    History::Element element;
    element.type = History::EType::Kova;
    element.Xa = Settings::GetFloat(elementKey + kPositionXKey, 0.0f);
    element.Ya = Settings::GetFloat(elementKey + kPositionYKey, 0.0f);
    element.position = {element.Xa, element.Ya};
    element.oldColor = CommonUtil::StringRGBA32ToColor(Settings::GetString(elementKey + kOldColorKey));
    element.newColor = CommonUtil::StringRGBA32ToColor(Settings::GetString(elementKey + kNewColorKey));
    history->pool.push_back(element);
  }
  // A pointer left from this run's strokes, or a damaged store, must still index the pool.
  history->pointer = std::clamp(history->pointer, -1, static_cast<int>(history->pool.size()) - 1);
  SonraBoya();
}

void DataManager::SonraBoya() {
  History* history = CurrentHistory();
  if (history == nullptr || !Resimler || !FloodFill::instance) return;
  const int index = shapesManager->lastSelectedShape;
  if (index >= Resimler->childCount()) return;
  auto* image = Resimler->GetChild(index)->GetComponent<engine::Image>();
  if (image == nullptr || !image->sprite || !image->sprite->texture) return;
  // Each fill runs a frame later, in this order, on what the previous one left.
  for (const auto& element : history->pool)
    if (element.type == History::EType::Kova)
      FloodFill::instance->Fill(image->sprite->texture, element.Xa, element.Ya, element.newColor, element.oldColor,
                                false, false);
}

void DataManager::SaveHistory() {
  adetSay = -1;
  if (!shapesManager) return;
  History* history = CurrentHistory();
  if (history == nullptr) return;
  shapeKey = ShapeKey(shapesManager->lastSelectedShape);
  const int applied = std::min(history->pointer + 1, static_cast<int>(history->pool.size()));
  for (int i = 0; i < applied; ++i) {
    const History::Element& element = history->pool[static_cast<std::size_t>(i)];
    if (element.type != History::EType::Kova) continue;
    ++adetSay;
    elementKey = ElementKey(shapeKey, adetSay);
    Settings::SetFloat(elementKey + kPositionXKey, element.Xa);
    Settings::SetFloat(elementKey + kPositionYKey, element.Ya);
    Settings::SetString(elementKey + kOldColorKey, ColorText(element.oldColor));
    Settings::SetString(elementKey + kNewColorKey, ColorText(element.newColor));
    // The count follows each fill, so a save cut short still counts only complete fills.
    Settings::SetInt(shapeKey + kHistorySizeKey, adetSay + 1);
  }
  Settings::SetInt(shapeKey + kHistorySizeKey, adetSay + 1);
  Settings::SetInt(shapeKey + kHistoryPointerKey, adetSay);
  Settings::Save();
}
