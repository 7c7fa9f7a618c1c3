// The three kinds of button of the drawing board's panels: tools, tool contents (a colour or a
// stamp picture) and thicknesses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

// What a press on the drawing area does with the tool.
enum class ToolFeature : std::int32_t { Line = 0, Fill = 1, Stamp = 2, Hand = 3 };

// The selection mark of tool and content buttons is an animation parameter of their own.
inline constexpr const char* kRunScaleParameter = "RunScale";

// The picture a button shows (its image's sprite), or none.
std::shared_ptr<engine::Sprite> ButtonPicture(const engine::GameObject* button);
void SetButtonPicture(engine::GameObject* button, std::shared_ptr<engine::Sprite> picture);

class Tool : public engine::ComponentOf<Tool> {
 public:
  // Buttons whose objects carry these names are tilted when the panel settles.
  static constexpr const char* kSparkleTool = "SparkleTool";
  static constexpr const char* kPaintingCanTool = "PaintingCanTool";
  static constexpr float kTiltedButtonDegrees = 35.0f;

  // Index of the selected content, shared by every tool for the whole app run.
  static inline int selectedContentIndex = 0;
  static inline const bool kClassWide = engine::TrackClassWide(selectedContentIndex);

  ToolFeature feature = ToolFeature::Line;
  bool useAsCursor = false;
  bool useAsToolContent = false;
  bool createPaintLines = false;
  bool roundedEdges = true;
  bool enableContentsShadow = true;
  bool repeatedTexture = false;
  // The eraser: its strokes show the picture's own lines and fills under them, so they take away
  // only what was drawn over the picture.
  bool showsPicture = false;
  std::shared_ptr<engine::Material> drawMaterial;
  float lineThicknessFactor = 1.0f;
  engine::LineTextureMode lineTextureMode = engine::LineTextureMode::Stretch;
  bool showContents = false;
  engine::Vec2 sliderContentsCellSize{90.0f, 115.0f};
  engine::Vec2 sliderContentsSpacing{0.0f, 10.0f};
  float contentRotation = 135.0f;
  float cursorRotation = 50.0f;
  // Content buttons: templates in the scene data, their live copies once the board has shown.
  std::vector<engine::Ref<engine::GameObject>> contents;
  std::shared_ptr<engine::AudioClip> audioClip;

  Tool();
  void EnableSelection();
  void DisableSelection();
  // The tool panel moved this button into another slot.
  void SenBekleGel();  // "you wait, come": settle into the new slot
};

class ToolContent : public engine::ComponentOf<ToolContent> {
 public:
  static constexpr const char* kButtonsObject = "Buttons";
  static constexpr const char* kClickSoundOperation = "ButtonSesTikla";
  static constexpr const char* kClickOperation = "SesTikla";
  static constexpr const char* kClosePenSizesOperation = "BekleKapatKalem";

  // The first colour key is the content's colour; strokes use the whole gradient.
  engine::Gradient gradientColor;
  // Repeated along strokes of tools that draw with a texture.
  std::shared_ptr<engine::Sprite> sprite;
  bool applyColor = true;
  engine::Ref<engine::GameObject> Buttons;
  engine::Ref<engine::GameObject> KalemBoyutObjem;  // the pen-size panel as SesTikla last found it

  ToolContent();
  void Start() override;
  void EnableSelection();
  void DisableSelection();
  // Click sound, then the pen-size panel.
  void SesTikla();
  void BekleKapatKalem();  // closes that panel again, for tools without sizes

  // The content colour: the first colour key, opaque (alpha belongs to the alpha keys); white
  // for a gradient without keys.
  engine::RgbaF ContentColor() const;
};

class ThicknessSize : public engine::ComponentOf<ThicknessSize> {
 public:
  // The child that marks the chosen size; a button without one shows no mark.
  static constexpr const char* kMarkObject = "Selected";

  float value = 0.025f;

  // The button stays opaque in its colour either way: a faded size reads as one that is off,
  // so the chosen one shows its mark instead.
  void EnableSelection();
  void DisableSelection();
};

}  // namespace Norvale::Tintcraft::Logic
