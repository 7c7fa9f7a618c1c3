// The sprite copy: painting the copy's pixels must leave the original picture as it was.
#include "colouring/ortak.h"

std::shared_ptr<engine::Sprite> Ortak::CloneSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite || !sprite->texture) return nullptr;
  const engine::Texture& source = *sprite->texture;
  auto copy = std::make_shared<engine::Texture>(source.width(), source.height(), source.name());
  copy->wrap = source.wrap;
  copy->SetPixels32(source.GetPixels32());
  copy->Apply();
  const float w = static_cast<float>(copy->width());
  const float h = static_cast<float>(copy->height());
  auto clone = engine::Sprite::Create(copy, {0, 0, w, h}, {0.5f, 0.5f}, w);
  clone->name = kCloneSpriteName;
  return clone;
}
