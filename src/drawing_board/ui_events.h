// The handlers that the colouring screen's controls and the drawing area's pointer call-backs
// are bound to. Most find the board's controller or the active history and call it; the four
// drawing-area call-backs keep the controller's flags (see the protocol in ui_events.cpp).
#pragma once

#include "drawing_board/confirm_dialog.h"
#include "drawing_board/tool.h"
#include "platform/scene.h"

namespace Norvale::Tintcraft::Logic {

class GameManager;
class TableShape;

class UIEvents : public engine::ComponentOf<UIEvents> {
 public:
  static constexpr const char* kTrashDialogObject = "TrashConfirmDialog";
  static constexpr const char* kScreenBackgroundObject = "Screen Background";
  static constexpr const char* kFreeAreaObject = "FreeArea";
  static constexpr const char* kAlbumCurtainState = "Animasyon";
  static constexpr const char* kMenuClickOperation = "ButtonSesVer";
  static constexpr const char* kLoadGameSceneOperation = "LoadGameScene";
  static constexpr const char* kPrintFile = "SomeLevel";
  static constexpr const char* kSlideRightSlot = "2";
  static constexpr const char* kSlideLeftSlot = "4";
  static constexpr const char* kSlideRightOperation = "ManuelSaga";
  static constexpr const char* kSlideLeftOperation = "ManuelSola";
  static constexpr const char* kGradientTool = "GradientTool";
  static constexpr const char* kEraserTool = "EraserTool";
  static constexpr const char* kHandTool = "HandTool";
  static constexpr const char* kPaintingCanTool = "PaintingCanTool";
  static constexpr float kSceneCurtainSeconds = 1.0f;

  // True while the tool panel's start-up slide runs; a tool tap does not slide it then.
  bool Animasyonlami = false;
  // The tool-panel slider, which answers kSlideRightOperation and kSlideLeftOperation.
  engine::Ref<engine::Component> kaydirButtonObje;
  // Handed over by the board's builder; the album's handler has none of them.
  engine::Ref<GameManager> board;           // the controller the handlers drive
  engine::Ref<ConfirmDialog> trashDialog;   // the bin's question
  engine::Ref<engine::Component> panning;   // the drawing camera's PanningSwitch: on for the hand

  UIEvents();
  UIEvents(const UIEvents& other);  // where the controller's type is complete
  void OnEnable() override;
  void OnDisable() override;

  void UndoClickEvent();
  void RedoClickEvent();
  void NextButtonClickEvent();
  void PreviousButtonClickEvent();
  void ShowTrashConfirmDialog();
  void TrashConfirmDialogEvent();
  void ToolClickEvent(Tool* tool);
  void ToolContentClickEvent(ToolContent* content);
  void ThicknessSizeEvent(ThicknessSize* thicknessSize);
  void OnPointerEnterDrawArea();
  void OnPointerExitDrawArea();
  void OnDrawAreaClickDown();
  void OnDrawAreaClickUp();
  void EnableGameManager();
  void DisableGameManager();
  void ChangeCursorToArrow();
  void ChangeCursorToCurrentSprite();
  void ResetZoom();
  // An album picture tapped: remembered, the curtain closes, "Coloring" opens a second later;
  // the picture already chosen is not opened twice.
  void AlbumShapeEvent(TableShape* tableShape);
  void LoadAlbumScene();
  void GecAlbum();
  void LoadGameScene();
  void PrintClickEvent();
  void LeaveApp();

 private:
  GameManager* Controller() const;
  void ShowFreeAreaImage();
};

}  // namespace Norvale::Tintcraft::Logic
