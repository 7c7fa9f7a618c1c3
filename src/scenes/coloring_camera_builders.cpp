// Wiring the camera, ring and tap-to-colour components into the drawing board's objects.
#include "scenes/coloring_camera_builders.h"

#include <string>
#include <vector>

#include "colouring/boyama_zaman.h"
#include "colouring/boyan_obje.h"
#include "colouring/camera_drag.h"
#include "colouring/camera_zoom.h"
#include "colouring/cursor_zoom_camera.h"
#include "colouring/data_manager.h"
#include "colouring/draw_canvas.h"
#include "colouring/flood_fill.h"
#include "platform/animation.h"

namespace scenes::coloring {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
namespace logic = Norvale::Tintcraft::Logic;

// A slide's clip: every slot from its rest place to `step` away from it.
engine::AnimationClip SlideClip(const std::vector<Ref<GameObject>>& slots, Vec3 step, float seconds) {
  engine::AnimationClip clip;
  for (const auto& slot : slots) {
    const Vec3 rest = slot->transform().localPosition;
    // Both keys are absolute places, taken from where the slot stands when the clip is built.
    // Slots must therefore be laid out before this runs, and moving one later leaves the clip
    // sliding from its old place.
    clip.Position(slot->name(), {{0.0f, rest}, {seconds, rest + step}});
  }
  return clip;
}

// One key per slot at time zero: enough to put back the slots a slide left one step away.
engine::AnimationClip RestClip(const std::vector<Ref<GameObject>>& slots) {
  engine::AnimationClip clip;
  for (const auto& slot : slots) clip.Position(slot->name(), {{0.0f, slot->transform().localPosition}});
  return clip;
}

}  // namespace

void AddCameraControls(const Board& board) {
  if (engine::Camera* camera = board.drawCamera.get()) {
    GameObject& holder = camera->gameObject();
    auto* zoom = holder.AddComponent<logic::CameraZoom>();
    zoom->targetCamera = camera;
    zoom->gameManager = board.manager;
    auto* drag = holder.AddComponent<logic::CameraDrag>();
    drag->targetCamera = camera;
    drag->gameManager = board.manager;
    if (board.events) board.events->panning = drag;
  }
  // This board's own "Draw", the parent of its drawing area: on a later visit a search by name
  // finds the one kept from the first, and its new canvas would remove that one.
  GameObject* area = board.manager ? board.manager->drawingArea.get() : nullptr;
  GameObject* draw = area != nullptr ? area->parent() : nullptr;
  // Without a manager, area or parent, the zoom and drag added above stay, but no magnifier
  // follower or DrawCanvas is added.
  if (draw == nullptr) return;
  if (GameObject* magnifier = draw->FindChild(kCursorZoomCameraObject))
    magnifier->AddComponent<logic::CursorZoomCamera>();
  draw->AddComponent<logic::DrawCanvas>()->Manager = board.manager;
}

void BuildZoomButtons(const Board& board, const std::shared_ptr<engine::Sprite>& zoomIn,
                      const std::shared_ptr<engine::Sprite>& zoomOut, engine::Vec2 position, float size) {
  engine::Camera* camera = board.drawCamera.get();
  // AddCameraControls must have run first, since it puts CameraZoom on this object. Without it no
  // buttons are built.
  auto* zoom = camera != nullptr ? camera->gameObject().GetComponent<logic::CameraZoom>() : nullptr;
  if (zoom == nullptr || !board.canvas) return;
  const Ref<logic::CameraZoom> target(zoom);
  // The release goes to the button that took the press, so a finger sliding off still stops.
  const auto holdable = [&](const char* name, const std::shared_ptr<engine::Sprite>& icon, engine::Vec2 at,
                            void (logic::CameraZoom::*press)(), void (logic::CameraZoom::*release)()) {
    // The click action stays empty because the work hangs on press and release, added below to the
    // trigger that BuildControl's button carries.
    auto button = BuildControl(name, board.canvas, icon, {0.0f, 0.0f}, at, {size, size}, {});
    auto* trigger = button->gameObject().GetComponent<engine::EventTrigger>();
    trigger->Add(engine::EventTriggerType::PointerDown, [target, press](const engine::PointerEventData&) {
      if (auto* z = target.get()) (z->*press)();
    });
    trigger->Add(engine::EventTriggerType::PointerUp, [target, release](const engine::PointerEventData&) {
      if (auto* z = target.get()) (z->*release)();
    });
  };
  holdable(kZoomInButtonObject, zoomIn, position, &logic::CameraZoom::OnZoomInPress,
           &logic::CameraZoom::OnZoomInPressRelease);
  // A step of 1.25 sizes leaves a quarter of a button between the two. With size 110 and the first
  // centre at x 270, the second lies at 407.5, a gap of 27.5.
  holdable(kZoomOutButtonObject, zoomOut, position + engine::Vec2{size * 1.25f, 0.0f},
           &logic::CameraZoom::OnZoomOutPress, &logic::CameraZoom::OnZoomOutPressRelease);
}

