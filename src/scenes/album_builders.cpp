// Building the album's view, templates and catalogue.
#include "scenes/album_builders.h"

#include "scenes/ui_layout.h"

namespace scenes::album {

using Norvale::Tintcraft::Logic::Group;
using Norvale::Tintcraft::Logic::Pointer;
using Norvale::Tintcraft::Logic::ScrollSlider;
using Norvale::Tintcraft::Logic::ShapesTable;
using Norvale::Tintcraft::Logic::TableShape;

namespace {

// Builds the album screen in two stages: first the view with its pointer bar, arrows and label,
// then the catalogue that fills it from templates. BuildAlbumView returns the handles that
// BuildShapesTable needs, so it has to run first. The slider is the link between them: arrows and
// drags call it, and it holds the catalogue's object as its callback receiver. Templates are
// shared by name, so a repeated build takes the existing ones.
constexpr engine::RgbaF kSeeThrough{0.0f, 0.0f, 0.0f, 0.0f};
constexpr int kLabelFontSize = 48;

// A row of cells, one line high.
engine::GridLayoutGroup& AddRow(engine::GameObject& object, engine::TextAnchor alignment) {
  auto* grid = object.AddComponent<engine::GridLayoutGroup>();
  // Fixing the row count at one makes further cells extend the row sideways instead of wrapping
  // onto a second line.
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
  grid->childAlignment = alignment;
  return *grid;
}

engine::Ref<engine::GameObject> ArrowButton(const engine::Ref<engine::GameObject>& canvas, const char* name,
                                            const std::shared_ptr<engine::Sprite>& arrow, float side) {
  auto object = engine::GameObject::Create(name, canvas);
  // side is 1 for the right edge and -1 for the left. The offset of -40 * side then points inward
  // on both: -40 from the right edge, +40 from the left.
  const float edge = side > 0 ? 1.0f : 0.0f;
  Place(*object, {edge, 0.5f}, {120.0f, 120.0f}, {-40.0f * side, 20.0f});
  AddImage(*object, arrow);
  // No action is attached here; BuildAlbumView adds the listeners once the slider exists.
  object->AddComponent<engine::Button>();
  return object;
}

}  // namespace

engine::Ref<engine::GameObject> ShapeButtonTemplate(const std::shared_ptr<engine::Sprite>& frame) {
  // A template found by name comes back as it stands, so frame matters only on the call that
  // creates it.
  if (auto found = engine::GameObject::FindTemplate(kButtonTemplateName)) return found;
  auto button = engine::GameObject::CreateTemplate(kButtonTemplateName);
  engine::RectTransform::Require(*button);
  AddImage(*button, frame);
  button->AddComponent<engine::Button>();
  button->AddComponent<TableShape>();
  auto content = engine::GameObject::Create(kButtonContentName, button);
  auto& rect = engine::RectTransform::Require(*content);
  // Anchors at opposite corners with zero offsets make the content fill the button and follow its
  // size when the page's grid resizes it.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  return button;
}

engine::Ref<engine::GameObject> GroupTemplate(engine::Vec2 cellSize, engine::Vec2 spacing) {
  // The early return also skips cellSize and spacing: a later call with another layout still gets
  // the sizes of the first.
  if (auto found = engine::GameObject::FindTemplate(kGroupTemplateName)) return found;
  auto group = engine::GameObject::CreateTemplate(kGroupTemplateName);
  group->SetTag(ScrollSlider::kGroupTag);
  engine::RectTransform::Require(*group);
  group->AddComponent<Group>();
  auto* grid = group->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = cellSize;
  grid->spacing = spacing;
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  return group;
}

engine::Ref<engine::GameObject> PointerTemplate(const std::shared_ptr<engine::Sprite>& look) {
  if (auto found = engine::GameObject::FindTemplate(kPointerTemplateName)) return found;
  auto pointer = engine::GameObject::CreateTemplate(kPointerTemplateName);
  pointer->SetTag(ScrollSlider::kPointerTag);
  engine::RectTransform::Require(*pointer);
  // The pointer starts with the alpha of the off state, so a fresh copy does not look like the
  // current page.
  AddImage(*pointer, look).color.a = ScrollSlider::kPointerOffAlpha;
  pointer->AddComponent<engine::Button>();
  pointer->AddComponent<Pointer>();
  return pointer;
}

engine::Ref<engine::GameObject> SavedImageTemplate() {
  if (auto found = engine::GameObject::FindTemplate(ShapesTable::kSavedImageTemplate)) return found;
  // The name is the catalogue's own constant rather than one from this namespace, so both sides
  // share a single definition.
  auto overlay = engine::GameObject::CreateTemplate(ShapesTable::kSavedImageTemplate);
  engine::RectTransform::Require(*overlay);
  AddImage(*overlay, nullptr).raycastTarget = false;  // taps go through to the button
  return overlay;
}

AlbumView BuildAlbumView(const engine::Ref<engine::GameObject>& canvas, const AlbumArt& art, const AlbumLayout& layout) {
  AlbumView out;
  out.view = engine::GameObject::Create(kViewName, canvas);
  auto& viewRect = Place(*out.view, {0.5f, 0.5f}, layout.viewSize, {0.0f, 20.0f});
  // See-through, but it takes the finger, so a swipe anywhere on the page scrolls.
  AddImage(*out.view, nullptr).color = kSeeThrough;
  // Pages lie side by side in a row wider than the view; the mask hides those outside its
  // rectangle.
  out.view->AddComponent<engine::RectMask2D>();
  auto* scroll = out.view->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  // The slider places the content; the scroll view only follows the finger and measures the fling.
  scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;

  // The content hangs from the view's left edge: the slider's centring relies on that.
  out.groupsParent = engine::GameObject::Create(kContentName, out.view);
  auto& content = engine::RectTransform::Require(*out.groupsParent);
  // The anchors stretch the content vertically only. With a zero size delta it is as high as the
  // view, 800 by default, and has no width until the fitter supplies one.
  content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  content.SetPivot({0.0f, 0.5f});
  content.SetSizeDelta({0.0f, 0.0f});
  content.SetAnchoredPosition({0.0f, 0.0f});
  // Left alignment starts the first page at the content's left edge, in keeping with the left
  // pivot above.
  auto& groupsRow = AddRow(*out.groupsParent, engine::TextAnchor::MiddleLeft);
  // The width comes from the grid's preferred width, so pages added later widen the content
  // without code that sets its size.
  out.groupsParent->AddComponent<engine::ContentSizeFitter>()->horizontalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = &content;

  out.pointersParent = engine::GameObject::Create(kPointersName, canvas);
  Place(*out.pointersParent, {0.5f, 0.0f}, layout.pointerBarSize, {0.0f, 60.0f});
  auto& pointersRow = AddRow(*out.pointersParent, engine::TextAnchor::MiddleCenter);

  out.nextButton = ArrowButton(canvas, kNextButtonName, art.nextArrow, 1.0f);
  out.previousButton = ArrowButton(canvas, kPreviousButtonName, art.previousArrow, -1.0f);

  auto labelObject = engine::GameObject::Create(kLabelName, canvas);
  Place(*labelObject, {0.5f, 1.0f}, {400.0f, 80.0f}, {0.0f, -30.0f});
  out.label = labelObject->AddComponent<engine::Text>();
  out.label->fontSize = kLabelFontSize;
  out.label->alignment = engine::TextAnchor::MiddleCenter;

  // The slider comes after the objects it refers to, so each field below can be filled directly.
  // viewRect, content and the two rows are references to components, which live as long as their
  // objects.
  auto* slider = out.view->AddComponent<ScrollSlider>();
  out.slider = slider;
  slider->groupsGridLayout = &groupsRow;
  slider->scrollContent = &content;
  slider->pointersGridLayout = &pointersRow;
  slider->rectTransform = &viewRect;
  slider->scrollRect = scroll;
  slider->nextButton = out.nextButton;
  slider->previousButton = out.previousButton;
  slider->currentGroupText = out.label;
  slider->pointerEnabled = art.pointerEnabled;
  slider->pointerDisabled = art.pointerDisabled;

  // The listeners capture this handle by value. Capturing out by reference would leave them
  // pointing at a local that is gone once the function returns, and the check in each covers a
  // slider that no longer exists.
  engine::Ref<ScrollSlider> target = out.slider;
  out.nextButton->GetComponent<engine::Button>()->onClick.AddListener([target] {
    if (target) target->NextGroup();
  });
  out.previousButton->GetComponent<engine::Button>()->onClick.AddListener([target] {
    if (target) target->PreviousGroup();
  });
  // The trigger sits on the same object as the scroll view: the scroll view moves the content with
  // the finger, while the slider learns only when a drag begins and ends.
  auto* drags = out.view->AddComponent<engine::EventTrigger>();
  drags->Add(engine::EventTriggerType::BeginDrag, [target](const engine::PointerEventData&) {
    if (target) target->OnDragBegin();
  });
  drags->Add(engine::EventTriggerType::EndDrag, [target](const engine::PointerEventData&) {
    if (target) target->OnDragEnd();
  });
  return out;
}

ShapesTable* BuildShapesTable(const engine::Ref<engine::GameObject>& parent, const AlbumView& view, const AlbumArt& art,
                              const AlbumLayout& layout) {
  // Called for its side effect: the result goes into no field, as the template is registered under
  // its name.
  SavedImageTemplate();
  auto object = engine::GameObject::Create(kTableName, parent);
  auto* table = object->AddComponent<ShapesTable>();
  table->groupsParent = view.groupsParent;
  table->pointersParent = view.pointersParent;
  table->shapePrefab = ShapeButtonTemplate(art.buttonFrame);
  table->shapesGroupPrefab = GroupTemplate(layout.buttonCell, layout.buttonSpacing);
  // The art of an inactive pointer is used here, matching the off alpha the template sets; the
  // active look reaches the slider through pointerEnabled.
  table->pointerPrefab = PointerTemplate(art.pointerDisabled);
  table->shapesPerGroup = layout.shapesPerGroup;
  table->columnsPerGroup = layout.columnsPerGroup;
  table->scrollSlider = view.slider;
  // The slider gets the object, not the component. A view without a slider still yields a table,
  // but nothing is then set to report page changes to it.
  if (view.slider) view.slider->callBackHolder = object;
  // The pointer does not own the table: the component belongs to the object created under parent
  // and goes when that object does.
  return table;
}

}  // namespace scenes::album
