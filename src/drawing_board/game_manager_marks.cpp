// Strokes, stamps and part fills as the store keeps them, and drawn again from it: a stored mark
// is made the way the feature made it when the child drew it, with the same tool, content, width,
// points, drips, place, size and draw order, so that it draws the same pixels.
#include <unordered_map>

#include "colouring/colouring_names.h"
#include "colouring/drawing_contents.h"
#include "colouring/shape_part.h"
#include "colouring/stored_marks.h"
#include "drawing_board/board_names.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/history.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// Turns the marks of a drawing into StoredMark values and builds them again from those values.
// RecordMark notes the tool and content names on a new mark, and StoredMarkOf joins that note with
// the history element and the object's own components. RedrawMarks goes the other way: it finds
// tool, content or part by name and passes each mark to RedrawStroke, RedrawStamp or RepaintPart.
// These give back history elements, so redrawn marks can be undone like new ones. Names are the
// only link between a stored mark and the scene, so a renamed tool, content or part leaves its old
// marks undrawn.
ToolContent* ContentNamed(Tool& tool, const std::string& name) {
  // The eraser is its own content.
  if (tool.gameObject().name() == name)
    if (auto* own = tool.gameObject().GetComponent<ToolContent>()) return own;
  // The first entry with this name decides. If it has no ToolContent the result is null, and
  // RedrawMarks then leaves the mark out.
  for (const auto& entry : tool.contents)
    if (entry && entry->name() == name) return entry->GetComponent<ToolContent>();
  return nullptr;
}

// The history entry of a stroke or stamp drawn again from the store, at its stored place in the
// drawing order; later drawings go above it.
History::Element Replayed(const engine::Ref<engine::GameObject>& drawing, int order, DrawingContents& contents) {
  History::Element element;
  element.type = History::EType::Object;
  element.transform = drawing;
  element.sortingOrder = order;
  // The counter only rises, so marks may come in any order: from 7, the orders 3, 9 and 5 leave it
  // at 9.
  if (order > contents.currentSortingOrder) contents.currentSortingOrder = order;
  return element;
}

}  // namespace

// Notes only the names, taken from the tool and content current at the time of the call, so it has
// to run before either changes. A stroke's width, points and dot flag are not set here.
void GameManager::RecordMark(engine::GameObject& mark) const {
  auto* record = mark.AddComponent<MarkRecord>();
  if (const Tool* tool = currentTool.get()) record->tool = tool->gameObject().name();
  if (const ToolContent* content = currentToolContent.get()) record->content = content->gameObject().name();
}

// Gives nothing for what can't be redrawn from a StoredMark: a missing object, a Kova element, an
// object without a MarkRecord, or a stroke without points. fillsBefore is passed through
// unchanged.
std::optional<StoredMark> GameManager::StoredMarkOf(const History::Element& element, int fillsBefore) {
  const engine::GameObject* object = element.transform.get();
  if (object == nullptr) return std::nullopt;
  StoredMark mark;
  mark.fillsBefore = fillsBefore;
  mark.order = element.sortingOrder;
  // Parts belong to the picture and need no MarkRecord: the name finds the part again, and colour
  // and order come from the element, not from the sprite, which may still be fading.
  if (element.type == History::EType::Color) {
    mark.kind = StoredMark::Kind::Part;
    mark.part = object->name();
    mark.colour = element.color;
    return mark;
  }
  if (element.type != History::EType::Object) return std::nullopt;
  const auto* record = object->GetComponent<MarkRecord>();
  if (record == nullptr) return std::nullopt;
  mark.tool = record->tool;
  mark.content = record->content;
  // The renderer tells the kinds apart: a LineRenderer makes it a stroke, otherwise a
  // SpriteRenderer makes it a stamp.
  if (object->GetComponent<engine::LineRenderer>() != nullptr) {
    mark.kind = StoredMark::Kind::Stroke;
    mark.width = record->width;
    mark.dot = record->dot;
    // A stroke still under the finger has its points on its Line until the release.
    const auto* drawing = object->GetComponent<Line>();
    for (const auto& p : drawing != nullptr ? drawing->points : record->points) mark.points.push_back(p.xy());
    if (mark.points.empty()) return std::nullopt;
    // Drips are child objects with a PaintLine. Their target is stored, not how far they have run,
    // so a drip saved halfway comes back finished. One x is enough, because a drip runs straight
    // down.
    for (const auto& child : object->children()) {
      const auto* drip = child->GetComponent<PaintLine>();
      if (drip == nullptr) continue;
      mark.drips.push_back(
          {drip->firstPoint.x, drip->firstPoint.y, drip->targetPoint.y, drip->startWidth, drip->targetWidth});
    }
    return mark;
  }
  const auto* drawer = object->GetComponent<engine::SpriteRenderer>();
  if (drawer == nullptr) return std::nullopt;
  mark.kind = StoredMark::Kind::Stamp;
  mark.colour = drawer->color;
  mark.position = object->transform().position().xy();
  // One number holds the size, since RedrawStamp gives the same scale to all three axes.
  mark.scale = object->transform().localScale.x;
  return mark;
}

