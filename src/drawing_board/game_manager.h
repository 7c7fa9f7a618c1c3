// The colouring screen's controller: the current tool, content and thickness, the cursor, the
// stroke being drawn, the per-picture drawing contents, picture switching, wiping, and the hand-
// over of each allowed press to the feature of the current tool.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "colouring/stored_marks.h"
#include "drawing_board/board_names.h"
#include "drawing_board/history.h"
#include "drawing_board/line.h"
#include "drawing_board/tool.h"
#include "platform/audio.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace Norvale::Tintcraft::Logic {

class DrawingContents;
class UIEvents;

class GameManager : public engine::ComponentOf<GameManager> {
 public:
  static constexpr const char* kObjectName = kBoardObject;
  static constexpr const char* kShadowChild = "Shadow";
  static constexpr const char* kContentsSuffix = " Contents";
  static constexpr const char* kLineName = "Line";
  static constexpr const char* kStampName = "Stamp";
  static constexpr const char* kShowAdOperation = "ReklamBekleGoster";
  static constexpr const char* kNoContentsParent = "toolContentsParent is undefined";
  static constexpr const char* kNoCurrentTool = "Current tool is undefined";
  static constexpr const char* kNoCurrentContent = "currentToolContent is undefined";

  static constexpr float kClickShrink = 1.2f;
  static constexpr float kArrowRotation = 300.0f;
  static constexpr int kAdCountdownSeconds = 60;
  static constexpr float kAdDelaySeconds = 7.0f;
  static constexpr int kStrokesPerBalloon = 10;
  static constexpr int kBalloonId = 1;
  static constexpr int kStrokeOrderStep = 7;
  static constexpr int kStampOrderStep = 1;
  static constexpr float kDotOffset = 0.015f;
  // A stroke of fewer kept points is a tap: a dot, or nothing.
  static constexpr int kStrokeMinimumPoints = 3;
  // Round-cap vertices of a dot when the stroke template has none.
  static constexpr int kDotCapVertices = 8;

  // Idle and pressed uniform scales of a stamp (and the stamp cursor) by thickness value; the
  // values are matched exactly, as 32-bit floats.
  struct StampSize {
    float thickness;
    float idleScale;
    float pressedScale;
  };
  static constexpr StampSize kStampSizes[] = {{0.4f, 20.0f, 18.0f}, {0.25f, 17.0f, 15.0f}, {0.1f, 12.0f, 10.0f},
                                              {0.05f, 8.0f, 6.0f}};
  static const StampSize* StampSizeFor(float thickness);

  // --- shared with the screen's event handlers and the camera ---
  static inline bool interactable = false;
  static inline bool pointerInDrawArea = false;
  static inline bool clickDownOnDrawArea = false;
  static inline engine::Ref<UIEvents> uiEvents;  // this board's handlers, set by its builder
  static inline const bool kClassWide =
      engine::TrackClassWide(interactable, pointerInDrawArea, clickDownOnDrawArea, uiEvents);

  // --- state and scene data ---
  int linesCount = 0;
  engine::Ref<engine::GameObject> cursor;
  engine::Ref<engine::GameObject> linePrefab;
  engine::Ref<engine::GameObject> stampPrefab;
  engine::Ref<Line> currentLine;
  engine::Ref<engine::GameObject> drawingArea;
  engine::Ref<engine::GameObject> toolContentsParent;
  engine::Vec3 cursorDefaultSize{1.0f, 1.0f, 1.0f};
  engine::Vec3 cursorClickSize{1.0f, 1.0f, 1.0f};
  std::shared_ptr<engine::Sprite> arrowSprite;
  engine::Ref<engine::AudioSource> stampSound;  // plays as a stamp lands
  std::shared_ptr<engine::Sprite> currentCursorSprite;
  engine::Ref<Tool> currentTool;
  std::vector<engine::Ref<Tool>> tools;
  engine::Ref<ToolContent> currentToolContent;
  engine::Ref<ThicknessSize> currentThickness;
  std::vector<engine::Ref<engine::Image>> thicknessSizeImages;
  engine::Ref<engine::Camera> drawCamera;
  engine::Ref<engine::RawImage> CursorZoomOutput;
  engine::Ref<engine::GameObject> ObjeA;  // the live pictures' canvas: DigerleriniAc shows its first child again
  engine::Ref<engine::GameObject> ObjeB;  // the board's "Draw": DigerleriniAc shows its first two children again
  // The ad scheduler that the delayed interstitial goes to (a ColoringAdSchedule).
  engine::Ref<engine::Component> reklamci;
  int TiklamaSay = 0;  // click count: strokes since the last balloon

  GameManager();

