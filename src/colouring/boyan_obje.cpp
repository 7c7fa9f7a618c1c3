// The tap-to-colour release. A release that stops before the fill leaves the board's fill flag
// armed, so the next release of the same press may still colour.
#include "colouring/boyan_obje.h"

#include <algorithm>
#include <cmath>

#include "colouring/drawing_contents.h"
#include "colouring/flood_fill.h"
#include "drawing_board/game_manager.h"
#include "platform/app_services.h"
#include "platform/log.h"

namespace {

std::uint8_t ChannelByte(float channel) {
  const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
  const float below = std::floor(scaled);
  const float rest = scaled - below;
  float rounded = rest > 0.5f ? below + 1.0f : below;
  if (rest == 0.5f && std::fmod(below, 2.0f) != 0.0f) rounded = below + 1.0f;
  return static_cast<std::uint8_t>(rounded);
}

}  // namespace

engine::Rgba32 BoyanObje::ToRgba32(engine::RgbaF colour) {
  return {ChannelByte(colour.r), ChannelByte(colour.g), ChannelByte(colour.b), ChannelByte(colour.a)};
}

void BoyanObje::BindBoard(Norvale::Tintcraft::Logic::GameManager& board) {
  board_ = &board;
  if (bound_) return;
  bound_ = true;
  auto* trigger = gameObject().GetComponent<engine::EventTrigger>();
  if (trigger == nullptr) trigger = gameObject().AddComponent<engine::EventTrigger>();
  engine::Ref<BoyanObje> self = this;
  trigger->Add(engine::EventTriggerType::PointerUp, [self](const engine::PointerEventData& data) {
    if (self) self->OnPointerUp(data);
  });
}

void BoyanObje::OnPointerUp(const engine::PointerEventData& eventData) {
  using Norvale::Tintcraft::Logic::Area;
  using Norvale::Tintcraft::Logic::History;
  const auto* board = board_.get();
  if (board == nullptr || !BoyaKovasi) return;
  // On a desktop only the primary button colours; on phones and tablets every finger does.
  if (!engine::App::IsMobile() && eventData.pointerId != kPrimaryPointer) return;

  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Vec2 local;
  if (rect == nullptr ||
      !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, local))
    return;

  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) {
    engine::Log::Line(kNoImage);
    return;
  }
  if (!image->sprite) {
    engine::Log::Line(kNoSprite);
    return;
  }
  const auto& texture = image->sprite->texture;
  if (!texture) {
    engine::Log::Line(kNoTexture);
    return;
  }

  // The rect's pivot is its centre and the whole texture is stretched over it.
  const engine::Rect area = rect->rect();
  const auto W = static_cast<float>(texture->width());
  const auto H = static_cast<float>(texture->height());
  const float px = local.x / area.width * W + W * 0.5f;
  const float py = local.y / area.height * H + H * 0.5f;

  const engine::Rgba32 oldColor = texture->GetPixel(static_cast<int>(px), static_cast<int>(py));
  // The picture tapped is the one on screen, and its drawings are the ones shown.
  const auto* contents = Area::Current();
  History* history = contents != nullptr ? contents->gameObject().GetComponent<History>() : nullptr;
  if (const auto* content = board->currentToolContent.get(); content != nullptr && FloodFill::instance) {
    FillTarget target{&gameObject(), history, {}};
    if (history != nullptr) target.marks = history->MarksBefore(history->pointer + 1);
    FloodFill::instance->Fill(target, texture, px, py, ToRgba32(content->ContentColor()), oldColor, true);
  }
  BoyaKovasi = false;
}