// The result has one entry for each mark, at the same index, and an empty one where the mark could
// not be drawn. The caller can therefore match results to marks by position.
std::vector<std::optional<History::Element>> GameManager::RedrawMarks(const std::vector<StoredMark>& marks,
                                                                       DrawingContents& contents,
                                                                       const engine::GameObject* picture) {
  std::unordered_map<std::string, Tool*> toolsByName;
  // When two tools share a name, emplace keeps the first one found.
  for (Tool* tool : engine::GameObject::FindObjectsOfType<Tool>()) toolsByName.emplace(tool->gameObject().name(), tool);
  // Without a picture or its parts child, part marks stay empty while strokes and stamps are still
  // drawn.
  const engine::GameObject* parts = picture != nullptr ? picture->FindChild(kPartsChild) : nullptr;
  std::vector<std::optional<History::Element>> drawn;
  drawn.reserve(marks.size());
  for (const StoredMark& mark : marks) {
    std::optional<History::Element> element;
    if (mark.kind == StoredMark::Kind::Part) {
      engine::GameObject* part = parts != nullptr ? parts->FindChild(mark.part) : nullptr;
      if (part != nullptr) element = RepaintPart(mark, *part, contents);
    } else if (auto found = toolsByName.find(mark.tool); found != toolsByName.end()) {
      Tool& tool = *found->second;
      if (ToolContent* content = ContentNamed(tool, mark.content))
        element = mark.kind == StoredMark::Kind::Stroke ? RedrawStroke(mark, tool, *content, contents, picture)
                                                        : RedrawStamp(mark, *content, contents);
    }
    drawn.push_back(std::move(element));
  }
  return drawn;
}

// Builds the stroke through a temporary Line, in a fixed order: look first, then points, then
// drips, then the Line is removed. Drips copy material, colour and order from the Line, so they
// must come after those are set.
std::optional<History::Element> GameManager::RedrawStroke(const StoredMark& mark, const Tool& tool,
                                                          const ToolContent& content, DrawingContents& contents,
                                                          const engine::GameObject* picture) {
  if (!linePrefab) return std::nullopt;
  auto stroke = engine::GameObject::Instantiate(linePrefab, {0.0f, 0.0f, 0.0f}, &contents.gameObject());
  stroke->SetName(kLineName);
  stroke->transform().localEulerAngles = {0.0f, 0.0f, 0.0f};
  Line* line = stroke->GetComponent<Line>();
  if (line == nullptr) {
    // The half-built object is already under the contents, so it is removed before giving up.
    engine::GameObject::Destroy(stroke);
    return std::nullopt;
  }
  // The record is filled again in full, so that StoredMarkOf can store this stroke once more after
  // its Line is gone.
  auto* record = stroke->AddComponent<MarkRecord>();
  record->tool = mark.tool;
  record->content = mark.content;
  record->width = mark.width;
  record->dot = mark.dot;
  for (const auto& p : mark.points) record->points.push_back({p.x, p.y, line->pointZPosition});

  // As the press set it up.
  line->SetSortingOrder(mark.order);
  engine::LineRenderer* drawing = line->lineRenderer.get();
  if (drawing != nullptr) drawing->sortingLayerName = kDrawingLayer;
  if (tool.repeatedTexture) {
    // A repeated texture gets a material of its own for each stroke, because the content's texture
    // is set on it. Setting it on the shared drawMaterial would change the other strokes that use
    // it.
    auto material = engine::Material::Create(engine::Material::kDefaultShader);
    line->SetMaterial(material);
    if (content.sprite) material->mainTexture = content.sprite->texture;
    // No round caps on a textured stroke; the dot case below looks for this zero.
    if (drawing != nullptr) drawing->numCapVertices = 0;
  } else {
    line->SetMaterial(tool.drawMaterial);
  }
  if (content.applyColor) line->SetColor(content.gradientColor);
  line->SetWidth(mark.width, mark.width);
  if (drawing != nullptr) drawing->textureMode = tool.lineTextureMode;
  if (tool.showsPicture) ShowPictureUnder(*line, picture);

  // As the points and the release left it.
  if (mark.dot && drawing != nullptr) {
    // A dot needs at least one stored point; StoredMarkOf ensures this by giving no mark for a
    // stroke without points.
    const engine::Vec3 p = record->points.front();
    // Two points a tiny step apart give the line a length to draw, and its caps make the visible
    // spot.
    drawing->SetPositions({p, p + engine::Vec3{-kDotOffset, -kDotOffset, 0.0f}});
    // Without caps the dot would be next to nothing, so it takes the template's count. A textured
    // stroke also goes back to the tool's own material, as its texture was meant for the capless
    // line.
    if (drawing->numCapVertices == 0) {
      drawing->numCapVertices = TemplateCapVertices();
      if (tool.repeatedTexture) line->SetMaterial(tool.drawMaterial);
    }
  } else {
    line->SetPoints(record->points);
  }
  for (const StoredDrip& drip : mark.drips) line->AddDrip(drip, tool.roundedEdges);
  // The Line is no longer needed, as points and width are in the record and the drips are objects
  // of their own. With it gone, StoredMarkOf reads the record's points.
  engine::GameObject::DestroyComponent(line);

  return Replayed(stroke, mark.order, contents);
}

