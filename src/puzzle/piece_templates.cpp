// Making the piece templates and the board's holes from a layout's shapes.
#include "puzzle/piece_templates.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "puzzle/piece_shapes.h"
#include "puzzle/puzzle_names.h"
#include "puzzle/slot.h"
#include "puzzle/surukle_birak.h"

namespace puzzle {
namespace {

// Pointers pick a piece only where at least this much of it is opaque.
constexpr float kHitAlpha = 0.5f;
constexpr const char* kShapeName = "Shape";
constexpr const char* kPictureName = "Picture";

// Stretches the object over its whole parent: anchors on the parent's corners with no offsets, so
// it follows the parent at whatever size that has.
void Fill(engine::GameObject& object) {
  auto& rect = engine::RectTransform::Require(object);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
}

// With hit false the image takes no pointers, so the drawn shape, the picture and the holes leave
// them to the piece's root or to the slot. The object owns the component; the reference is good
// only as long as it lives.
engine::Image& AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite, bool hit) {
  auto* image = object.AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->raycastTarget = hit;
  return *image;
}

// Builds piece n, from 1 to the layout's count, as a root holding a shape that holds the picture.
// The root is 100 by 100 at every difficulty, so a mask that isn't square is squeezed until the
// held scale restores it: at difficulty 1, 2.2 by 1.7 gives 220 by 170.
engine::Ref<engine::GameObject> MakeTemplate(const LayoutShapes& shapes, int n) {
  auto root = engine::GameObject::CreateTemplate(kPiecePrefix + std::to_string(n));
  engine::RectTransform::Centre(*root, {BoardGeometry::kPieceSize, BoardGeometry::kPieceSize}, {0, 0});
  // The piece's own image is its hit area: clear, but cut to its shape.
  auto& hit = AddImage(*root, shapes.shapes[static_cast<std::size_t>(n - 1)], true);
  hit.color = engine::RgbaF::Clear();
  hit.alphaHitTestMinimumThreshold = kHitAlpha;
  auto* piece = root->AddComponent<SurukleBirak>();
  piece->SiraNo = n;
  piece->Hafizasirano = n;

  auto shape = engine::GameObject::Create(kShapeName, root);
  Fill(*shape);
  AddImage(*shape, shapes.shapes[static_cast<std::size_t>(n - 1)], false);
  shape->AddComponent<engine::Mask>()->showMaskGraphic = true;
  // The picture has to be a child of the masked shape to be cut to its outline. It starts without
  // a sprite.
  auto picture = engine::GameObject::Create(kPictureName, shape);
  Fill(*picture);
  piece->OrjinalResim = &AddImage(*picture, nullptr, false);
  return root;
}

// The defaults mean "not recognised", and LoadPieceTemplate turns each of them down.
struct Parsed {
  int difficulty = 0, layout = -1, number = 0;
};

Parsed Parse(std::string_view path) {
  Parsed p;
  const char* folders[] = {kKolayFolder, kOrtaFolder, kZorFolder};
  for (int d = 0; d < 3; ++d)
    if (path.starts_with(folders[d])) {
      p.difficulty = d + 1;
      path.remove_prefix(std::string_view(folders[d]).size());
    }
  for (int l = 0; l < BoardGeometry::kLayouts; ++l)
    if (path.starts_with(kLayoutFolders[l])) {
      p.layout = l;
      path.remove_prefix(std::string_view(kLayoutFolders[l]).size());
    }
  const auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), p.number);
  // Trailing characters and leading zeros make the number 0. The caller finds the folder by
  // cutting off as many characters as the number prints with, so "07" would lose only the 7 and
  // leave a 0 in the key.
  if (error != std::errc{} || end != path.data() + path.size() || path.starts_with("0")) p.number = 0;
  return p;
}

struct Layout {
  std::weak_ptr<const LayoutShapes> shapes;  // expires once the cutting is no longer kept
  std::vector<engine::Ref<engine::GameObject>> pieces;
};
// By difficulty and layout folder. The templates are objects of the World that made them, so
// each new World starts with none.
std::map<std::string, Layout, std::less<>> made;
const bool kMadeGoesWithTheWorld = engine::TrackClassWide(made);

}  // namespace

engine::Ref<engine::GameObject> LoadPieceTemplate(std::string_view path) {
  const Parsed p = Parse(path);
  const BoardGeometry g = BoardGeometry::For(p.difficulty);
  // The difficulty needs its own test, because For(0) answers with difficulty 1's board and its
  // count would let numbers 1 to 12 through.
  if (p.difficulty == 0 || p.layout < 0 || p.number < 1 || p.number > g.count()) return nullptr;
  const std::string folder(path.substr(0, path.size() - std::to_string(p.number).size()));
  // A handle whose template is gone reads as none, and the layout is then built again.
  if (auto found = made.find(folder); found != made.end() && found->second.pieces[static_cast<std::size_t>(p.number - 1)])
    return found->second.pieces[static_cast<std::size_t>(p.number - 1)];
  // The whole layout at once: its pieces are always asked for together.
  const auto shapes = LayoutShapes::Get(p.difficulty, p.layout);
  // This reference outlasts the erasing below: a map keeps its other elements in place, and this
  // entry cannot expire while the local shapes pointer holds the cutting.
  Layout& layout = made[folder];
  layout.shapes = shapes;
  layout.pieces.clear();
  for (int n = 1; n <= g.count(); ++n) layout.pieces.push_back(MakeTemplate(*shapes, n));
  // Templates of cuttings that are no longer kept go with them, so memory stays bounded however
  // many games are played.
  for (auto it = made.begin(); it != made.end();) {
    if (it->second.shapes.expired()) {
      // The handles don't own the templates, so erasing the entry alone would leave the objects
      // behind.
      for (const auto& piece : it->second.pieces) engine::GameObject::DestroyImmediate(piece);
      it = made.erase(it);
    } else {
      ++it;
    }
  }
  return layout.pieces[static_cast<std::size_t>(p.number - 1)];
}

