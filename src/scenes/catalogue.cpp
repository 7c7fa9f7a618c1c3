// The picture templates and the registry built over them.
#include "scenes/catalogue.h"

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

// A sprite over the whole texture that spans `side` local units, so that a part drawn in the
// picture's own space covers exactly the picture's rectangle.
std::shared_ptr<engine::Sprite> SpanningSprite(const std::shared_ptr<engine::Texture>& texture, float side) {
  const auto w = static_cast<float>(texture->width());
  const auto h = static_cast<float>(texture->height());
  return engine::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w / side);
}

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
    auto texture = engine::Resources::LoadTexture(path);
    if (!texture) continue;
    auto part = GameObject::Create(LastSegment(path), parts);
    auto* drawer = part->AddComponent<engine::SpriteRenderer>();
    drawer->sprite = SpanningSprite(texture, kPictureSide);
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
