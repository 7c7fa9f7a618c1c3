// The album: one button per catalogue picture, laid out in groups (pages) with a pointer per
// page, thumbnails copied from the live pictures, saved colourings shown over their buttons,
// and the page on screen kept as the picture to open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/scroll_slider.h"
#include "colouring/table_shape.h"
#include "platform/rendering.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class ShapesTable : public engine::ComponentOf<ShapesTable> {
 public:
  // The template shown over a button whose picture was saved coloured.
  static constexpr const char* kSavedImageTemplate = "Image";
  static constexpr const char* kNoShapes = "There are no Shapes found";
  static constexpr const char* kShapesCreated = "New shapes have been created";
  static constexpr const char* kShapeNamePrefix = "Shape-";
  static constexpr const char* kSavedImageSuffix = " - Images.png";
  // Beside it: the picture as its draft shows it, photographed when the game closed on it.
  static constexpr const char* kDraftImageSuffix = " - Images.draft.png";
  static std::filesystem::path DraftImagePath(int picture);
  // The picture as it was when another took its place on the screen, with changes not saved:
  // the photo of its draft if the game closes with one.
  static constexpr const char* kLeftImageSuffix = " - Images.left.png";
  static std::filesystem::path LeftImagePath(int picture);
  // A saved picture that does not decode is set aside (see App::SetAsideDamaged).
  static constexpr const char* kSavedImageWhat = "album picture";
  static constexpr const char* kDoesNotDecode = "it does not decode";
  static constexpr const char* kNotAFile = "it is not a file";
  // The colouring screen's event handlers; a thumbnail must not carry them into the album.
  static constexpr const char* kUiEventsClass = "UIEvents";
  static constexpr float kSavedImageScale = 1.025f;
  static constexpr float kSnepleDelay = 0.1f;
  static constexpr int kGroupsLeftPadding = 40;
  static constexpr float kBuiltGroupsSpacing = 125.0f;
  static constexpr float kPagedGroupsSpacing = 120.0f;

  // The picture buttons of the last build.
  static inline std::vector<engine::Ref<TableShape>> shapes;
  static inline const bool kClassWide = engine::TrackClassWide(shapes);

  bool createGroupsPointers = true;
  bool saveLastSelectedGroup = true;
  engine::Ref<engine::GameObject> groupsParent;
  engine::Ref<engine::GameObject> pointersParent;
  engine::Ref<engine::GameObject> shapeBright;
  engine::Ref<engine::GameObject> shapePrefab;
  engine::Ref<engine::GameObject> shapesGroupPrefab;
  engine::Ref<engine::GameObject> pointerPrefab;
  int shapesPerGroup = 12;
  int columnsPerGroup = 3;
  bool EnableGroupGridLayout = true;
  engine::Ref<engine::GameObject> lastShape;
  engine::Ref<ScrollSlider> scrollSlider;  // the pages' slider, handed over by the builder
  engine::Ref<engine::GameObject> EditlenmisResim;

  ShapesTable();

  void Awake() override;
  void Update() override;

  void CreateShapes();
  void Sneple();
  void OnChangeGroup(int currentGroup);
  // A PNG or JPEG file as a sprite over the whole image, pivot in the centre; none (with an
  // error line) when the file is missing or does not decode, none for an empty path.
  static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);

 private:
  engine::Ref<engine::GameObject> CreateButton(int index, const engine::Ref<engine::GameObject>& group);
  void AddThumbnail(int index, engine::GameObject& button);
  void SetGroupsSpacing(float x);
};

}  // namespace Norvale::Tintcraft::Logic
