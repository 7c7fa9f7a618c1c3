// Builders of the drawing board's scene objects: the cameras, the picture catalogue and the
// drawing canvas, the cursor, the stroke, drip and stamp templates, tool, content and thickness
// buttons, the undo / redo / trash / picture controls, the trash dialog with its backdrop, and
// the controller that ties them together. They take the art as parameters, so the colouring
// scene and the tests build the same board.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "colouring/colouring_names.h"
#include "colouring/shapes_canvas.h"
#include "drawing_board/board_names.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/tool.h"
#include "drawing_board/ui_events.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace scenes::coloring {

inline constexpr const char* kMainCameraObject = "MainCamera";
using Norvale::Tintcraft::Logic::kAreaObject;
using Norvale::Tintcraft::Logic::kCanvasObject;
using Norvale::Tintcraft::Logic::kDrawObject;
using Norvale::Tintcraft::Logic::kMiddleCameraObject;
using Norvale::Tintcraft::Logic::kShapesCanvasObject;
using Norvale::Tintcraft::Logic::kShapesManagerObject;
using Norvale::Tintcraft::Logic::kShapesObject;
inline constexpr const char* kEventSystemObject = "EventSystem";
inline constexpr const char* kCursorObject = "Cursor";
inline constexpr const char* kCursorShadowObject = "Shadow";
inline constexpr const char* kStampSoundObject = "StampSound";
inline constexpr const char* kUndoButtonObject = "UndoButton";
inline constexpr const char* kRedoButtonObject = "RedoButton";
inline constexpr const char* kTrashButtonObject = "TrashButton";
inline constexpr const char* kNextButtonObject = "NextButton";
inline constexpr const char* kPreviousButtonObject = "PreviousButton";
inline constexpr const char* kShapeOrderObject = "ShapeOrder";
inline constexpr const char* kTrashDialogObject = "TrashConfirmDialog";
inline constexpr const char* kWhiteAreaObject = "whiteArea";
inline constexpr const char* kToolsObject = "Tools";
inline constexpr const char* kToolContentsObject = "ToolContents";
inline constexpr const char* kPenSizeObject = "PenSize";
inline constexpr const char* kCursorZoomOutputObject = "CursorZoomOutput";
inline constexpr const char* kCursorZoomCameraObject = "CursorZoomCamera";
inline constexpr const char* kLineTemplate = "Line";
inline constexpr const char* kPaintLineTemplate = "PaintLine";
inline constexpr const char* kStampTemplate = "Stamp";
inline constexpr const char* kYesButtonObject = "Yes";
inline constexpr const char* kNoButtonObject = "No";
inline constexpr const char* kDialogPanelObject = "Panel";
inline constexpr const char* kQuestionsCanvasObject = "Questions";
// Over the board and the controls any scene puts round it, so that a question dims them all.
inline constexpr int kQuestionsSortingOrder = 30;

inline constexpr float kCameraSize = 5.0f;  // half-height of the drawing view, world units

// A colour or stamp of a tool. For a stamp, `icon` is also the stamped picture.
struct ContentArt {
  std::string name;
  std::shared_ptr<engine::Sprite> icon;
  engine::Gradient gradient;
  std::shared_ptr<engine::Sprite> strokeTexture;  // for tools that draw with a texture
  bool applyColor = true;
};

struct ToolArt {
  std::string name;  // the Parts know "GradientTool", "EraserTool", "HandTool", "PaintingCanTool", "SparkleTool"
  std::shared_ptr<engine::Sprite> icon;
  std::function<void(Norvale::Tintcraft::Logic::Tool&)> settings;  // feature, flags, material, sound...
  std::vector<ContentArt> contents;
};

