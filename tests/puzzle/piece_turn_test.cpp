// A turned piece is the upright piece turned: each quarter turn of a real piece (its shape, its
// outline and the picture cut to it), drawn by the headless renderer, against the upright piece
// drawn beside it and turned pixel by pixel here.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/world.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "puzzle/piece_templates.h"
#include "puzzle/surukle_birak.h"

namespace puzzletest {
namespace {

using engine::Rgba32;
using engine::Texture;

// A picture whose every texel differs from its neighbours, so that any turn or mirror shows.
std::shared_ptr<Texture> Gradient(int width, int height) {
  auto texture = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->SetPixel(x, y, Rgba32{static_cast<std::uint8_t>(40 + x * 3), static_cast<std::uint8_t>(30 + y * 4),
                                     static_cast<std::uint8_t>((x * 7 + y * 13) % 200), 255});
  texture->Apply();
  return texture;
}

struct Crop {
  int width = 0, height = 0;
  std::vector<Rgba32> pixels;  // row 0 at the bottom, as the frame has it
  Rgba32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Crop Cut(const Texture& frame, int x0, int y0, int width, int height) {
  Crop c{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) c.pixels.push_back(frame.GetPixel(x0 + x, y0 + y));
  return c;
}

// The crop turned by `quarters` quarter turns anticlockwise (y up), as a piece's angle turns it.
Crop Turn(const Crop& c, int quarters) {
  Crop out = c;
  for (int q = 0; q < quarters; ++q) {
    Crop next{out.height, out.width, std::vector<Rgba32>(out.pixels.size())};
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        next.pixels[static_cast<std::size_t>(x * next.width + (out.height - 1 - y))] = out.At(x, y);
    out = std::move(next);
  }
  return out;
}

int Differences(const Crop& a, const Crop& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height;
  int wrong = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) wrong += a.pixels[i] == b.pixels[i] ? 0 : 1;
  return wrong;
}

TEST(PieceTurnTest, EachQuarterTurnDrawsTheUprightPieceTurned) {
  engine::World world;
  auto renderer = engine::Renderer::CreateHeadless(world);
  ASSERT_TRUE(renderer);
  auto canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  const auto picture = engine::Sprite::Create(Gradient(60, 50), {0, 0, 60, 50});

  // A piece in a tray (scaled alike both ways) and one carried (scaled by the easy board's lift).
  struct Case {
    const char* what;
    engine::Vec3 scale;
  };
  const Case cases[] = {{"in a tray", {1.5f, 1.5f, 1.0f}}, {"carried", {2.2f, 1.7f, 1.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A middle piece of the easy board: a tab or a blank on each of its sides.
    const auto source = puzzle::LoadPieceTemplate("1/Pefab/Kolay/MapB/5");
    ASSERT_TRUE(source);
    const int w = static_cast<int>(std::lround(100 * c.scale.x)), h = static_cast<int>(std::lround(100 * c.scale.y));
    engine::Ref<engine::GameObject> pieces[4];
    for (int q = 0; q < 4; ++q) {
      pieces[q] = engine::GameObject::Instantiate(source, canvasObject);
      pieces[q]->SetActive(true);
      pieces[q]->GetComponent<SurukleBirak>()->OrjinalResim->sprite = picture;
      // The outline the board gives every piece.
      auto* outline = pieces[q]->GetChild(0)->AddComponent<engine::Outline>();
      outline->effectColor = {0.25f, 0.22f, 0.45f, 1.0f};
      outline->effectDistance = {2.0f, -2.0f};
      pieces[q]->transform().localScale = c.scale;
      pieces[q]->transform().localEulerAngles = {0, 0, 90.0f * static_cast<float>(q)};
      pieces[q]->transform().SetPosition({300.0f + 400.0f * static_cast<float>(q), 500.0f, 0.0f});
    }
    world.Frame();
    const auto frame = renderer->ReadFrame();
    ASSERT_TRUE(frame);
    const Crop upright = Cut(*frame, 300 - w / 2, 500 - h / 2, w, h);
    int shown = 0;
    for (const Rgba32& p : upright.pixels) shown += p.g >= 30 ? 1 : 0;
    EXPECT_GT(shown, w * h / 3) << "the picture shows inside the upright piece";
    for (int q = 1; q < 4; ++q) {
      const bool across = q % 2 == 1;
      const int cw = across ? h : w, ch = across ? w : h;
      const Crop drawn = Cut(*frame, 300 + 400 * q - cw / 2, 500 - ch / 2, cw, ch);
      EXPECT_EQ(Differences(drawn, Turn(upright, q)), 0) << q * 90 << " degrees";
    }
    for (auto& piece : pieces) engine::GameObject::DestroyImmediate(piece);
  }
}

}  // namespace
}  // namespace puzzletest
