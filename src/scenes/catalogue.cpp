// The picture templates and the registry built over them.
#include "scenes/catalogue.h"

#include <algorithm>

#include "colouring/shape_part.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/board_names.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "scenes/coloring_camera_builders.h"

namespace scenes::catalogue {
namespace {

using engine::GameObject;
using engine::Ref;
namespace logic = Norvale::Tintcraft::Logic;

using Norvale::Tintcraft::Logic::kDrawingLayer;

}  // namespace

std::shared_ptr<engine::Sprite> TrimmedSprite(const engine::Texture& whole, float side) {
  const int w = whole.width(), h = whole.height();
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  const auto& px = whole.GetPixels32();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)].a != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // wholly clear: one pixel stands for it
  // A clear rim, so filtering at the edge blends with the same clear pixels as before.
  x0 = std::max(0, x0 - kTrimRim);
  y0 = std::max(0, y0 - kTrimRim);
  x1 = std::min(w - 1, x1 + kTrimRim);
  y1 = std::min(h - 1, y1 + kTrimRim);
  const int tw = x1 - x0 + 1, th = y1 - y0 + 1;
  auto trimmed = std::make_shared<engine::Texture>(tw, th, whole.name());
  trimmed->wrap = whole.wrap;
  auto& out = trimmed->MutablePixels();
  for (int y = 0; y < th; ++y) {
    const auto from = px.begin() + static_cast<std::ptrdiff_t>(y0 + y) * w + x0;
    std::copy_n(from, tw, out.begin() + static_cast<std::ptrdiff_t>(y) * tw);
  }
  trimmed->Apply();
  // The whole picture's centre stays the pivot, so the part lands where it did untrimmed.
  const engine::Vec2 pivot{(static_cast<float>(w) * 0.5f - static_cast<float>(x0)) / static_cast<float>(tw),
                           (static_cast<float>(h) * 0.5f - static_cast<float>(y0)) / static_cast<float>(th)};
  return engine::Sprite::Create(trimmed, {0, 0, static_cast<float>(tw), static_cast<float>(th)}, pivot,
                                static_cast<float>(w) / side);
}

namespace {

std::string LastSegment(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One child per part sprite, in the folder's order; each fades to the colour it is filled with
// and is found by the fill's point query where it shows.
void AddParts(GameObject& picture, int number) {
  const auto paths = engine::Resources::List(PartsFolder(number));
  if (paths.empty()) return;
  auto parts = GameObject::Create(kPartsChild, &picture);
  int order = kFirstPartOrder;
  for (const auto& path : paths) {
    // The picture's own copy: a part is drawn nowhere else, so the cache would only keep a
    // second one.
    const auto texture = engine::Resources::LoadTextureCopy(path);
    if (!texture) continue;
    auto part = GameObject::Create(LastSegment(path), parts);
    auto* drawer = part->AddComponent<engine::SpriteRenderer>();
    drawer->sprite = TrimmedSprite(*texture, kPictureSide);
    drawer->sprite->texture->Stow();  // compact until the picture is opened and the part drawn
    drawer->sortingLayerName = kDrawingLayer;
    drawer->sortingOrder = order++;
    part->AddComponent<logic::ShapePart>()->spriteRenderer = drawer;
    part->AddComponent<engine::SpriteCollider2D>();
  }
}

}  // namespace

std::string LinePath(int number) { return "Resimler/Line/" + std::to_string(number); }
std::string ModelPath(int number) { return "Resimler/PNG/" + std::to_string(number); }
std::string PartsFolder(int number) { return "Resimler/Parts/" + std::to_string(number); }

Ref<GameObject> PictureTemplate(int number) {
  const std::string name = kTemplatePrefix + std::to_string(number);
  if (auto found = GameObject::FindTemplate(name)) return found;
  auto texture = engine::Resources::LoadTextureCopy(LinePath(number));
  if (!texture) return {};
  auto picture = GameObject::CreateTemplate(name);
  coloring::MakeTapToColour(*picture);
  // Centred pivot and the whole texture over the rectangle: how a tap becomes a texture pixel.
  auto& rect = engine::RectTransform::Require(*picture);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({kPictureSide, kPictureSide});
  const auto side = static_cast<float>(texture->width());
  picture->AddComponent<engine::Image>()->sprite =
      engine::Sprite::Create(texture, {0, 0, side, static_cast<float>(texture->height())});
  AddParts(*picture, number);
  // Every picture is built at once, and one is on screen at a time.
  texture->Stow();
  return picture;
}

std::vector<Ref<GameObject>> PictureTemplates() {
  std::vector<Ref<GameObject>> out;
  for (int n = 1; n <= kPictureCount; ++n) out.push_back(PictureTemplate(n));
  return out;
}

std::vector<Ref<GameObject>> CataloguePictures() {
  return logic::ShapesManager::instance ? std::vector<Ref<GameObject>>{} : PictureTemplates();
}

Ref<logic::ShapesCanvas> BuildCatalogue(const Ref<engine::Camera>& camera) {
  auto canvas = coloring::BuildPictureCatalogue(CataloguePictures(), camera);
  PlacePicturesUnderDrawings();
  return canvas;
}

void PlacePicturesUnderDrawings() {
  for (auto* pictures : GameObject::FindObjectsOfType<logic::ShapesCanvas>(true)) {
    if (auto* drawn = pictures->gameObject().GetComponent<engine::Canvas>()) {
      drawn->sortingLayerName = kDrawingLayer;
      drawn->sortingOrder = kPicturesCanvasOrder;
    }
    if (GameObject* container = pictures->shapesContainer.get())
      engine::RectTransform::Require(*container).SetAnchoredPosition({0.0f, kPictureDrop});
  }
}

}  // namespace scenes::catalogue
