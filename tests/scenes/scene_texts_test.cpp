// Every letter the game's screens can show, in all five languages, is drawn from a glyph of its
// own in both the regular and the bold face: none is missing (the font's empty box), and bold
// keeps the letter's marks apart as the regular face draws them (the two dots of "ö", the
// accents of Greek), instead of running them into another letter's shape.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scene_fixture.h"
#include "scenes/scene_list.h"
#include "shell/dil_olay.h"

namespace scenetest {
namespace {

using engine::Text;

// The game's own sizes span 34 to 100 reference pixels; small sizes are where marks merge.
constexpr int kSizes[] = {34, 50, 100};
// A code point no font of the family has: what a missing glyph looks like.
constexpr const char* kMissing = "\u0378";

std::vector<std::string> Letters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

std::shared_ptr<engine::Texture> Render(const std::string& letter, int size, Text::FontStyle style) {
  auto object = GameObject::Create("Letter");
  auto* text = object->AddComponent<Text>();
  text->horizontalOverflow = Text::WrapMode::Overflow;
  text->fontSize = size;
  text->fontStyle = style;
  text->text = letter;
  auto texture = text->RenderedTexture();
  GameObject::DestroyImmediate(object);
  return texture;
}

bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
  return a.width() == b.width() && a.height() == b.height() && a.GetPixels32() == b.GetPixels32();
}

// Separate pieces of ink (8-connected, at least half covered): "o" 1, "i" 2, "ö" 3.
int Pieces(const engine::Texture& glyph) {
  const int w = glyph.width(), h = glyph.height();
  const auto pixels = glyph.GetPixels32();
  std::vector<char> seen(pixels.size(), 0);
  const auto ink = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * w + x)].a >= 128; };
  int pieces = 0;
  for (int start = 0; start < w * h; ++start) {
    if (seen[static_cast<std::size_t>(start)] || !ink(start % w, start / w)) continue;
    ++pieces;
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = 1;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = p % w + dx, y = p / w + dy;
          if (x < 0 || y < 0 || x >= w || y >= h || !ink(x, y)) continue;
          const auto q = static_cast<std::size_t>(y * w + x);
          if (!seen[q]) {
            seen[q] = 1;
            stack.push_back(static_cast<int>(q));
          }
        }
    }
  }
  return pieces;
}

class SceneTextsTest : public SceneTest {};

TEST_F(SceneTextsTest, EveryLetterOfEveryLanguageHasItsOwnGlyphInRegularAndBold) {
  scenes::RegisterAll();
  std::set<std::string> letters;
  for (const char* scene : {shell::kLogoScene, shell::kMenuScene, shell::kPicturesScene, shell::kPuzzleScene,
                            shell::kAlbumScene, shell::kColoringScene}) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    world.Frame();
    for (const auto* words : GameObject::FindObjectsOfType<DilOlay>(true))
      for (int dil = 0; dil < DilOlay::kDilCount; ++dil)
        for (const auto& letter : Letters(*words->Ceviri(dil))) letters.insert(letter);
    for (const auto* text : GameObject::FindObjectsOfType<Text>(true))
      for (const auto& letter : Letters(text->text)) letters.insert(letter);
  }
  for (const char* blank : {" ", "\u00A0", "\n"}) letters.erase(blank);
  // The Turkish, Greek, Spanish and French letters are all there to be checked.
  for (const char* expected : {"ö", "ş", "ı", "ç", "ή", "ώ", "¿", "é", "è"}) EXPECT_TRUE(letters.count(expected)) << expected;

  for (int size : kSizes) {
    const auto missing = Render(kMissing, size, Text::FontStyle::Normal);
    ASSERT_TRUE(missing);
    for (const auto& letter : letters) {
      SCOPED_TRACE(letter + " at " + std::to_string(size));
      const auto regular = Render(letter, size, Text::FontStyle::Normal);
      const auto bold = Render(letter, size, Text::FontStyle::Bold);
      ASSERT_TRUE(regular && bold);
      EXPECT_FALSE(SamePixels(*regular, *missing)) << "no glyph";
      EXPECT_FALSE(SamePixels(*bold, *Render(kMissing, size, Text::FontStyle::Bold))) << "no bold glyph";
      EXPECT_EQ(Pieces(*bold), Pieces(*regular)) << "bold draws another shape";
    }
  }
}

}  // namespace
}  // namespace scenetest
