// The "Album" and "Coloring" scenes as the game builds them: the objects the components find by
// name, buttons a small finger can hit, the objects that outlive a visit, and a part fill by a
// real tap.
#include <gtest/gtest.h>

#include <set>

#include "colouring/boyan_obje.h"
#include "colouring/flood_fill.h"
#include "colouring/kaydir_button.h"
#include "colouring/shape_part.h"
#include "drawing_board/history.h"
#include "drawing_board/tool.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "platform/animation.h"
#include "platform/resources.h"
#include "scenes/scene_fixture.h"

namespace {

using namespace scenetest;

constexpr float kSmallestButton = 96.0f;

TEST_F(SceneTest, ColouringHasEveryObjectItsComponentsLookFor) {
  Enter(shell::kColoringScene);
  const char* names[] = {"Buttons and Colors", "Area", "Draw", "Shapes", "ShapesManager", "ShapesCanvas", "Canvas",
                         "Cursor/Shadow", "MiddleCamera", "MainCamera", "UndoButton", "RedoButton",
                         "TrashConfirmDialog", "whiteArea", "StampSound", "Screen Background", "Scripts", "Buttons",
                         "PenSize", "CursorZoomOutput", "Selected Photo", "FloodFill", "Music", "GradientTool",
                         "EraserTool", "HandTool", "PaintingCanTool", "SparkleTool"};
  for (const char* name : names) EXPECT_TRUE(Exists(name)) << name;
  for (int slot = 0; slot < KaydirButton::kSlotCount; ++slot)
    EXPECT_TRUE(Exists("Canvas/Tools/" + std::to_string(slot))) << "slot " << slot;
  EXPECT_EQ(GameObject::FindGameObjectsWithTag(KaydirButton::kToolTag).size(), 11u);

  // Animation states the components play by name.
  const std::pair<const char*, std::vector<const char*>> states[] = {
      {"Screen Background", {shell::kCurtainState, "Animasyon"}},
      {"Tools", {KaydirButton::kLeftState, KaydirButton::kRightState}}};
  for (const auto& [object, wanted] : states) {
    const auto* animator = GameObject::Find(object)->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << object;
    for (const char* state : wanted) EXPECT_NE(animator->FindState(state), nullptr) << object << " " << state;
  }
  const auto balloons = GameObject::Find("Balloons");
  ASSERT_TRUE(balloons);
  ASSERT_EQ(balloons->childCount(), 4);
  for (const auto& balloon : balloons->children()) {
    const auto* animator = balloon->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator != nullptr && animator->FindState("Ballons") != nullptr) << balloon->name();
  }

  // Sixteen colours for a colour tool, twelve stamps for a stamp tool, and the four pen sizes
  // the stamp sizes are keyed by.
  auto& board = Board();
  int stampTools = 0;
  for (const auto& tool : board.tools) {
    if (tool->feature == ToolFeature::Stamp) {
      ++stampTools;
      EXPECT_GE(tool->contents.size(), 12u) << tool->gameObject().name();
    } else if (!tool->contents.empty()) {
      EXPECT_GE(tool->contents.size(), 16u) << tool->gameObject().name();
    }
  }
  EXPECT_EQ(stampTools, 2);
  std::set<float> sizes;
  for (auto* size : GameObject::FindObjectsOfType<ThicknessSize>()) sizes.insert(size->value);
  EXPECT_EQ(sizes, (std::set<float>{0.4f, 0.25f, 0.1f, 0.05f}));
}

TEST_F(SceneTest, EveryButtonIsBigEnoughForASmallFinger) {
  for (const char* scene : {shell::kAlbumScene, shell::kColoringScene}) {
    Enter(scene, 3.0);  // after the tool ring's opening turns
    for (auto* button : GameObject::FindObjectsOfType<engine::Button>()) {
      const engine::Rect r = ScreenRect(button->gameObject());
      EXPECT_GE(std::min(r.width, r.height), kSmallestButton) << scene << ": " << button->gameObject().Path();
    }
  }
}

// A colour of the paint can, a button built from its template on every visit.
constexpr const char* kContentButton = "Can1";

TEST_F(SceneTest, WhatIsColouredOutlivesTheVisit) {
  Enter(shell::kAlbumScene);
  Enter(shell::kColoringScene);
  auto& contents = *Area::shapesDrawingContents.at(0);
  auto mark = GameObject::Create("Line", &contents.gameObject());
  auto* picture = ShapesManager::instance->shapes[0].gamePrefab.get();
  const auto contentArt = []() -> std::shared_ptr<engine::Sprite> {
    for (auto* content : GameObject::FindObjectsOfType<Norvale::Tintcraft::Logic::ToolContent>(true))
      if (content->gameObject().name() == kContentButton)
        if (const auto* image = content->gameObject().GetComponent<engine::Image>()) return image->sprite;
    return nullptr;
  };
  const auto firstArt = contentArt();
  ASSERT_NE(firstArt, nullptr);

  Enter(shell::kAlbumScene);
  Enter(shell::kColoringScene);
  // A visit builds no second set of templates (nor of their art) beside the first.
  EXPECT_EQ(contentArt(), firstArt);
  EXPECT_EQ(GameObject::FindObjectsOfType<ShapesManager>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<ShapesCanvas>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<FloodFill>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<DrawCanvas>().size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Area>().size(), 1u);
  ASSERT_EQ(Area::shapesDrawingContents.size(), static_cast<std::size_t>(scenes::catalogue::kPictureCount));
  EXPECT_EQ(Area::shapesDrawingContents[0].get(), &contents);
  EXPECT_TRUE(mark) << "the drawings of a picture went with the scene";
  EXPECT_EQ(ShapesManager::instance->shapes[0].gamePrefab.get(), picture);
  EXPECT_TRUE(picture->activeInHierarchy());
}

