// The user interface: canvases, rect transforms, the widgets (images, raw images, text labels,
// buttons, scroll bars, scroll views, grid layouts), effects, canvas groups, masks, and the event
// system that turns pointers into enter / exit / press / release / click / drag calls.
//
// Spaces. A canvas covers the 1920 x 1080 reference frame. An overlay canvas puts its elements
// in screen points (origin bottom-left, y up, see Screen in rendering.h), so their world position
// is their screen position. A camera-drawn canvas is placed in front of its camera and scaled to
// fill its view, so its elements have world positions in world units. Screen points are what
// Input reports and what the event system and the Screen* helpers below take.
//
// Layout. A UI object has a RectTransform beside its Transform; the rect drives the object's
// local position, so the world position always follows the layout. Writing the Transform's
// position directly is fine too: the rect takes it as its new anchored position.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/tint.h"
#include "platform/types.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// A rectangle with its lower-left corner at (x, y).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Inner margins of a layout, in reference pixels.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A list of call-backs, called in the order they were added. Copied with its component: a
// listener that captured a pointer keeps pointing at the original.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) const {
    const auto listeners = listeners_;  // a listener may add or remove listeners
    for (const auto& l : listeners) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

// ---------------------------------------------------------------------------------------------
// Rect transforms

// Where a UI object sits in its parent's rect. Anchors are fractions of the parent rect; the
// pivot is a fraction of this rect; anchoredPosition places the pivot relative to the anchors;
// sizeDelta is the size beyond what the anchors span. A parent without a RectTransform counts as
// an empty rect at its origin. Setters re-place this object and everything below it at once.
class RectTransform final : public ComponentOf<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  // The object's RectTransform, added when it has none yet.
  static RectTransform& Require(GameObject& object);
  // The object's RectTransform anchored at `anchor` of the parent and `size` big, its pivot
  // `position` away from the anchor. The pivot is the anchor point itself (a corner-anchored
  // object grows from that corner) unless one is given.
  static RectTransform& Place(GameObject& object, Vec2 anchor, Vec2 size, Vec2 position,
                              std::optional<Vec2> pivot = std::nullopt);
  // Centred `position` away from the parent's middle.
  static RectTransform& Centre(GameObject& object, Vec2 size, Vec2 position) {
    return Place(object, {0.5f, 0.5f}, size, position);
  }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, with that size along the edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rect in this object's own space (the pivot at the origin).
  Rect rect() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;
  // The same corners as screen points (reference pixels, y up), through the root canvas; the
  // world corners' x and y when the object is on no canvas.
  std::array<Vec2, 4> GetScreenCorners() const;

  void Awake() override;

  // Brings the local position in line with the layout (the engine's layout pass calls this).
  void Sync() const;

 private:
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
  void Reposition() const;
  Vec2 ParentSize() const;
  Vec2 AnchorReference() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  // The anchored position, with the local position it produced and the anchor reference it was
  // produced from. A local position that differs from that one was written by someone else
  // and becomes the new anchored position; a moved reference (the parent rect changed) moves it.
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 writtenLocal_{};
  mutable Vec2 writtenReference_{};
  mutable bool synced_ = false;
};

// Conversions between screen points and rects.
struct RectTransformUtility {
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
  // The screen point in the rect's own space (the space rect() is in).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& local);
  // The world point on the rect's plane under the screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec3& world);
  static Vec2 WorldToScreenPoint(const RectTransform& onCanvas, Vec3 world);
};

// ---------------------------------------------------------------------------------------------
// Canvases

// The root of a UI tree. Only the outermost canvas of a tree counts; a canvas below another one
// belongs to it, except that disabling it hides what is below it.
class Canvas final : public ComponentOf<Canvas> {
 public:
  enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over the world, in sortingOrder
    ScreenSpaceCamera,   // drawn by worldCamera, sorted with its sprites; overlay without one
    // Placed in the world by its own transform, its rect the reference resolution, so that it
    // zooms and pans with the world: drawn by every camera that sees its layer, sorted with
    // their sprites, and reached by pointers through worldCamera.
    WorldSpace,
  };
  static constexpr Vec2 kReferenceResolution{1920.0f, 1080.0f};

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;  // how far in front of the camera a camera-drawn canvas sits
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The camera that draws this canvas (for a world-space one: the camera pointers see it
  // through), or none for an overlay.
  Camera* drawingCamera() const;

  // Lays out every canvas now (layout groups, size fitters, scroll bar handles), so positions
  // read right after a change already show it. The engine does this every frame by itself.
  static void ForceUpdateCanvases();

  void Awake() override;
};

// Fades and blocks a whole subtree.
class CanvasGroup final : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1.0f;            // multiplies the alpha of everything below
  bool interactable = true;      // false: buttons and scroll bars below do not react
  bool blocksRaycasts = true;    // false: nothing below is hit by pointers
  bool ignoreParentGroups = false;
};

