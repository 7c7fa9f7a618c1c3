// The fill request: wait a frame, paint the region in place, upload what changed, record.
#include "colouring/flood_fill.h"

#include "colouring/colouring_names.h"
#include "colouring/flood_fill_core.h"
#include "colouring/ortak.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/history.h"

namespace {
using Norvale::Tintcraft::Logic::kAreaObject;
using Norvale::Tintcraft::Logic::kShapesManagerObject;
}  // namespace

void FloodFill::Awake() {
  engine::KeepFirstInstance(instance, *this);
}

void FloodFill::Fill(const std::shared_ptr<engine::Texture>& texture, float clickPointX, float clickPointY,
                     engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory, bool playFillSFX) {
  // The test uses the oldColor the caller passes; the texture is not read here.
  if (Ortak::ColorEqualsToOneOf(oldColor, &borderColors)) return;
  Fill2(texture, clickPointX, clickPointY, newColor, oldColor, addToHistory, playFillSFX);
}

void FloodFill::Fill2(const std::shared_ptr<engine::Texture>& texture, float clickPointX, float clickPointY,
                      engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory, bool /*playFillSFX*/) {
  // Equal colours stop before anything is scheduled, so they leave no history entry either.
  // Different colours with the same channel sum, such as (200, 0, 0) and (0, 200, 0), go on.
  if (oldColor == newColor || !texture) return;
  StartSequence(Run({texture, clickPointX, clickPointY, oldColor, newColor, addToHistory}));
}

// The request is taken by value because the sequence outlives the call that started it: a
// reference would dangle after the frame wait, and the copied shared pointer keeps the texture
// alive.
engine::Sequence FloodFill::Run(Request request) {
  co_await engine::NextFrame();
  auto& texture = *request.texture2D;
  // The cast drops the fraction toward zero: 12.9 gives column 12, and -0.5 gives column 0, which
  // passes the bounds check below.
  const int x0 = static_cast<int>(request.clickPointX);
  const int y0 = static_cast<int>(request.clickPointY);
  // A point outside the picture ends the sequence here, so it is not recorded either.
  if (x0 < 0 || x0 >= texture.width() || y0 < 0 || y0 >= texture.height()) co_return;
  // Painting the texture's own pixels gives what painting a copy and writing it back would:
  // the scan reads its own earlier paints either way.
  const auto painted = colouring::ScanFill(texture.MutablePixels(), texture.width(), texture.height(), x0, y0,
                                           request.oldColor, request.newColor);
  if (painted.width > 0 && painted.height > 0)
    texture.ApplyRect(painted.x, painted.y, painted.width, painted.height);
  if (request.addToHistory) Record(request);
}

void FloodFill::Record(const Request& request) {
  using Norvale::Tintcraft::Logic::History;
  using Norvale::Tintcraft::Logic::ShapesManager;
  auto managerObject = engine::GameObject::Find(kShapesManagerObject);
  auto* manager = managerObject ? managerObject->GetComponent<ShapesManager>() : nullptr;
  auto area = engine::GameObject::Find(kAreaObject);
  if (manager == nullptr || !area) return;
  // The child index is read after the frame wait, so the picture selected by then gets the entry.
  // Children of the area must stay in the order lastSelectedShape counts in.
  engine::GameObject* contents = area->GetChild(manager->lastSelectedShape);
  History* history = contents != nullptr ? contents->GetComponent<History>() : nullptr;
  if (history == nullptr) return;
  History::Element element;
  element.type = History::EType::Kova;
  element.newColor = request.newColor;
  element.oldColor = request.oldColor;
  // The point is stored with its fraction, not as the truncated pixel that was filled.
  element.position = {request.clickPointX, request.clickPointY};
  element.Xa = request.clickPointX;
  element.Ya = request.clickPointY;
  history->AddToPool(element);
}
