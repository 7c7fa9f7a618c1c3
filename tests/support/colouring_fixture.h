// A colouring scene in miniature: the fill, the registry, an "Area" with one contents object per
// picture (each with its history), the undo and redo buttons, and the tap-to-colour picture.
#pragma once

#include <gtest/gtest.h>

#include "colouring/drawing_contents.h"
#include "colouring/flood_fill.h"
#include "colouring/shapes_canvas.h"
#include "colouring/shapes_manager.h"
#include "drawing_board/history.h"
#include "engine/world.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "support/picture_fixture.h"

namespace testsupport {

using Norvale::Tintcraft::Logic::Area;
using Norvale::Tintcraft::Logic::DrawingContents;
using Norvale::Tintcraft::Logic::History;
using Norvale::Tintcraft::Logic::ShapesCanvas;
using Norvale::Tintcraft::Logic::ShapesManager;

// Builds a two-picture colouring scene before each test and keeps handles to the parts tests
// drive. Picture contents are reachable both as children of the area and through the static list
// in Area, while the manager's selected index decides whose history a test sees. A painted picture
// is added only when a test asks for one.
class ColouringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fill = engine::GameObject::Create("FloodFill")->AddComponent<FloodFill>();
    manager = engine::GameObject::Create("ShapesManager")->AddComponent<ShapesManager>();
    area = engine::GameObject::Create("Area");
    area->AddComponent<Area>();
    // Index i is both the child position under the area and the order of appending to the list;
    // history() relies on the child position. Only picture 0 starts active.
    for (int i = 0; i < 2; ++i) {
      auto contents = engine::GameObject::Create("Picture " + std::to_string(i) + " Contents", area);
      Area::shapesDrawingContents.emplace_back(contents->AddComponent<DrawingContents>());
      contents->AddComponent<History>();
      contents->SetActive(i == 0);
    }
    undo = engine::GameObject::Create("UndoButton")->AddComponent<engine::Button>();
    redo = engine::GameObject::Create("RedoButton")->AddComponent<engine::Button>();
  }

  // Looked up afresh on each call, so it follows a change of lastSelectedShape: 1 gives the
  // history of "Picture 1 Contents". The index must name an existing child.
  History& history() { return *area->GetChild(manager->lastSelectedShape)->GetComponent<History>(); }

  // The tap-to-colour picture on screen, showing texture.
  void ShowPainted(const std::shared_ptr<engine::Texture>& texture) {
    auto picture = engine::GameObject::Create("Painted");
    picture->SetTag(History::kPaintedPictureTag);
    // The sprite covers the whole texture, so an 8 by 6 one gives the rectangle {0, 0, 8, 6};
    // texture must not be null.
    picture->AddComponent<engine::Image>()->sprite =
        engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  }

  engine::World world;
  FloodFill* fill = nullptr;
  ShapesManager* manager = nullptr;
  engine::Ref<engine::GameObject> area;
  engine::Ref<engine::Button> undo;
  engine::Ref<engine::Button> redo;
};

}  // namespace testsupport