// The paint can on a part colours the part and nothing under it: one tap is one undo step, and
// a second tap with the same colour records nothing.
TEST_F(SceneTest, APaintCanTapOnAPartColoursThatPartInOneUndoStep) {
  Enter(shell::kColoringScene, 3.0);
  auto& board = Board();
  while (ShapesManager::instance->lastSelectedShape != 4) board.NextShape();  // the house
  GameObject::Find("EventSystem")->GetComponent<UIEvents>()->ToolClickEvent(&ToolNamed("PaintingCanTool"));
  board.SelectToolContent(GameObject::Find("Can1")->GetComponent<ToolContent>());
  world.Frame();

  GameObject& house = *ShapesManager::instance->shapes[4].gamePrefab;
  auto& roof = *house.FindChild("Parts/roof")->GetComponent<ShapePart>();
  // The roof under the round attic window, in picture pixels from the top left.
  const engine::Rect r = ScreenRect(house);
  const Vec2 onTheRoof{r.x + r.width * 300.0f / 1024.0f, r.y + r.height * (1.0f - 420.0f / 1024.0f)};
  Tap(onTheRoof);

  const engine::RgbaF red = board.currentToolContent->ContentColor();
  EXPECT_EQ(roof.targetColor, red);
  auto& history = *Area::Current()->gameObject().GetComponent<History>();
  ASSERT_EQ(history.pool.size(), 1u);
  EXPECT_EQ(history.pool[0].type, History::EType::Color);
  EXPECT_FALSE(house.GetComponent<BoyanObje>()->armed()) << "the lines under the part are not flooded on the release";
  Tap(onTheRoof);
  EXPECT_EQ(history.pool.size(), 1u) << "the same colour again";
  history.UnDo();
  world.Frame();
  EXPECT_EQ(roof.targetColor, engine::RgbaF::White()) << "one undo takes the tap back";
  EXPECT_EQ(history.GetPointer(), -1);
}

// The eraser takes away the child's stroke and nothing of the picture: along its path the frame
// is the picture as it was, its black lines too.
TEST_F(SceneTest, TheEraserTakesAwayTheStrokeAndLeavesThePicturesLines) {
  auto renderer = engine::Renderer::CreateHeadless(world);
  Enter(shell::kColoringScene, 3.0);
  auto& events = *GameObject::Find("EventSystem")->GetComponent<UIEvents>();
  const float row = 540.0f;  // through the cat's head and whiskers
  const float from = 600.0f, to = 1300.0f;
  const auto drag = [&] {
    engine::InputFeed::MouseMove(Feed({from, row}));
    engine::InputFeed::MouseButton(0, true, Feed({from, row}));
    world.Frame();
    for (float x = from; x <= to; x += 25.0f) {
      engine::InputFeed::MouseMove(Feed({x, row}));
      world.Frame();
    }
    engine::InputFeed::MouseButton(0, false, Feed({to, row}));
    world.RunFrames(2);
  };
  // The cursor is drawn where the pointer is: it waits off the picture while the frame is read.
  const auto frameRow = [&] {
    engine::InputFeed::MouseMove(Feed({60.0f, 1040.0f}));
    world.RunFrames(3);
    std::vector<engine::Rgba32> out;
    const auto frame = engine::ScreenCapture::ReadFrame();
    for (int x = static_cast<int>(from) + 40; x < static_cast<int>(to) - 40; ++x)
      out.push_back(frame->GetPixel(x, static_cast<int>(row)));
    return out;
  };
  const auto picture = frameRow();
  ASSERT_GT(std::count_if(picture.begin(), picture.end(), [](engine::Rgba32 p) { return p.r + p.g + p.b < 150; }), 10)
      << "the row crosses the picture's lines";

  events.ToolClickEvent(&ToolNamed("CrayonTool"));
  Board().SelectToolContent(GameObject::Find("Crayon1")->GetComponent<ToolContent>());
  drag();
  const auto drawn = frameRow();
  events.ToolClickEvent(&ToolNamed("EraserTool"));
  drag();
  const auto erased = frameRow();

  // The eraser draws the picture's texture itself, sampled straight rather than from the
  // picture's shrunk copy, so a line's edge may shift its shade by a little.
  const auto sum = [](engine::Rgba32 p) { return int{p.r} + int{p.g} + int{p.b}; };
  const auto near = [&sum](engine::Rgba32 a, engine::Rgba32 b) { return std::abs(sum(a) - sum(b)) < 60; };
  int covered = 0, linesLost = 0, strokeLeft = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    covered += !near(drawn[i], picture[i]);
    linesLost += sum(picture[i]) < 150 && sum(erased[i]) >= 3 * 128;
    strokeLeft += !near(drawn[i], picture[i]) && erased[i] == drawn[i];
  }
  EXPECT_GT(covered, static_cast<int>(picture.size()) * 3 / 4) << "the stroke covered the row";
  EXPECT_EQ(linesLost, 0) << "dark pixels of the picture's lines turned light";
  EXPECT_EQ(strokeLeft, 0) << "pixels of the stroke left";
}

