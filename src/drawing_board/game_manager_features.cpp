// The three drawing features: pen strokes, stamps and part fills. Each gives its mark a draw
// order on the picture on screen, so newer marks cover older ones, and records it in the
// picture's history.
#include "colouring/colouring_names.h"
#include "colouring/common_util.h"
#include "colouring/drawing_contents.h"
#include "colouring/shape_part.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/board_links.h"
#include "drawing_board/board_names.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/history.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/physics2d.h"

namespace Norvale::Tintcraft::Logic {
namespace {

// A stroke or stamp always covers the latest filled part.
int NextMarkOrder(DrawingContents& contents, int step) {
  // The step is added first, then the result is lifted if it is not above the latest part. After a
  // stroke at 7 and a part fill at 8, a stamp would get 7 + 1 = 8, so it becomes 9; a stroke gets
  // 14 and needs no lift.
  contents.currentSortingOrder += step;
  if (contents.currentSortingOrder <= contents.lastPartSortingOrder)
    contents.currentSortingOrder = contents.lastPartSortingOrder + 1;
  return contents.currentSortingOrder;
}

void HidePenSizePanel() {
  if (engine::GameObject* panel = FindPenSizePanel()) panel->SetActive(false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Routing

void GameManager::UseLineFeature() {
  // Tested before any press, so that a pinch neither starts a stroke nor adds points. Once the
  // open stroke has ended, further frames with two fingers do nothing.
  if (engine::Input::touchCount() >= 2) {
    EndStrokeForPinch();
    return;
  }
  if (UsesFingers()) {
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    if (phase == engine::TouchPhase::Began) {
      LineFeatureOnClickBegan();
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
      LineFeatureOnClickReleased();
    }
  } else if (engine::Input::GetMouseButtonDown(0)) {
    LineFeatureOnClickBegan();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    LineFeatureOnClickReleased();
  }
  // Runs in the frame of the press too, so the new stroke is offered its first point at once.
  // After a release currentLine is null and no point is added.
  if (Line* line = currentLine.get()) line->AddPoint(GetCurrentPlatformClickPosition(drawCamera.get()));
}

void GameManager::EndStrokeForPinch() {
  Line* line = currentLine.get();
  if (line == nullptr) return;
  // DiscardStroke destroys the object but leaves currentLine set. The release call below then
  // skips its dot and discard steps through the IsDestroyed test and does the common clean-up.
  if (line->GetPointsCount() < kStrokeMinimumPoints) DiscardStroke(*line);
  LineFeatureOnClickReleased();
}

void GameManager::RouteTapFeature(void (*onPress)(GameManager&)) {
  if (UsesFingers()) {
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    if (phase == engine::TouchPhase::Began) {
      onPress(*this);
    } else if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) {
      SetCursorDefaultSize();
    }
  } else if (engine::Input::GetMouseButtonDown(0)) {
    onPress(*this);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    SetCursorDefaultSize();
  }
}

void GameManager::UseStampFeature() {
  RouteTapFeature([](GameManager& board) { board.StampFeatureOnClickBegan(); });
}
void GameManager::UseFillFeature() {
  RouteTapFeature([](GameManager& board) { board.FillFeatureOnClickBegan(); });
}
void GameManager::StampFeatureOnClickReleased() { SetCursorDefaultSize(); }
void GameManager::FillFeatureOnClickReleased() { SetCursorDefaultSize(); }

// ---------------------------------------------------------------------------------------------
// Strokes

void GameManager::LineFeatureOnClickBegan() {
  HidePenSizePanel();
  // Discarded taps count too: the balloon rewards drawing, not finished strokes.
  if (++TiklamaSay == kStrokesPerBalloon) {
    if (auto canvas = engine::GameObject::Find(kCanvasObject)) canvas->SendMessage(kBalloonOperation, kBalloonId);
    // Starting again from 0 brings the balloon on the 10th, 20th and 30th press. A press that
    // finds no picture counts as well, since the contents are looked up later.
    TiklamaSay = 0;
  }
  ShowMagnifier(true);
  SetCursorClickSize();

  DrawingContents* contents = Area::Current();
  if (contents == nullptr || !linePrefab) return;
  // As a child of the contents the stroke is shown and hidden with its picture, and ResetPicture
  // finds it among the children it destroys.
  auto stroke = engine::GameObject::Instantiate(linePrefab, {0.0f, 0.0f, 0.0f}, &contents->gameObject());
  stroke->SetName(kLineName);
  stroke->transform().localEulerAngles = {0.0f, 0.0f, 0.0f};
  RecordMark(*stroke);
  currentLine = stroke->GetComponent<Line>();
  ++linesCount;

  // The step of 7 puts strokes on an empty picture at 7, 14 and 21. The order is taken once and
  // used for both the history element and the line, since a second call would move the counter on.
  const int order = NextMarkOrder(*contents, kStrokeOrderStep);
  if (History* history = contents->gameObject().GetComponent<History>()) {
    History::Element element;
    element.type = History::EType::Object;
    element.transform = stroke;
    element.sortingOrder = order;
    history->AddToPool(element);
  }

  Line* line = currentLine.get();
  if (line == nullptr) return;
  line->SetSortingOrder(order);
  engine::LineRenderer* drawing = line->lineRenderer.get();
  if (drawing != nullptr) drawing->sortingLayerName = kDrawingLayer;
  if (!currentTool) return;
  const Tool& tool = *currentTool;
  const ToolContent* content = currentToolContent.get();
  // Each repeated-texture stroke gets a material of its own, so setting the texture does not
  // change strokes drawn with another content. Its caps are set to 0, which the release code tests
  // to recognise flat ends when a tap becomes a dot.
  if (tool.repeatedTexture) {
    auto material = engine::Material::Create(engine::Material::kDefaultShader);
    line->SetMaterial(material);
    if (content != nullptr && content->sprite) material->mainTexture = content->sprite->texture;
    if (drawing != nullptr) drawing->numCapVertices = 0;
  } else {
    line->SetMaterial(tool.drawMaterial);
  }
  line->createPaintLines = tool.createPaintLines;
  if (content != nullptr && content->applyColor) line->SetColor(content->gradientColor);
  if (const ThicknessSize* thickness = currentThickness.get()) {
    const float width = thickness->value * tool.lineThicknessFactor;
    line->SetWidth(width, width);
    if (auto* record = stroke->GetComponent<MarkRecord>()) record->width = width;
  }
  if (drawing != nullptr) drawing->textureMode = tool.lineTextureMode;
  // Comes last because it replaces the material and texture mode set above. If the picture has no
  // image to show, the look set above stays.
  if (tool.showsPicture) ShowPictureUnder(*line, CurrentPicture());
}

void GameManager::ShowPictureUnder(Line& line, const engine::GameObject* picture) {
  const auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
  const auto* place = picture != nullptr ? picture->GetComponent<engine::RectTransform>() : nullptr;
  engine::LineRenderer* drawing = line.lineRenderer.get();
  if (image == nullptr || place == nullptr || !image->sprite || drawing == nullptr) return;
  auto material = engine::Material::Create(engine::Material::kDefaultShader);
  // The picture's own texture, so a fill made later shows under the stroke too.
  material->mainTexture = image->sprite->texture;
  line.SetMaterial(material);
  // Corner 0 is the lower left and corner 2 the upper right, so corners at (-3, -4) and (3, 4)
  // give a size of (6, 8). This ties the texture to the picture's place in the world rather than
  // to the stroke's length.
  const auto corners = place->GetWorldCorners();  // from the lower left, clockwise
  drawing->textureMode = engine::LineTextureMode::World;
  drawing->pictureMin = corners[0].xy();
  drawing->pictureSize = corners[2].xy() - corners[0].xy();
}

int GameManager::TemplateCapVertices() const {
  const auto* drawing = linePrefab ? linePrefab->GetComponent<engine::LineRenderer>() : nullptr;
  return drawing != nullptr && drawing->numCapVertices > 0 ? drawing->numCapVertices : kDotCapVertices;
}

void GameManager::DiscardStroke(Line& line) {
  if (DrawingContents* contents = Area::Current()) {
    // Only 1 is given back, not the whole step: a discarded stroke at 14 leaves the counter at 13,
    // still above an earlier stroke at 7. RemoveLastElement relies on this stroke being the newest
    // element of the history.
    contents->currentSortingOrder -= 1;
    if (History* history = contents->gameObject().GetComponent<History>()) history->RemoveLastElement();
  }
  engine::GameObject::Destroy(&line.gameObject());
}

void GameManager::LineFeatureOnClickReleased() {
  // A stroke with three or more points stays as drawn. One or two points become a dot if the tool
  // has rounded edges, and a stroke that is neither is discarded.
  Line* line = currentLine.get();
  if (line != nullptr && !line->gameObject().IsDestroyed()) {
    const int kept = line->GetPointsCount();
    const bool rounded = currentTool && currentTool->roundedEdges;
    if (auto* record = line->gameObject().GetComponent<MarkRecord>()) {
      // Copied now because the Line component is destroyed further down, while the record stays
      // with the mark.
      record->points = line->points;
      record->dot = kept >= 1 && kept < kStrokeMinimumPoints && rounded;
    }
    if (kept >= 1 && kept < kStrokeMinimumPoints && rounded) {
      // A tap: a line of two close positions whose round caps make a dot.
      const engine::Vec3 p = line->points.front();
      if (engine::LineRenderer* drawing = line->lineRenderer.get()) {
        // A tap at (1, 1) gives a line to (0.985, 0.985). The test above for at least one point
        // matters, since front() needs a point to return.
        drawing->SetPositions({p, p + engine::Vec3{-kDotOffset, -kDotOffset, 0.0f}});
        // Textured strokes draw flat ends, which leave nothing of a dot, and a texture cut to a
        // dot is only crumbs of it: the dot is a plain round one in the stroke's colours.
        if (drawing->numCapVertices == 0) {
          drawing->numCapVertices = TemplateCapVertices();
          if (currentTool && currentTool->repeatedTexture) line->SetMaterial(currentTool->drawMaterial);
        }
      }
    } else if (kept < kStrokeMinimumPoints) {
      DiscardStroke(*line);
    }
  }
  // A finished stroke keeps its drawing and drips but no longer reacts.
  if (line != nullptr) engine::GameObject::DestroyComponent(line);
  // Reached without a stroke too, so a press that found no picture still restores the cursor and
  // hides the magnifier.
  SetCursorDefaultSize();
  currentLine = nullptr;
  ShowMagnifier(false);
}

// ---------------------------------------------------------------------------------------------
// Stamps

void GameManager::StampFeatureOnClickBegan() {
  SetCursorClickSize();
  DrawingContents* contents = Area::Current();
  if (contents == nullptr || !stampPrefab) return;
  const engine::Vec3 at = GetCurrentPlatformClickPosition(drawCamera.get());
  auto stamp = engine::GameObject::Instantiate(stampPrefab, {0.0f, 0.0f, 0.0f}, &contents->gameObject());
  stamp->SetName(kStampName);
  stamp->transform().localEulerAngles = {0.0f, 0.0f, 0.0f};
  RecordMark(*stamp);
  stamp->transform().SetPosition({at.x, at.y, 0.0f});

  const int order = NextMarkOrder(*contents, kStampOrderStep);
  History::Element element;
  element.type = History::EType::Object;
  element.transform = stamp;
  element.sortingOrder = order;
  auto* drawer = stamp->GetComponent<engine::SpriteRenderer>();
  if (drawer != nullptr) drawer->sortingLayerName = kDrawingLayer;
  if (History* history = contents->gameObject().GetComponent<History>()) history->AddToPool(element);

  if (drawer != nullptr) {
    const ToolContent* content = currentToolContent.get();
    if (content != nullptr) drawer->sprite = ButtonPicture(&content->gameObject());
    if (engine::AudioSource* source = stampSound.get()) source->Play();
    if (content != nullptr && content->applyColor) drawer->color = content->ContentColor();
    drawer->sortingOrder = order;
  }
  // A thickness missing from the table leaves the stamp at its template's scale. A value of 0.1
  // sets it to 12, the same as the idle cursor, though the pressed cursor stands at 10.
  if (const ThicknessSize* thickness = currentThickness.get())
    if (const StampSize* size = StampSizeFor(thickness->value))
      stamp->transform().localScale = {size->idleScale, size->idleScale, size->idleScale};
}

// ---------------------------------------------------------------------------------------------
// Part fills

bool GameManager::FillFeatureOnClickBegan() {
  SetCursorClickSize();
  // FillPart decides first, because its answer is what arms the picture: true lets the picture
  // colour itself on the release, false means a part took the tap.
  const bool colours = FillPart();
  ShapesManager* manager = ShapesManager::instance.get();
  const int i = manager != nullptr ? manager->lastSelectedShape : -1;
  if (i >= 0 && i < static_cast<int>(manager->shapes.size()))
    if (engine::GameObject* picture = manager->shapes[static_cast<std::size_t>(i)].gamePrefab.get())
      if (auto* tap = picture->GetComponent<PaintCanPicture>()) tap->Arm(colours);
  return colours;
}

bool GameManager::FillPart() {
  // The tap-to-colour picture paints on the coming release, whatever this press hits...
  const engine::Vec3 at = GetCurrentPlatformClickPosition(drawCamera.get());
  engine::Collider2D* hit = engine::Physics2D::OverlapPoint(at.xy());
  if (hit == nullptr) return true;
  engine::GameObject& partObject = hit->gameObject();
  auto* part = partObject.GetComponent<ShapePart>();
  auto* sprite = partObject.GetComponent<engine::SpriteRenderer>();
  if (part == nullptr || sprite == nullptr) return true;
  // ...unless a part takes the tap: the picture's lines under it are not flooded as well, which
  // would be a second, unseen undo step for one tap and would hide the part from the repeat guard.
  if (currentTool && currentTool->audioClip) Utility::CommonUtil::PlayOneShotClipAt(currentTool->audioClip, at, 1.0f);

  DrawingContents* contents = Area::Current();
  const ToolContent* content = currentToolContent.get();
  // False even though nothing was coloured: the tap did hit a part, so the picture's lines must
  // stay out of it.
  if (contents == nullptr || content == nullptr) return false;
  const engine::RgbaF colour = content->ContentColor();
  History* history = contents->gameObject().GetComponent<History>();
  // Filling a part again with the colour it is getting records nothing new.
  if (history != nullptr) {
    // Only the newest element counts. Filling one part red twice running records once, but red on
    // it, then a fill elsewhere, then red on it again records all three.
    const History::Element* last = history->GetLastElement();
    if (last != nullptr && last->transform == &partObject && part->targetColor == colour) return false;
  }
  part->targetColor = colour;
  contents->shapePartsColors[partObject.name()] = colour;
  // The counter itself does not move, so with it at 7 two parts filled in a row both get 8 and lie
  // over the marks up to 7. lastPartSortingOrder is what makes the next stroke or stamp go above
  // them.
  const int order = contents->currentSortingOrder + 1;
  sprite->sortingOrder = order;
  contents->shapePartsSortingOrder[partObject.name()] = order;
  contents->lastPartSortingOrder = order;
  if (history != nullptr) {
    History::Element element;
    element.type = History::EType::Color;
    element.transform = &partObject;
    element.color = colour;
    element.sortingOrder = order;
    history->AddToPool(element);
  }
  return false;
}

}  // namespace Norvale::Tintcraft::Logic