// ---------------------------------------------------------------------------------------------
// Graphics

// A vertex of a UI mesh, in the rect's own space. uv has v = 0 at the bottom of the texture.
struct UiVertex {
  Vec2 position;
  RgbaF colour;
  Vec2 uv;
};

// Base of what draws on a canvas. It is hit by pointers inside its rect when raycastTarget is on.
class Graphic : public Component, public Tintable {
 public:
  RgbaF color = RgbaF::White();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // The root canvas the graphic draws on, or none.
  Canvas* canvas() const;

  RgbaF GetTint() const override { return color; }
  void SetTint(RgbaF colour) override { color = colour; }

  void Awake() override;

  // For the canvas drawer: the triangles (a list of three vertices each) in rect space, coloured
  // with `colour`, and the texture they sample (none: plain colour).
  virtual void BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const = 0;
  virtual std::shared_ptr<Texture> mainTexture() const = 0;
  // Whether a pointer at this screen point, already inside the rect, hits the graphic.
  virtual bool IsRaycastLocationValid(Vec2 /*screenPoint*/) const { return true; }

  // The tint a button lays over `color` for its state; kept apart so game code's colour stays.
  RgbaF stateTint = RgbaF::White();
};

class Image final : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Sprite> sprite;  // none: a plain rectangle in `color`
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;       // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
  float fillAmount = 1.0f;  // 0..1 of the rect shown from the origin, for Type::Filled
  bool preserveAspect = false;
  // Above 0: pointers hit the image only where its sprite's alpha (0..1) reaches this, so a
  // shape is picked by its own outline rather than by its rectangle.
  float alphaHitTestMinimumThreshold = 0.0f;

  // Sizes the rect to the sprite's pixels.
  void SetNativeSize();
  bool IsRaycastLocationValid(Vec2 screenPoint) const override;

  void BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const override;
  std::shared_ptr<Texture> mainTexture() const override;
};

class RawImage final : public ComponentOf<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};  // the part of the texture shown, 0..1, origin bottom-left

  void BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const override;
  std::shared_ptr<Texture> mainTexture() const override { return texture; }
};

// A text label in DejaVu Sans, any UTF-8 text. The label is rendered once into a texture (white
// glyphs, tinted by `color`) and again only when what it shows changes.
class Text final : public ComponentOf<Text, Graphic> {
 public:
  enum class FontStyle { Normal, Bold };
  enum class WrapMode { Wrap, Overflow };  // Wrap: lines break at the rect's width

  Text() { color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}; }

  std::string text;
  int fontSize = 14;  // pixel height of a line
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  WrapMode horizontalOverflow = WrapMode::Wrap;

  // The label as drawn; none for empty text or without a font (an error line says why, once).
  std::shared_ptr<Texture> RenderedTexture() const;
  float preferredWidth() const;
  float preferredHeight() const;

  void BuildMesh(std::vector<UiVertex>& out, RgbaF colour) const override;
  std::shared_ptr<Texture> mainTexture() const override { return RenderedTexture(); }

 private:
  struct Rendered {
    std::string text;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    int wrapWidth = -1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::shared_ptr<Texture> texture;
  };
  mutable Rendered cache_;
};

// Shadow draws a copy of its object's graphic behind it, moved by effectDistance (x right, y up)
// in effectColor; Outline draws four such copies around it. Only enabled effects draw.
class Shadow : public ComponentOf<Shadow> {
 public:
  RgbaF effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;  // the copy's alpha is multiplied by the graphic's

  // Adds the effect's copies in front of the graphic's triangles in `mesh`.
  virtual void ModifyMesh(std::vector<UiVertex>& mesh) const;

 protected:
  void AddCopy(std::vector<UiVertex>& mesh, std::size_t count, Vec2 offset) const;
};

class Outline final : public ComponentOf<Outline, Shadow> {
 public:
  void ModifyMesh(std::vector<UiVertex>& mesh) const override;
};

// Children are drawn only inside the opaque pixels of this object's graphic (and pointers only
// hit them inside its rect).
class Mask final : public ComponentOf<Mask> {
 public:
  bool showMaskGraphic = true;
};

// Children are drawn and hit only inside this object's rect.
class RectMask2D final : public ComponentOf<RectMask2D> {};

// ---------------------------------------------------------------------------------------------
// Pointer events

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vec2 screenPosition;
  int depth = 0;  // drawing position within its canvas; higher is in front
  bool isValid() const { return gameObject != nullptr; }
};

