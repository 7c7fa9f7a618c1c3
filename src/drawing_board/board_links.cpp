// Finding the pen-size panel through its holder on "Canvas".
#include "drawing_board/board_links.h"

namespace Norvale::Tintcraft::Logic {

engine::GameObject* FindPenSizePanel() {
  auto canvas = engine::GameObject::Find(kCanvasObject);
  if (!canvas) return nullptr;
  auto* holder = canvas->GetComponent<PenSizePanelHolder>();
  return holder != nullptr ? holder->KalemBoyutPanel() : nullptr;
}

}  // namespace Norvale::Tintcraft::Logic
