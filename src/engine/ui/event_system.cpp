// The event system: raycasts at screen points, and the per-frame step that follows every finger
// and mouse button and calls the pointer handlers (enter, exit, press, release, click, drag).
#include <algorithm>
#include <map>
#include <optional>

#include "engine/input/input_state.h"
#include "engine/ui/ui_service.h"
#include "platform/input.h"
#include "platform/timing.h"

namespace engine {
namespace {

// The events as this step tells them apart. InitializeDrag is the one kind that has no
// EventTrigger counterpart.
enum class Kind { Enter, Exit, Down, Up, Click, InitializeDrag, BeginDrag, Drag, EndDrag, Drop };

// A second press this soon on the same object counts as a double click.
constexpr float kMultiClickSeconds = 0.3f;

std::optional<EventTriggerType> TriggerType(Kind kind) {
  switch (kind) {
    case Kind::Enter: return EventTriggerType::PointerEnter;
    case Kind::Exit: return EventTriggerType::PointerExit;
    case Kind::Down: return EventTriggerType::PointerDown;
    case Kind::Up: return EventTriggerType::PointerUp;
    case Kind::Click: return EventTriggerType::PointerClick;
    case Kind::BeginDrag: return EventTriggerType::BeginDrag;
    case Kind::Drag: return EventTriggerType::Drag;
    case Kind::EndDrag: return EventTriggerType::EndDrag;
    case Kind::Drop: return EventTriggerType::Drop;
    case Kind::InitializeDrag: return std::nullopt;
  }
  return std::nullopt;
}

bool Handles(Component& c, Kind kind) {
  // A trigger is judged by its entries and not by interfaces, so one without a matching entry lets
  // the search in HandlerOf go on to the parents.
  if (auto* trigger = dynamic_cast<EventTrigger*>(&c)) {
    const auto type = TriggerType(kind);
    return type && trigger->Handles(*type);
  }
  switch (kind) {
    case Kind::Enter: return dynamic_cast<IPointerEnterHandler*>(&c) != nullptr;
    case Kind::Exit: return dynamic_cast<IPointerExitHandler*>(&c) != nullptr;
    case Kind::Down: return dynamic_cast<IPointerDownHandler*>(&c) != nullptr;
    case Kind::Up: return dynamic_cast<IPointerUpHandler*>(&c) != nullptr;
    case Kind::Click: return dynamic_cast<IPointerClickHandler*>(&c) != nullptr;
    case Kind::InitializeDrag: return dynamic_cast<IInitializePotentialDragHandler*>(&c) != nullptr;
    case Kind::BeginDrag: return dynamic_cast<IBeginDragHandler*>(&c) != nullptr;
    case Kind::Drag: return dynamic_cast<IDragHandler*>(&c) != nullptr;
    case Kind::EndDrag: return dynamic_cast<IEndDragHandler*>(&c) != nullptr;
    case Kind::Drop: return dynamic_cast<IDropHandler*>(&c) != nullptr;
  }
  return false;
}

void Deliver(Component& c, Kind kind, const PointerEventData& d) {
  if (auto* trigger = dynamic_cast<EventTrigger*>(&c)) {
    // The optional is dereferenced without a test because Execute calls this only after Handles
    // returned true, which for a trigger requires a type.
    trigger->Fire(*TriggerType(kind), d);
    return;
  }
  switch (kind) {
    // A cast to a reference throws when the interface is not there, so each of these also depends
    // on Handles having been asked first.
    case Kind::Enter: dynamic_cast<IPointerEnterHandler&>(c).OnPointerEnter(d); break;
    case Kind::Exit: dynamic_cast<IPointerExitHandler&>(c).OnPointerExit(d); break;
    case Kind::Down: dynamic_cast<IPointerDownHandler&>(c).OnPointerDown(d); break;
    case Kind::Up: dynamic_cast<IPointerUpHandler&>(c).OnPointerUp(d); break;
    case Kind::Click: dynamic_cast<IPointerClickHandler&>(c).OnPointerClick(d); break;
    case Kind::InitializeDrag: dynamic_cast<IInitializePotentialDragHandler&>(c).OnInitializePotentialDrag(d); break;
    case Kind::BeginDrag: dynamic_cast<IBeginDragHandler&>(c).OnBeginDrag(d); break;
    case Kind::Drag: dynamic_cast<IDragHandler&>(c).OnDrag(d); break;
    case Kind::EndDrag: dynamic_cast<IEndDragHandler&>(c).OnEndDrag(d); break;
    case Kind::Drop: dynamic_cast<IDropHandler&>(c).OnDrop(d); break;
  }
}

// Execute asks this again before each delivery, so a handler that disables or destroys a component
// later in the list also keeps the event from it.
bool Live(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

// Every live handler of that kind on the object gets the event; true when there was one.
bool Execute(GameObject* object, Kind kind, const PointerEventData& d) {
  // Null is accepted so that callers can pass a search result or an empty press target straight
  // in.
  if (object == nullptr || object->IsDestroyed()) return false;
  const auto components = object->components();  // a handler may add or remove components
  bool handled = false;
  for (const auto& c : components) {
    if (!Live(*c) || !Handles(*c, kind)) continue;
    handled = true;
    Deliver(*c, kind, d);
  }
  return handled;
}

// The object itself or its nearest parent with a live handler of that kind.
GameObject* HandlerOf(GameObject* object, Kind kind) {
  // Events bubble through this search: a press on a label without handlers finds the button above
  // it. The walk stops at the first object that qualifies, so parents further up are not told.
  for (GameObject* o = object; o != nullptr; o = o->parent())
    for (const auto& c : o->components())
      if (Live(*c) && Handles(*c, kind)) return o;
  return nullptr;
}

// The nearest object that is an ancestor of both, where an object counts as its own ancestor. For
// a parent and its child the result is the parent; for separate trees it is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x != nullptr; x = x->parent())
    for (GameObject* y = b; y != nullptr; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

// The state of one finger or mouse button, kept from frame to frame. lastPress outlives the
// release, which clears data.pointerPress, so the next press can tell whether it hits the same
// object.
struct Pointer {
  PointerEventData data;
  Ref<GameObject> lastPress;
};

struct Pointers {
  // Entries of a std::map stay where they are when others are added, so a Pointer reference held
  // during a step survives the lookup of another id.
  std::map<int, Pointer> byId;
  int dragThreshold = 10;
};

Pointers& P() {
  static Pointers pointers;
  return pointers;
}

void Raycast(PointerEventData& d) {
  const auto hits = EventSystem::RaycastAll(d.position);
  // RaycastAll lists the frontmost hit first, so only that one receives events. With no hit the
  // old result is replaced by an empty one and does not linger.
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Moves the hover from the old target to the new one. The hovered list holds the target and its
// ancestors, not just the object directly under the pointer.
void EnterAndExit(PointerEventData& d, GameObject* target) {
  GameObject* old = d.pointerEnter.get();
  if (target == nullptr || old == nullptr) {
    // Everything hovered is left, the deepest first.
    const auto hovered = d.hovered;
    for (GameObject* t = old; t != nullptr; t = t->parent())
      if (std::any_of(hovered.begin(), hovered.end(), [t](const Ref<GameObject>& h) { return h.get() == t; }))
        Execute(t, Kind::Exit, d);
    d.hovered.clear();
    if (target == nullptr) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  if (old == target) return;
  // Ancestors shared by both targets stay hovered and hear nothing. Going from Panel/A to Panel/B,
  // A gets an exit and B an enter, while Panel keeps its place in the list. With no old target
  // there is no common root, and enters go all the way up.
  GameObject* common = CommonRoot(old, target);
  for (GameObject* t = old; t != nullptr && t != common; t = t->parent()) {
    Execute(t, Kind::Exit, d);
    std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return h.get() == t || h == nullptr; });
  }
  // The new target is stored before the enter calls, so their handlers already read it from the
  // event data.
  d.pointerEnter = target;
  for (GameObject* t = target; t != nullptr && t != common; t = t->parent()) {
    Execute(t, Kind::Enter, d);
    d.hovered.push_back(t);
  }
}

void Press(Pointer& p, bool touch) {
  PointerEventData& d = p.data;
  GameObject* current = d.pointerCurrentRaycast.gameObject.get();
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // A finger is over something only while it touches.
  if (touch && d.pointerEnter.get() != current) EnterAndExit(d, current);
  GameObject* press = HandlerOf(current, Kind::Down);
  // An object that handles clicks but not presses still becomes the press target, since Release
  // needs one to compare against before it sends a click.
  if (press == nullptr) press = HandlerOf(current, Kind::Click);
  const float now = Time::unscaledTime();
  // Time is measured from press to press and clickTime moves along, so presses on one object at 0,
  // 0.2 and 0.4 seconds count 1, 2 and 3. A fourth at 0.8 starts again at 1. Unscaled time keeps
  // this independent of the game's time scale.
  d.clickCount = press != nullptr && p.lastPress.get() == press && now - d.clickTime < kMultiClickSeconds ? d.clickCount + 1 : 1;
  d.clickTime = now;
  d.pointerPress = press;
  d.rawPointerPress = current;
  // The drag target is looked up separately from the press target. For a button inside a draggable
  // list, the button takes the press and the list takes the drag.
  d.pointerDrag = HandlerOf(current, Kind::Drag);
  Execute(press, Kind::Down, d);
  // This is sent at the press itself, after the down event, whether or not a drag follows.
  if (GameObject* drag = d.pointerDrag.get()) Execute(drag, Kind::InitializeDrag, d);
}

void Release(Pointer& p, bool touch) {
  PointerEventData& d = p.data;
  GameObject* current = d.pointerCurrentRaycast.gameObject.get();
  GameObject* press = d.pointerPress.get();
  Execute(press, Kind::Up, d);
  // A click needs the release to be over the object that took the press. Pressing a button and
  // sliding off it gives an up event but no click.
  if (press != nullptr && press == HandlerOf(current, Kind::Click) && d.eligibleForClick) Execute(press, Kind::Click, d);
  // The object under the pointer gets its drop before the dragged one gets its end of drag. Both
  // calls come while dragging is still true.
  if (d.pointerDrag && d.dragging) Execute(HandlerOf(current, Kind::Drop), Kind::Drop, d);
  d.eligibleForClick = false;
  // This must be stored before pointerPress is cleared. If a drag took the press away it is
  // already null, so the next press counts as a first one.
  p.lastPress = d.pointerPress;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  if (d.pointerDrag && d.dragging) Execute(d.pointerDrag.get(), Kind::EndDrag, d);
  d.dragging = false;
  d.pointerDrag = nullptr;
  // A lifted finger hovers over nothing, so everything is left. A mouse stays where it is and only
  // changes target if the object under it differs.
  if (touch) {
    EnterAndExit(d, nullptr);
  } else if (current != d.pointerEnter.get()) {
    EnterAndExit(d, current);
  }
}

void Drag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  // A pointer that is held still sends no drag events.
  if (drag == nullptr || d.delta == Vec2{}) return;
  if (!d.dragging) {
    const Vec2 moved = d.position - d.pressPosition;
    const auto threshold = static_cast<float>(P().dragThreshold);
    // Squares are compared, which saves the root. With a threshold of 10, a move of (6, 7) gives
    // 85 and waits, while (6, 8) gives 100 and starts the drag.
    if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
    Execute(drag, Kind::BeginDrag, d);
    d.dragging = true;
  }
  // Once something is dragged, the press is no longer a click of whatever took it.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    // The pressed object gets its up event now, as it would otherwise stay pressed: Release finds
    // no press target later. When one object takes both press and drag this is skipped, and it can
    // still be clicked at the end.
    Execute(d.pointerPress.get(), Kind::Up, d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // The first drag event follows the begin event in the same frame, so the movement that crossed
  // the threshold is not lost.
  Execute(d.pointerDrag.get(), Kind::Drag, d);
}

Pointer& PointerFor(int id, PointerButton button) {
  // Id and button are filled in on first use only; later calls return the state left by earlier
  // frames.
  auto [it, fresh] = P().byId.try_emplace(id);
  if (fresh) {
    it->second.data.pointerId = id;
    it->second.data.button = button;
  }
  return it->second;
}

void ProcessTouches() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    Pointer& p = PointerFor(t.fingerId, PointerButton::Left);
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.data.position = t.position;
    // A finger that has just landed has not moved yet, so a delta reported with that phase is
    // dropped and cannot start a drag.
    p.data.delta = pressed ? Vec2{} : t.deltaPosition;
    Raycast(p.data);
    if (pressed) Press(p, true);
    if (released) {
      Release(p, true);
      // The erase ends the life of p, so nothing after it may touch p; hence the continue. A
      // finger id that is used again starts with fresh state.
      P().byId.erase(t.fingerId);
      continue;
    }
    EnterAndExit(p.data, p.data.pointerCurrentRaycast.gameObject.get());
    Drag(p.data);
  }
}

void ProcessMouse() {
  const input::RealMouse& m = input::Mouse();
  if (!m.present) return;
  // Left, right and middle: pointer ids -1, -2, -3; hovering follows the left one.
  for (int b = 0; b < 3; ++b) {
    Pointer& p = PointerFor(-1 - b, static_cast<PointerButton>(b));
    p.data.position = m.position;
    p.data.delta = m.delta;
    if (b == 0) {
      Raycast(p.data);
    } else {
      // The left button comes first in the loop, so its raycast is already this frame's and one
      // cast serves all three buttons.
      p.data.pointerCurrentRaycast = P().byId[-1].data.pointerCurrentRaycast;
    }
    // Press comes before Release, so a button that goes down and up within one frame still makes a
    // full click.
    if (m.buttons[b].down) Press(p, false);
    if (m.buttons[b].up) Release(p, false);
    if (b == 0) EnterAndExit(p.data, p.data.pointerCurrentRaycast.gameObject.get());
    Drag(p.data);
  }
}

}  // namespace

namespace ui {

void ProcessPointers() {
  ProcessTouches();
  ProcessMouse();
}

// All pointers are forgotten without up, exit or end-of-drag events, and the drag threshold
// returns to its default as well.
void ResetPointers() { P() = Pointers{}; }

}  // namespace ui

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<RaycastResult> hits;
  const auto passes = ui::CollectCanvases();
  // Canvases and their elements are both walked from the back of their lists, so elements that
  // come later are hit first. Raycast relies on this order when it takes the front entry.
  for (auto pass = passes.rbegin(); pass != passes.rend(); ++pass) {
    for (auto i = static_cast<int>(pass->elements.size()) - 1; i >= 0; --i) {
      const ui::CanvasElement& e = pass->elements[static_cast<std::size_t>(i)];
      if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
      // Parts cut off by a clip or a mask take no hits. The point must lie inside every mask quad,
      // and an element without masks passes.
      if (e.clip && !e.clip->Contains(screenPoint)) continue;
      if (!std::all_of(e.maskQuads.begin(), e.maskQuads.end(),
                       [&](const ui::Quad& q) { return ui::QuadContains(q, screenPoint); }))
        continue;
      const auto corners = e.graphic->rectTransform().GetScreenCorners();
      if (!ui::QuadContains({corners[0], corners[1], corners[2], corners[3]}, screenPoint)) continue;
      // The graphic's own test comes last, so an image reads its sprite's alpha only for points
      // already inside its corners.
      if (!e.graphic->IsRaycastLocationValid(screenPoint)) continue;
      hits.push_back({&e.graphic->gameObject(), e.graphic, screenPoint, i});
    }
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() {
  for (const auto& [id, p] : P().byId)
    if (p.data.pointerCurrentRaycast.isValid() && (id == -1 || id >= 0)) return true;
  return false;
}

// Hovered lists include ancestors, so this is also true for a parent of what another pointer is
// over.
bool EventSystem::IsOtherPointerOver(const GameObject& object, int pointerId) {
  for (const auto& [id, p] : P().byId) {
    // The right and middle buttons share the left one's place; only the left one hovers.
    if (id == pointerId || id < -1) continue;
    if (std::any_of(p.data.hovered.begin(), p.data.hovered.end(),
                    [&object](const Ref<GameObject>& h) { return h.get() == &object; }))
      return true;
  }
  return false;
}

int EventSystem::pixelDragThreshold() { return P().dragThreshold; }
// Negative values become 0, and with 0 any movement at all begins a drag.
void EventSystem::SetPixelDragThreshold(int pixels) { P().dragThreshold = std::max(0, pixels); }

// ---------------------------------------------------------------------------------------------
// EventTrigger

bool EventTrigger::Handles(EventTriggerType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; });
}

// All entries of the type run, in list order. An entry removed by an earlier call-back still runs
// in this round, and one added has to wait for the next event.
void EventTrigger::Fire(EventTriggerType type, const PointerEventData& eventData) const {
  const auto entries = entries_;  // a call-back may change the entries
  for (const auto& e : entries)
    if (e.type == type) e.callback(eventData);
}

}  // namespace engine
