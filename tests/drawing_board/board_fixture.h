// The drawing board in a test scene: the board's own builders with tiny art, three pictures
// (the first two with two colourable parts), and a tool of every kind. Input goes in through
// the input feed and the World's frame loop, as a child's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colouring/shape_part.h"
#include "drawing_board/confirm_dialog.h"
#include "drawing_board/game_manager.h"
#include "drawing_board/line.h"
#include "drawing_board/ui_events.h"
#include "engine/world.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "scenes/coloring_builders.h"
#include "support/colouring_fixture.h"

namespace boardtest {

using namespace Norvale::Tintcraft::Logic;
using engine::GameObject;
using engine::Ref;
using engine::RgbaF;
using engine::Vec2;
using engine::Vec3;
namespace board = scenes::coloring;

inline std::shared_ptr<engine::Sprite> TinySprite(float pixelsPerUnit = 100.0f) {
  return engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4, "tiny"), {0, 0, 4, 4}, {0.5f, 0.5f},
                                pixelsPerUnit);
}

// Distinct colours for contents: index i gets a red of (i + 1) / 16.
inline RgbaF ContentColour(int i) { return {static_cast<float>(i + 1) / 16.0f, 0.25f, 0.5f, 1.0f}; }

// Tool indices of the test board.
enum ToolIndex { kPen, kEraser, kCan, kStamps, kHand, kIconPen, kSquarePen, kToolCount };

class BoardTest : public ::testing::Test {
 protected:
  // Parts of the first two pictures: left and right of the centre, 300 px boxes.
  static constexpr float kPartOffsetPixels = 200.0f;

  void SetUp() override {
    Build();
    world.Frame();  // first show
  }

  virtual board::BoardArt Art() {
    board::BoardArt art;
    for (int i = 0; i < 3; ++i) art.pictures.push_back(Picture("Picture " + std::to_string(i + 1), i < 2));
    const auto colours = [](const std::string& prefix, int count) {
      std::vector<board::ContentArt> out;
      for (int i = 0; i < count; ++i)
        out.push_back({prefix + " " + std::to_string(i), TinySprite(), engine::Gradient::Solid(ContentColour(i)), {}, true});
      return out;
    };
    const auto tool = [](std::string name, ToolFeature feature, std::vector<board::ContentArt> contents,
                         std::function<void(Tool&)> more = {}) {
      return board::ToolArt{std::move(name), TinySprite(),
                            [feature, more](Tool& t) {
                              t.feature = feature;
                              if (more) more(t);
                            },
                            std::move(contents)};
    };
    art.tools.resize(kToolCount);
    art.tools[kPen] = tool("Pen", ToolFeature::Line, colours("Colour", 10));
    art.tools[kEraser] = tool("EraserTool", ToolFeature::Line, colours("White", 2));
    art.tools[kCan] = tool("PaintingCanTool", ToolFeature::Fill, colours("Paint", 10));
    art.tools[kStamps] = tool("Stamps", ToolFeature::Stamp, colours("Star", 4));
    art.tools[kHand] = tool("HandTool", ToolFeature::Hand, {});
    art.tools[kIconPen] = tool("IconPen", ToolFeature::Line, colours("Crayon", 10), [](Tool& t) { t.useAsCursor = true; });
    art.tools[kSquarePen] = tool("SquarePen", ToolFeature::Line, colours("Ink", 10), [](Tool& t) {
      t.roundedEdges = false;
    });
    art.initialTool = kPen;
    art.arrow = TinySprite();
    art.thicknessIcon = TinySprite();
    art.thicknessMark = TinySprite();
    return art;
  }