// The model in the corner shows the picture on screen, whether the buttons, the arrow keys or
// the controller itself changed it.
TEST_F(SceneTest, TheModelFollowsEveryChangeOfPicture) {
  Enter(shell::kColoringScene, 3.0);
  const auto model = [] {
    const auto& sprite = GameObject::Find(shell::kSelectedPhotoObject)->GetComponent<engine::Image>()->sprite;
    return sprite ? sprite->texture : nullptr;
  };
  // The model shows picture `number`'s coloured model, shrunk to the corner's size.
  const auto isModelOf = [&model](int number) {
    const auto shown = model();
    const auto whole = engine::Resources::LoadTexture(scenes::catalogue::ModelPath(number));
    return shown && whole && shown->width() < whole->width() &&
           shown->GetPixels32() == engine::ShrunkCopy(*whole, shown->width())->GetPixels32();
  };
  EXPECT_TRUE(isModelOf(1));
  // The arrow keys work while a press on the picture is held.
  const Vec2 picture = {960.0f, 540.0f};
  engine::InputFeed::MouseMove(Feed(picture));
  engine::InputFeed::MouseButton(0, true, Feed(picture));
  world.Frame();
  engine::InputFeed::Key(engine::KeyCode::RightArrow, true);
  world.Frame();
  engine::InputFeed::Key(engine::KeyCode::RightArrow, false);
  engine::InputFeed::MouseButton(0, false, Feed(picture));
  world.RunFrames(3);
  ASSERT_EQ(ShapesManager::instance->lastSelectedShape, 1);
  EXPECT_TRUE(isModelOf(2));
  Tap(ScreenRect(*GameObject::Find("NextButton")).center());
  EXPECT_TRUE(isModelOf(3));
  Board().PreviousShape();
  world.Frame();
  EXPECT_TRUE(isModelOf(2));
}

// A picture not on screen is put away in a smaller form, its parts too; shown again, the child
// sees exactly what was there, fills and part colours included, pixel for pixel.
TEST_F(SceneTest, APicturePutAwayShowsAgainPixelForPixel) {
  auto renderer = engine::Renderer::CreateHeadless(world);
  Enter(shell::kColoringScene, 3.0);
  auto& board = Board();
  while (ShapesManager::instance->lastSelectedShape != 4) board.NextShape();  // the house
  world.RunSeconds(1.0);
  GameObject& house = *ShapesManager::instance->shapes[4].gamePrefab;
  const auto lines = house.GetComponent<engine::Image>()->sprite->texture;
  // A fill on the picture's white and a colour on the roof.
  FloodFill::instance->Fill(lines, 40.0f, 40.0f, {20, 160, 90, 255}, lines->GetPixel(40, 40), true, false);
  auto& roof = *house.FindChild("Parts/roof")->GetComponent<ShapePart>();
  roof.SetColor({0.9f, 0.2f, 0.2f, 1.0f});
  world.RunSeconds(2.0);
  ASSERT_EQ(lines->GetPixel(40, 40), (engine::Rgba32{20, 160, 90, 255}));
  const auto frame = engine::ScreenCapture::ReadFrame();
  const auto pixels = lines->GetPixels32();
  const auto roofTexture = roof.spriteRenderer->sprite->texture;
  const auto roofPixels = roofTexture->GetPixels32();

  board.NextShape();
  world.RunFrames(static_cast<int>(engine::Painter::kIdleSweeps) + 10);
  EXPECT_TRUE(lines->stowed());
  EXPECT_TRUE(roofTexture->stowed());
  board.PreviousShape();
  world.RunSeconds(1.0);
  EXPECT_EQ(lines->GetPixels32(), pixels);
  EXPECT_EQ(roofTexture->GetPixels32(), roofPixels);
  const auto again = engine::ScreenCapture::ReadFrame();
  ASSERT_EQ(again->GetPixels32().size(), frame->GetPixels32().size());
  int differ = 0;
  for (std::size_t i = 0; i < frame->GetPixels32().size(); ++i) differ += frame->GetPixels32()[i] != again->GetPixels32()[i];
  EXPECT_EQ(differ, 0) << "of " << frame->GetPixels32().size() << " pixels";
}

}  // namespace
