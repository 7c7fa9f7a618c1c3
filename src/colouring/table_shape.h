// The pieces the album is built from: a picture button (TableShape), a page of buttons (Group)
// and a page pointer (Pointer), with the class-wide builders of groups and pointers.
#pragma once

#include <string>

#include "platform/scene.h"
#include "shell/shell_names.h"

namespace Norvale::Tintcraft::Logic {

class TableShape : public engine::ComponentOf<TableShape> {
 public:
  enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

  static constexpr char kNameSeparator = '-';

  // The button tapped last; a second tap on it is ignored by the tap handler.
  static inline engine::Ref<TableShape> selectedShape;
  static inline const bool kClassWide = engine::TrackClassWide(selectedShape);

  // Picture index + 1 once built; -1 until then.
  int ID = -1;

  // A button placed by hand ("Shape-12") takes its ID from its name.
  void Awake() override;
};

class Group : public engine::ComponentOf<Group> {
 public:
  static constexpr const char* kNamePrefix = "Group-";

  // Position of the page among the pages, from 0.
  int Index = 0;

  // An instance of the template under parent, named "Group-NN", its grid fixed to `columns`.
  static engine::Ref<engine::GameObject> CreateGroup(const engine::Ref<engine::GameObject>& prefab,
                                                     const engine::Ref<engine::GameObject>& parent, int groupIndex,
                                                     int columns);
};

class Pointer : public engine::ComponentOf<Pointer> {
 public:
  static constexpr const char* kNamePrefix = "Pointer-";

  engine::Ref<Group> group;

  // An instance of the template under parent, named "Pointer-NN", leading to group; nothing
  // when any of the three is missing.
  static void CreatePointer(int groupIndex, const engine::Ref<engine::GameObject>& group,
                            const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::GameObject>& parent);
};

// Where the album's taps leave the album. The drawing screen's event handlers own what a tap
// does (remember the button, run the curtain, open "Coloring"; page to a pointer's group): these
// two are the one place that hands a tap over to them.
void AlbumShapeTapped(TableShape& shape);
void PointerTapped(Pointer& pointer);

// The ID a button name carries ("Shape-7" gives 7), or -1 when the name has none.
int IdFromName(const std::string& name);

}  // namespace Norvale::Tintcraft::Logic