struct BoardArt {
  // Picture templates in catalogue order: UI images, optionally with a "Parts" child of part
  // sprites (ShapePart and a collider each).
  std::vector<engine::Ref<engine::GameObject>> pictures;
  std::vector<ToolArt> tools;
  int initialTool = 0;
  std::vector<float> thicknesses{0.4f, 0.25f, 0.1f, 0.05f};
  int initialThickness = 1;
  std::shared_ptr<engine::Sprite> arrow;
  std::shared_ptr<engine::Sprite> thicknessIcon;
  std::shared_ptr<engine::Sprite> thicknessMark;  // drawn over the chosen pen size
  std::shared_ptr<engine::Sprite> undoIcon, redoIcon, trashIcon, nextIcon, previousIcon, yesIcon, noIcon;
  std::shared_ptr<engine::Sprite> dialogPanel;  // the card behind a question; none draws it white
  engine::RgbaF dimColour{1.0f, 1.0f, 1.0f, 0.6f};  // over the screen while a question waits
  std::shared_ptr<engine::AudioClip> stampSound;
  float cursorScale = 1.0f;
};
// Stamps and the stamp cursor show a stamp content's icon at a uniform scale of 8 to 20 (by
// thickness), so stamp icons need a pixelsPerUnit that makes them about 0.1 world units wide.

// What BuildDrawingBoard made, for scenes that arrange more around it and for tests.
struct Board {
  engine::Ref<Norvale::Tintcraft::Logic::GameManager> manager;
  engine::Ref<Norvale::Tintcraft::Logic::UIEvents> events;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> questions;  // the canvas of the trash question and its dimming
  engine::Ref<engine::GameObject> toolsPanel;
  engine::Ref<engine::GameObject> toolContents;  // the colours or stamps of the chosen tool
  engine::Ref<engine::GameObject> penSizes;
  engine::Ref<engine::GameObject> magnifier;  // where the cursor magnifier's view shows
  engine::Ref<engine::GameObject> cursor;
  std::vector<engine::Ref<Norvale::Tintcraft::Logic::Tool>> tools;
  std::vector<engine::Ref<Norvale::Tintcraft::Logic::ThicknessSize>> thicknesses;
  engine::Ref<engine::Camera> drawCamera;
  engine::Ref<engine::Camera> mainCamera;
};

// --- pieces ---
// "MainCamera" (tag MainCamera: the cursor and other world objects, drawn last) and
// "MiddleCamera" (the drawing camera: pictures, parts and drawings on the "MiddleCamera" layer).
struct Cameras {
  engine::Ref<engine::Camera> main, draw;
};
Cameras BuildCameras();
// The registry "ShapesManager" and the canvas "ShapesCanvas" with its container "Shapes", drawn
// by the drawing camera. Pictures become drawing areas (BindDrawArea).
engine::Ref<Norvale::Tintcraft::Logic::ShapesCanvas> BuildPictureCatalogue(
    const std::vector<engine::Ref<engine::GameObject>>& pictures, const engine::Ref<engine::Camera>& drawCamera);
// "Draw" with "Area" (the parent of the drawing contents) and the cursor magnifier camera.
engine::Ref<engine::GameObject> BuildDrawCanvas();
// Pointer call-backs of a drawing area (kept free of pointers, so template copies work too).
void BindDrawArea(engine::GameObject& area);
engine::Ref<engine::GameObject> BuildCursor(const std::shared_ptr<engine::Sprite>& arrow, float scale);
engine::Ref<engine::GameObject> BuildStampSound(const std::shared_ptr<engine::AudioClip>& clip);
// The stroke template (with its drip template) and the stamp template.
engine::Ref<engine::GameObject> BuildLineTemplate();
engine::Ref<engine::GameObject> BuildStampTemplate();
// A colour or stamp button; a tap clicks and opens the pen sizes, or, for a tool that has no
// sizes (the paint can), clicks and keeps them closed.
engine::Ref<engine::GameObject> BuildContentTemplate(const ContentArt& art, bool showsPenSizes = true);
engine::Ref<Norvale::Tintcraft::Logic::Tool> BuildToolButton(const engine::Ref<engine::GameObject>& slot,
                                                             const ToolArt& art);
// A button whose press blocks drawing (unless a drawing press is held) and whose click runs
// onClick.
engine::Ref<engine::Button> BuildControl(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                         const std::shared_ptr<engine::Sprite>& icon, engine::Vec2 anchor,
                                         engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick);
engine::Ref<engine::GameObject> BuildWhiteArea(const engine::Ref<engine::GameObject>& canvas, engine::RgbaF dim);
engine::Ref<engine::GameObject> BuildTrashDialog(const engine::Ref<engine::GameObject>& canvas,
                                                 const BoardArt& art);

// --- the whole board: every piece above, wired into the controller ---
Board BuildDrawingBoard(const BoardArt& art);

}  // namespace scenes::coloring