// The largest centred area of the board's proportions once the edge share is off both sides.
// Boards are square, so a 1000 by 800 picture gives a square of 800 times keep. The picture's own
// offset in its texture is carried along.
engine::PixelRect BoardArea(const engine::PixelRect& picture, int difficulty) {
  const BoardGeometry g = BoardGeometry::For(difficulty);
  const float tw = picture.width, th = picture.height;
  const float aspect = g.boardSize.x / g.boardSize.y;
  const float keep = 1.0f - 2.0f * kPictureEdgeShare;
  const float width = std::min(tw * keep, th * keep * aspect);
  const float height = width / aspect;
  return {picture.x + (tw - width) * 0.5f, picture.y + (th - height) * 0.5f, width, height};
}

std::shared_ptr<engine::Sprite> BoardPicture(const std::shared_ptr<engine::Sprite>& picture, int difficulty) {
  if (!picture) return nullptr;
  return engine::Sprite::Create(picture->texture, BoardArea(picture->rect, difficulty));
}

void ShowPiecePicture(engine::Image& image, const std::shared_ptr<engine::Sprite>& picture, int difficulty, int number) {
  auto& rect = engine::RectTransform::Require(image.gameObject());
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  // Written as "not greater than zero" so that a NaN size is caught too. The anchors go back to
  // full because an earlier picture may have narrowed them.
  if (!picture || !(picture->rect.width > 0) || !(picture->rect.height > 0)) {
    rect.SetAnchors({0, 0}, {1, 1});
    image.sprite = nullptr;
    return;
  }
  const engine::PixelRect board = BoardArea(picture->rect, difficulty);
  const engine::PixelRect area = BoardGeometry::For(difficulty).PictureArea(number);
  const engine::PixelRect piece{board.x + area.x * board.width, board.y + area.y * board.height, area.width * board.width,
                                area.height * board.height};
  const engine::PixelRect& p = picture->rect;
  // A rim piece's tab room can reach past the picture. The sprite is cut to what exists and the
  // anchors shrink by the same share, so nothing is stretched. If the board area were the whole
  // picture, piece 1 of difficulty 1 would stick out 39.2 of its 220 units on the left and 31.9 of
  // 170 at the top, giving a left anchor of 0.178 and a top one of 0.812.
  const float left = std::max(piece.x, p.x), right = std::min(piece.x + piece.width, p.x + p.width);
  const float bottom = std::max(piece.y, p.y), top = std::min(piece.y + piece.height, p.y + p.height);
  rect.SetAnchors({(left - piece.x) / piece.width, (bottom - piece.y) / piece.height},
                  {(right - piece.x) / piece.width, (top - piece.y) / piece.height});
  image.sprite = engine::Sprite::Create(picture->texture, {left, bottom, right - left, top - bottom});
}

void LayoutCells::Awake() {
  if (gameObject().childCount() > 1) return;  // child 0 is the frame; the holes follow it
  const auto shapes = LayoutShapes::Get(difficulty, layout);
  const BoardGeometry& g = shapes->geometry;
  for (int n = 1; n <= g.count(); ++n) {
    auto cell = engine::GameObject::Create(kCellPrefix + std::to_string(n), &gameObject());
    cell->SetTag(kResimParcaTag);
    // Holes are as large as whole pieces but spaced by bodies, so their rectangles overlap: 220
    // wide every 141.7 at difficulty 1. The slots below are body-sized and tile without
    // overlapping.
    engine::RectTransform::Centre(*cell, g.pieceSize, g.CellCentre(n));
    AddImage(*cell, shapes->holes[static_cast<std::size_t>(n - 1)], false);
    // The drop target is the piece's body, so a piece let go anywhere over it finds its place.
    auto slotObject = engine::GameObject::Create(kSlotPrefix + std::to_string(n), cell);
    engine::RectTransform::Centre(*slotObject, g.cellSize, {0, 0});
    auto& target = AddImage(*slotObject, nullptr, true);
    target.color = engine::RgbaF::Clear();
    auto* slot = slotObject->AddComponent<Slot>();
    // Slot ids count from 0, while object names and SiraNo count from 1: piece 12 belongs to slot
    // id 11.
    slot->SlotId = n - 1;
    slot->Resim = &target;
  }
}

}  // namespace puzzle
