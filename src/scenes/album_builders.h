// The album screen's objects: the paging view with its pointer bar, next and previous buttons
// and page label, the templates of a picture button, a page and a page pointer, the overlay
// template for saved colourings, and the catalogue component wired to all of them. The art comes
// in as parameters, so the album scene and tests build the same objects.
//
// Call these inside an engine::BuildScope (a scene builder is one): the catalogue builds its
// pages when it wakes, and by then every field must be set. The picture registry must wake
// before the catalogue, so create it first.
#pragma once

#include <memory>

#include "colouring/scroll_slider.h"
#include "colouring/shapes_table.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/types.h"
#include "platform/ui.h"

namespace scenes::album {

inline constexpr const char* kViewName = "Groups Slider";
inline constexpr const char* kContentName = "Groups";
inline constexpr const char* kPointersName = "Pointers";
inline constexpr const char* kNextButtonName = "Next Group";
inline constexpr const char* kPreviousButtonName = "Previous Group";
inline constexpr const char* kLabelName = "Group Number";
inline constexpr const char* kTableName = "ShapesTable";
inline constexpr const char* kButtonTemplateName = "Album Shape";
inline constexpr const char* kButtonContentName = "Content";
inline constexpr const char* kGroupTemplateName = "Album Group";
inline constexpr const char* kPointerTemplateName = "Album Pointer";

// Any sprite may be missing: the element is then a plain rectangle.
struct AlbumArt {
  std::shared_ptr<engine::Sprite> buttonFrame;
  std::shared_ptr<engine::Sprite> pointerEnabled;
  std::shared_ptr<engine::Sprite> pointerDisabled;
  std::shared_ptr<engine::Sprite> nextArrow;
  std::shared_ptr<engine::Sprite> previousArrow;
};

// Sizes in reference pixels and the catalogue's per-scene values. The album shows one picture
// per page: a tap opens the page's picture, so with more per page every button of a page would
// open the same one.
struct AlbumLayout {
  engine::Vec2 viewSize{1600.0f, 800.0f};
  engine::Vec2 pointerBarSize{1200.0f, 40.0f};
  engine::Vec2 buttonCell{1050.0f, 700.0f};  // a picture button inside a page
  engine::Vec2 buttonSpacing{24.0f, 16.0f};
  int shapesPerGroup = 1;
  int columnsPerGroup = 1;
};

struct AlbumView {
  engine::Ref<engine::GameObject> view;  // carries the scroll view and the slider
  engine::Ref<Norvale::Tintcraft::Logic::ScrollSlider> slider;
  engine::Ref<engine::GameObject> groupsParent;
  engine::Ref<engine::GameObject> pointersParent;
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::GameObject> previousButton;
  engine::Ref<engine::Text> label;
};

// Templates: found by name when an earlier visit made them (templates outlive scenes), else
// built. The groups and pointers carry the tags the slider collects them by.
engine::Ref<engine::GameObject> ShapeButtonTemplate(const std::shared_ptr<engine::Sprite>& frame);
engine::Ref<engine::GameObject> GroupTemplate(engine::Vec2 cellSize, engine::Vec2 spacing);
engine::Ref<engine::GameObject> PointerTemplate(const std::shared_ptr<engine::Sprite>& look);
engine::Ref<engine::GameObject> SavedImageTemplate();

// The paging view, pointer bar, buttons and label under canvas, the slider wired to them and to
// the view's drag begin and end.
AlbumView BuildAlbumView(const engine::Ref<engine::GameObject>& canvas, const AlbumArt& art,
                         const AlbumLayout& layout = {});

// The catalogue over a built view, set as the slider's change-of-group receiver.
Norvale::Tintcraft::Logic::ShapesTable* BuildShapesTable(const engine::Ref<engine::GameObject>& parent,
                                                         const AlbumView& view, const AlbumArt& art,
                                                         const AlbumLayout& layout = {});

}  // namespace scenes::album