  // --- lifecycle ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void HandleInput();
  engine::Vec3 GetCurrentPlatformClickPosition(const engine::Camera* camera) const;
  void DrawCursor(engine::Vec3 position);
  void InstantiateDrawingContents();

  // --- pictures ---
  void LoadCurrentShape();
  void NextShape();
  void PreviousShape();
  void SetShapeOrder();
  void SetShapeOrderColor();
  void CleanCurrentShapeScreen();
  void CleanShapes();
  void DigerleriniAc();      // open the others: the live picture and the drawings show again
  void ReklamBekleGoster();  // wait for the ad, then show it

  // --- cursor ---
  void ChangeCursorToArrow();
  void ChangeCursorToCurrentSprite();
  void SetCursorSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetCursorDefaultSize();
  void SetCursorClickSize();

  // --- tools and contents ---
  void InstantiateToolsContents();
  void LoadCurrentToolContents();
  void SelectToolContent(ToolContent* content);
  void HideToolContents(Tool* tool);
  void ShowToolContents(Tool* tool);
  void ChangeThicknessSizeColor();
  void RenkDegistir(engine::RgbaF renk);  // change the colour of the thickness buttons

  // --- features ---
  void UseLineFeature();
  void LineFeatureOnClickBegan();
  void LineFeatureOnClickReleased();
  void UseStampFeature();
  void StampFeatureOnClickBegan();
  void StampFeatureOnClickReleased();
  void UseFillFeature();
  // A press with the paint can: colours the part under it, if any, and arms the picture on
  // screen otherwise; true when the release is to colour the picture.
  bool FillFeatureOnClickBegan();
  void FillFeatureOnClickReleased();
  // Something now covers the picture: a press held on it ends as if it came up, and the board
  // draws nothing more until the next press there.
  void EndHeldPress();

  // --- stored marks ---
  // A stroke, stamp or part fill of the history as the store keeps it; none for a flood fill or
  // a mark the store cannot name.
  static std::optional<StoredMark> StoredMarkOf(const History::Element& element, int fillsBefore);
  // Draws stored marks again on `contents` (the picture on screen, `picture` its live picture),
  // one history element for each, or none where the tool, content or part is not there.
  std::vector<std::optional<History::Element>> RedrawMarks(const std::vector<StoredMark>& marks,
                                                           DrawingContents& contents, const engine::GameObject* picture);
  // The picture as shipped: no drawings, every part white at its first draw order.
  static void ResetPicture(DrawingContents& contents, const engine::GameObject* picture);
  // The live picture on screen, or none.
  static engine::GameObject* CurrentPicture();

 private:
  void RecordMark(engine::GameObject& mark) const;
  std::optional<History::Element> RedrawStroke(const StoredMark& mark, const Tool& tool, const ToolContent& content,
                                               DrawingContents& contents, const engine::GameObject* picture);
  // A stroke of a tool that shows the picture: the live picture's texture, lying still under it.
  static void ShowPictureUnder(Line& line, const engine::GameObject* picture);
  std::optional<History::Element> RedrawStamp(const StoredMark& mark, const ToolContent& content,
                                              DrawingContents& contents);
  static std::optional<History::Element> RepaintPart(const StoredMark& mark, engine::GameObject& part,
                                                     DrawingContents& contents);
  // Press routing shared by stamps and fills: the press handler on a press, the idle cursor
  // on a release.
  void RouteTapFeature(void (*onPress)(GameManager&));
  // Colours the part under the press, if any; true when none took it.
  bool FillPart();
  // Hands the board to every tap-to-colour picture.
  void BindPictures();
  // The release of a press begun on the drawing area, seen after the pointer has left it.
  void EndPressOffTheArea();
  // A second finger starts a pinch: the stroke so far ends, and a stroke just begun with it
  // (no more than a touch) goes, dot and all.
  void EndStrokeForPinch();
  // Fingers lead when the platform has a touch screen and one is down; the mouse otherwise.
  static bool UsesFingers();
  int TemplateCapVertices() const;
  // Takes back a stroke that is no mark: its history element, its draw order, its object.
  void DiscardStroke(Line& line);
  void HookUpAds();
  // Shows or hides the current picture and its contents.
  void ShowCurrentShape(bool visible);
  // Takes the current picture off the screen for another, photographed as it goes.
  void LeaveCurrentShape();
  void SetCursorScale(bool pressed);
  void ShowCursorSprite(const std::shared_ptr<engine::Sprite>& sprite, bool withShadow);
  void ShowMagnifier(bool visible);
  // The contents object and history of the picture on screen, or none.
  engine::GameObject* CurrentContentsObject() const;
  History* CurrentHistory() const;
};

}  // namespace Norvale::Tintcraft::Logic