void MakeTapToColour(GameObject& pictureTemplate) {
  pictureTemplate.SetTag(BoyanObje::kTag);
  // The check lets a template pass through here twice without gaining a second component.
  if (pictureTemplate.GetComponent<BoyanObje>() == nullptr) pictureTemplate.AddComponent<BoyanObje>();
}

void AddTapToColour(const Board& board) {
  // The search by name keeps a later board from making a second fill. The canvas components below
  // have no such check, so call this once per board.
  if (!GameObject::Find(kFloodFillObject)) GameObject::Create(kFloodFillObject)->AddComponent<FloodFill>();
  if (GameObject* canvas = board.canvas.get()) {
    canvas->AddComponent<DataManager>();
    canvas->AddComponent<BoyamaZaman>();
  }
}

Ref<KaydirButton> BuildToolRing(const Board& board) {
  GameObject* panel = board.toolsPanel.get();
  if (panel == nullptr) return nullptr;
  auto* ring = panel->AddComponent<KaydirButton>();
  // Child order becomes slot order, and the slide step below is measured from the first two, so
  // these must be neighbours.
  for (const auto& slot : panel->children()) ring->konumlar.emplace_back(slot.get());
  for (const auto& tool : board.tools) {
    if (!tool) continue;
    tool->gameObject().SetTag(KaydirButton::kToolTag);
    ring->Bulunan.emplace_back(&tool->gameObject());
    // Stamps get the colour tag too. A scene that wants them out of the random pick has to retag
    // them after this call, as the colouring scene does.
    for (const auto& content : tool->contents)
      if (content) content->SetTag(KaydirButton::kColourTag);
  }
  if (board.events) ring->EventSystemObje = &board.events->gameObject();
  ring->DigerManager = board.manager;

  auto* animator = panel->AddComponent<engine::Animator>();
  ring->Animat = animator;
  // With a single slot there is no neighbour to measure a step from, so the animator gets no
  // states.
  if (ring->konumlar.size() >= 2) {
    // A left turn moves button i into slot i - 1: the slide carries every slot that way.
    const Vec3 towardsPrevious =
        ring->konumlar[0]->transform().localPosition - ring->konumlar[1]->transform().localPosition;
    animator->AddState(kRingIdleState, RestClip(ring->konumlar));
    // One step serves every slot, which assumes even spacing. With the first two slots at y 360
    // and 240 the step is +120: the second slides to 360 and the first beyond the end, to 480.
    animator->AddState(KaydirButton::kLeftState,
                       SlideClip(ring->konumlar, towardsPrevious, KaydirButton::kSlideSeconds));
    animator->AddState(KaydirButton::kRightState,
                       SlideClip(ring->konumlar, Vec3{} - towardsPrevious, KaydirButton::kSlideSeconds));
    // At exit time the slide has played in full, and Idle then returns the slots to their rest
    // places, ready for the next turn.
    animator->AddTransition(KaydirButton::kLeftState, kRingIdleState).AtExitTime();
    animator->AddTransition(KaydirButton::kRightState, kRingIdleState).AtExitTime();
  }
  return ring;
}

}  // namespace scenes::coloring
