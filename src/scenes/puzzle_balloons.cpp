// Four balloons that rise from the bottom of the screen and hide once they are out of sight.
#include <string>

#include "platform/animation.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "puzzle/puzzle_names.h"
#include "scenes/menu_builders.h"
#include "scenes/puzzle_builders.h"

namespace scenes::puzzle_scene {
namespace {

constexpr float kRiseSeconds = 3.0f;
constexpr engine::Vec2 kBalloonSize{200.0f, 300.0f};
// The flight runs in the group's own frame, whose origin is the middle of the screen: from just
// under the bottom edge to just over the top one, string and all, so a balloon neither pops up
// in the middle of the screen nor leaves its string hanging from the top edge.
constexpr float kOutOfSight = engine::Canvas::kReferenceResolution.y / 2.0f + kBalloonSize.y / 2.0f + 10.0f;
// Has no clip; the animator comes to rest here once the rise is over.
constexpr const char* kRisenState = "Risen";

}  // namespace

BalonOlay& BuildBalloons(const engine::Ref<engine::GameObject>& parent, engine::GameObject& controllerObject) {
  auto group = engine::GameObject::Create(kBalloonsName, parent);
  menu::Stretch(*group);
  auto* controller = controllerObject.AddComponent<BalonOlay>();
  const char* colours[] = {"red", "blue", "green", "yellow"};
  float x = -600.0f;
  for (const char* colour : colours) {
    auto balloon = engine::GameObject::Create(std::string("Balloon ") + colour, group);
    menu::Place(*balloon, {0.5f, 0.5f}, kBalloonSize, {x, -kOutOfSight});
    const std::string art = std::string("UI/balloon_") + colour;
    menu::AddImage(*balloon, engine::Resources::Exists(art) ? engine::Resources::LoadSprite(art) : nullptr).raycastTarget = false;
    auto* rise = balloon->AddComponent<engine::Animator>();
    rise->AddState(::puzzle::kBalloonState, engine::AnimationClip(::puzzle::kBalloonState)
                                                .Position("", {{0.0f, {x, -kOutOfSight, 0.0f}}, {kRiseSeconds, {x, kOutOfSight, 0.0f}}}));
    rise->AddState(kRisenState);
    rise->AddTransition(::puzzle::kBalloonState, kRisenState).AtExitTime(1.0f);
    balloon->AddComponent<BalonAnimasyon>();
    balloon->SetActive(false);
    controller->Balonlar.emplace_back(balloon);
    x += 400.0f;
  }
  return *controller;
}

}  // namespace scenes::puzzle_scene
