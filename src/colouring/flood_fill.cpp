// The fill request: wait a frame, bring the picture's lines up to the marks it names, paint the
// region in place, upload what changed, record.
//
// The lines of each picture are kept between fills: a fill whose marks begin with the marks the
// last one saw only lays down the newer ones, anything else (an undone stroke, a wipe, another
// picture's frame) lays them all down again. The ink is taken from the texture the first time
// it is filled, while it still shows the picture as shipped.
#include "colouring/flood_fill.h"

#include <algorithm>

#include "colouring/colouring_names.h"
#include "colouring/drawing_contents.h"
#include "colouring/flood_fill_core.h"
#include "colouring/ortak.h"
#include "colouring/shapes_manager.h"
#include "platform/ui.h"

namespace {
using Norvale::Tintcraft::Logic::History;
using Norvale::Tintcraft::Logic::kShapesObject;
}  // namespace

void FloodFill::Awake() {
  engine::KeepFirstInstance(instance, *this);
}

void FloodFill::Fill(const FillTarget& target, const std::shared_ptr<engine::Texture>& texture, float clickPointX,
                     float clickPointY, engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory) {
  if (Ortak::ColorEqualsToOneOf(oldColor, &borderColors) || oldColor == newColor || !texture) return;
  Begin({texture, clickPointX, clickPointY, oldColor, newColor, addToHistory, target});
}

void FloodFill::Fill(const std::shared_ptr<engine::Texture>& texture, float clickPointX, float clickPointY,
                     engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory, bool playFillSFX) {
  // The test uses the oldColor the caller passes; the texture is not read here.
  if (Ortak::ColorEqualsToOneOf(oldColor, &borderColors)) return;
  Fill2(texture, clickPointX, clickPointY, newColor, oldColor, addToHistory, playFillSFX);
}

void FloodFill::Fill2(const std::shared_ptr<engine::Texture>& texture, float clickPointX, float clickPointY,
                      engine::Rgba32 newColor, engine::Rgba32 oldColor, bool addToHistory, bool /*playFillSFX*/) {
  if (oldColor == newColor || !texture) return;
  FillTarget target = OnScreen();
  // The marks lie on the picture on screen; another texture has only its colours.
  const auto* image = target.picture ? target.picture->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr || !image->sprite || image->sprite->texture != texture) {
    target.picture = nullptr;
    target.marks.clear();
  }
  Begin({texture, clickPointX, clickPointY, oldColor, newColor, addToHistory, std::move(target)});
}

FillTarget FloodFill::OnScreen() {
  using Norvale::Tintcraft::Logic::Area;
  using Norvale::Tintcraft::Logic::ShapesManager;
  FillTarget target;
  const Norvale::Tintcraft::Logic::DrawingContents* contents = Area::Current();
  History* history = contents != nullptr ? contents->gameObject().GetComponent<History>() : nullptr;
  if (history == nullptr) return target;
  target.history = history;
  target.marks = history->MarksBefore(history->pointer + 1);
  const ShapesManager* manager = ShapesManager::instance.get();
  auto shapes = engine::GameObject::Find(kShapesObject);
  if (manager != nullptr && shapes && manager->lastSelectedShape >= 0 && manager->lastSelectedShape < shapes->childCount())
    target.picture = shapes->GetChild(manager->lastSelectedShape);
  return target;
}

void FloodFill::Begin(Request request) { StartSequence(Run(std::move(request))); }

engine::Sequence FloodFill::Run(Request request) {
  co_await engine::NextFrame();
  auto& texture = *request.texture2D;
  const int x0 = static_cast<int>(request.clickPointX);
  const int y0 = static_cast<int>(request.clickPointY);
  if (x0 < 0 || x0 >= texture.width() || y0 < 0 || y0 >= texture.height()) co_return;
  // Painting the texture's own pixels gives what painting a copy and writing it back would:
  // the scan reads its own earlier paints either way.
  const colouring::FillBarrier* lines = LinesFor(request);
  auto& pixels = texture.MutablePixels();
  const auto painted = lines != nullptr
                           ? colouring::ScanFillBounded(pixels, texture.width(), texture.height(), x0, y0,
                                                        request.oldColor, request.newColor, *lines)
                           : colouring::ScanFill(pixels, texture.width(), texture.height(), x0, y0, request.oldColor,
                                                 request.newColor);
  if (painted.width > 0 && painted.height > 0)
    texture.ApplyRect(painted.x, painted.y, painted.width, painted.height);
  if (request.addToHistory) Record(request);
}

const colouring::FillBarrier* FloodFill::LinesFor(const Request& request) {
  const engine::GameObject* picture = request.target.picture.get();
  if (picture == nullptr) return nullptr;
  const engine::Texture& texture = *request.texture2D;
  const auto frame = colouring::FrameOf(*picture, texture);
  if (!frame) return nullptr;
  // Pictures whose textures are gone take no room.
  std::erase_if(lines_, [](const Lines& l) { return l.texture.expired(); });
  auto it = std::find_if(lines_.begin(), lines_.end(),
                         [&](const Lines& l) { return l.texture.lock() == request.texture2D; });
  if (it == lines_.end() || it->barrier.width() != texture.width() || it->barrier.height() != texture.height()) {
    if (it != lines_.end()) lines_.erase(it);
    Lines fresh;
    fresh.texture = request.texture2D;
    fresh.barrier = colouring::FillBarrier(texture.width(), texture.height());
    fresh.barrier.SetInk(texture.GetPixels32());
    fresh.frame = *frame;
    lines_.push_back(std::move(fresh));
    it = std::prev(lines_.end());
  }
  Lines& l = *it;
  const auto& wanted = request.target.marks;
  const bool extends = l.frame == *frame && l.marks.size() <= wanted.size() &&
                       std::equal(l.marks.begin(), l.marks.end(), wanted.begin());
  std::size_t from = l.marks.size();
  if (!extends) {
    l.barrier.ClearDrawn();
    l.frame = *frame;
    from = 0;
  }
  for (std::size_t i = from; i < wanted.size(); ++i) colouring::DrawMark(l.barrier, wanted[i], *frame);
  l.marks = wanted;
  l.barrier.Refresh();
  return &l.barrier;
}

void FloodFill::Record(const Request& request) {
  History* history = request.target.history.get();
  if (history == nullptr) return;
  History::Element element;
  element.type = History::EType::Kova;
  element.newColor = request.newColor;
  element.oldColor = request.oldColor;
  element.position = {request.clickPointX, request.clickPointY};
  element.Xa = request.clickPointX;
  element.Ya = request.clickPointY;
  history->AddToPool(element);
}