  // A picture template: a UI image, with "Parts" children when asked.
  Ref<GameObject> Picture(const std::string& name, bool withParts) {
    auto picture = GameObject::CreateTemplate(name);
    engine::RectTransform::Require(*picture).SetSizeDelta({1000.0f, 900.0f});
    picture->AddComponent<engine::Image>()->sprite = TinySprite();
    if (!withParts) return picture;
    auto parts = GameObject::Create(Norvale::Tintcraft::Logic::kPartsChild, picture);
    int order = 3;
    for (const char* partName : {"Left", "Right"}) {
      auto part = GameObject::Create(partName, parts);
      const float x = std::string(partName) == "Left" ? -kPartOffsetPixels : kPartOffsetPixels;
      engine::RectTransform::Require(*part).SetAnchoredPosition({x, 0.0f});
      auto* sprite = part->AddComponent<engine::SpriteRenderer>();
      sprite->sprite = TinySprite();
      sprite->sortingOrder = order++;
      sprite->sortingLayerName = Norvale::Tintcraft::Logic::kDrawingLayer;
      part->AddComponent<ShapePart>();
      part->AddComponent<engine::BoxCollider2D>()->size = {300.0f, 300.0f};
    }
    return picture;
  }

  void Build() { built = board::BuildDrawingBoard(Art()); }

  GameManager& gm() { return *built.manager; }
  UIEvents& events() { return *built.events; }
  Tool& tool(int i) { return *built.tools[static_cast<std::size_t>(i)]; }
  ShapesManager& shapes() { return *ShapesManager::instance; }
  DrawingContents& contents() { return *Area::Current(); }
  History& history() { return *contents().gameObject().GetComponent<History>(); }
  GameObject& picture(int i) { return *shapes().shapes[static_cast<std::size_t>(i)].gamePrefab; }
  GameObject& part(const char* name) { return *picture(shapes().lastSelectedShape).FindChild(std::string("Parts/") + name); }
  std::string label() const { return ShapesCanvas::shapeOrder->text; }

  // Clicks a control the way a child would (press and release over its centre).
  void Click(const GameObject& control) {
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = engine::RectTransform::Require(const_cast<GameObject&>(control)).GetScreenCorners();
    Tap(Vec2{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f});
  }
  void ChooseTool(int i) { Click(tool(i).gameObject()); }
  void ChooseContent(int toolIndex, int contentIndex) {
    Click(*tool(toolIndex).contents[static_cast<std::size_t>(contentIndex)]);
  }

  // --- pointer input in screen points (origin bottom-left); the feed takes top-left ---
  static Vec2 Feed(Vec2 screen) { return {screen.x, engine::Screen::FlipY(screen.y)}; }
  // Where the world point of the drawing camera shows on screen.
  Vec2 ScreenOf(Vec3 point) const { return built.drawCamera->WorldToScreenPoint(point).xy(); }
  void MoveTo(Vec2 screen) {
    engine::InputFeed::MouseMove(Feed(screen));
    world.Frame();
  }
  void Press(Vec2 screen) {
    engine::InputFeed::MouseMove(Feed(screen));
    engine::InputFeed::MouseButton(0, true, Feed(screen));
    world.Frame();
  }
  void Release(Vec2 screen) {
    engine::InputFeed::MouseButton(0, false, Feed(screen));
    world.RunFrames(2);
  }
  void Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
  }
  // A press, moves through the points (one frame each) and the release at the last.
  void Stroke(std::vector<Vec2> path) {
    Press(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) MoveTo(path[i]);
    Release(path.back());
  }
  // A stroke of `points` points, 20 px apart, from the centre to the right.
  void DrawStroke(int points = 4, Vec2 from = kCentre) {
    std::vector<Vec2> path;
    for (int i = 0; i < points; ++i) path.push_back(from + Vec2{20.0f * static_cast<float>(i), 0.0f});
    Stroke(path);
  }

  // The strokes and stamps of the picture on screen, in creation order.
  std::vector<GameObject*> Drawings() {
    std::vector<GameObject*> out;
    for (const auto& child : contents().gameObject().children())
      if (!child->IsDestroyed()) out.push_back(child.get());
    return out;
  }

  static constexpr Vec2 kCentre{960.0f, 540.0f};

  engine::World world;
  board::Board built;
};

}  // namespace boardtest