// Places a copy of the stamp prefab with the stored place, size, colour and order. The picture
// itself is not stored: it is taken from the content's button, so it follows what that button
// shows now.
std::optional<History::Element> GameManager::RedrawStamp(const StoredMark& mark, const ToolContent& content,
                                                         DrawingContents& contents) {
  if (!stampPrefab) return std::nullopt;
  auto stamp = engine::GameObject::Instantiate(stampPrefab, {0.0f, 0.0f, 0.0f}, &contents.gameObject());
  stamp->SetName(kStampName);
  stamp->transform().localEulerAngles = {0.0f, 0.0f, 0.0f};
  stamp->transform().SetPosition({mark.position.x, mark.position.y, 0.0f});
  stamp->transform().localScale = {mark.scale, mark.scale, mark.scale};
  auto* record = stamp->AddComponent<MarkRecord>();
  record->tool = mark.tool;
  record->content = mark.content;
  if (auto* drawer = stamp->GetComponent<engine::SpriteRenderer>()) {
    drawer->sortingLayerName = kDrawingLayer;
    drawer->sprite = ButtonPicture(&content.gameObject());
    drawer->color = mark.colour;
    drawer->sortingOrder = mark.order;
  }
  return Replayed(stamp, mark.order, contents);
}

// Recolours a part that is already in the picture instead of creating an object. The part needs
// both a ShapePart and a SpriteRenderer; otherwise nothing is changed and the mark counts as not
// drawn.
std::optional<History::Element> GameManager::RepaintPart(const StoredMark& mark, engine::GameObject& part,
                                                         DrawingContents& contents) {
  auto* shapePart = part.GetComponent<ShapePart>();
  auto* sprite = part.GetComponent<engine::SpriteRenderer>();
  if (shapePart == nullptr || sprite == nullptr) return std::nullopt;
  // At once, not faded in: the picture opens as it was left.
  shapePart->targetColor = mark.colour;
  sprite->color = mark.colour;
  sprite->sortingOrder = mark.order;
  // Both maps are keyed by part name, so when a part was filled more than once the last mark in
  // the list wins, while each fill still gets its own history element.
  contents.shapePartsColors[part.name()] = mark.colour;
  contents.shapePartsSortingOrder[part.name()] = mark.order;
  contents.lastPartSortingOrder = mark.order;
  History::Element element;
  element.type = History::EType::Color;
  element.transform = &part;
  element.color = mark.colour;
  element.sortingOrder = mark.order;
  return element;
}

}  // namespace Norvale::Tintcraft::Logic