// One pointer: a finger (pointerId = its finger id) or a mouse button (-1 left, -2 right,
// -3 middle). Positions are screen points.
struct PointerEventData {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vec2 position;
  Vec2 delta;          // movement since the previous frame
  Vec2 pressPosition;  // where the press began
  Ref<GameObject> pointerEnter;    // the object the pointer is over (the hit itself)
  Ref<GameObject> pointerPress;    // the object that took the press (it gets release and click)
  Ref<GameObject> rawPointerPress; // the hit at the press
  Ref<GameObject> pointerDrag;     // the object that gets the drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;
  std::vector<Ref<GameObject>> hovered;
};

// Components receive pointer events by implementing these. An event goes to the hit object, or
// to its nearest parent that handles that event; every enabled handler on that object gets it.
// Pointer enter and exit go to the hit object and each parent up to the one the old and new hit
// share. Drag events and the release go to where the press began; a click only comes when the
// release is over the same object. Handlers run in the frame's input step, before Update.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
// At the press, to whatever will get the drag (scroll views stop their inertia here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
// To the object under the pointer when a drag ends.
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(const PointerEventData& eventData) = 0;
};

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Drop };

// Pointer events bound to call-backs, for scene data. It takes only the kinds it has entries
// for, so it does not keep other events from a parent.
class EventTrigger final : public ComponentOf<EventTrigger> {
 public:
  using Callback = std::function<void(const PointerEventData&)>;
  void Add(EventTriggerType type, Callback callback) { entries_.push_back({type, std::move(callback)}); }
  bool Handles(EventTriggerType type) const;
  void Fire(EventTriggerType type, const PointerEventData& eventData) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    EventTriggerType type;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

class EventSystem {
 public:
  // The raycast targets under a screen point, front to back: enabled graphics with
  // raycastTarget on active objects, inside their rect and inside every mask above them, not
  // below a canvas group that lets rays through. Canvases in front come first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  // Whether the mouse, or any touch, is over a raycast target now.
  static bool IsPointerOverGameObject();
  // Whether a pointer other than `pointerId` is over the object or one of its children, for
  // an area that several fingers can be on at once.
  static bool IsOtherPointerOver(const GameObject& object, int pointerId);
  // How far (reference pixels) a press moves before it becomes a drag.
  static int pixelDragThreshold();
  static void SetPixelDragThreshold(int pixels);
};

// ---------------------------------------------------------------------------------------------
// Controls

// Colours a control lays over its target graphic in each state.
struct ColorBlock {
  RgbaF normalColor = RgbaF::White();
  RgbaF highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  RgbaF pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  RgbaF disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.0f;
};

// Base of the controls: interactable or not, with a colour tint per state on targetGraphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // none at Awake: the graphic on the same object

  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && inside_; }
  // The tint of the current state (normal, highlighted, pressed or disabled).
  RgbaF StateColor() const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 private:
  bool pressed_ = false;
  bool inside_ = false;
};

class Button final : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  // A left click while interactable calls the listeners.
  void OnPointerClick(const PointerEventData& eventData) override;
};

// A bar with a handle; value 0..1 is the handle's place, size its share of the bar.
class Scrollbar final : public ComponentOf<Scrollbar, Selectable>,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> handleRect;  // a child of the bar's sliding area
  Direction direction = Direction::LeftToRight;
  float size = 0.2f;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; listeners hear of a change.
  void SetValue(float v);
  // Without telling listeners (a scroll view following its content).
  void SetValueWithoutNotify(float v);

  // Places the handle for the current value (the engine does this every frame).
  void UpdateVisuals();

  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  void DragTo(Vec2 screenPoint);
  float value_ = 0.0f;
};

// A viewport that shows part of a larger content rect, moved by dragging, with inertia after a
// fling. Velocity is in content units (the content's parent space) per second.
class ScrollRect final : public ComponentOf<ScrollRect>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType {
    Unrestricted,  // the content may leave the view
    Elastic,       // it may be pulled past the edges and springs back
    Clamped,       // it stops at the edges
  };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the velocity left after one second
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UiEvent<Vec2> onValueChanged;  // with the normalised position, when the content moved

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  void LateUpdate() override;
  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 private:
  struct Bounds2 {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  Bounds2 ViewBounds() const;
  Bounds2 ContentBounds() const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  void SetNormalized(float value, int axis);
  void FollowScrollbars();
  void UpdateScrollbars();

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  Vec2 prevPosition_{};
  bool hasPrev_ = false;
  float writtenScrollbarValue_[2] = {-1.0f, -1.0f};
};

// ---------------------------------------------------------------------------------------------
// Layout

// Places the active children in a grid of equal cells, in child order.
class GridLayoutGroup final : public ComponentOf<GridLayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };  // which way consecutive children go first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  RectOffset padding;
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the grid sits in a larger rect
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // The size the grid needs for its children, padding included.
  Vec2 preferredSize() const;
  // Positions the children now (the engine does this every frame by itself).
  void SetLayout();
};

// Sizes its object's rect to the preferred size of the grid on the same object.
class ContentSizeFitter final : public ComponentOf<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
